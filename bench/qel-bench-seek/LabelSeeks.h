#pragma once

#include "../shared/WindowedPlayer.h"

#include <QString>
#include <optional>
#include <vector>

class SyntheRenderer;

// The whole player in this process, started on the two-stream section 4-1 of the
// shipped documentary (local media), walked on by the right arrow through every
// two-stream section with curves: in each, once labels have come up on the curves, the
// viewer clicks labels of the curve heard that stand for a part of the section more
// than a second away from where the film is, and drawn over by no other label. Measured
// from the click posted to the window until the window has painted the film at the
// label's part (while the veil hides the film, until the first paint once that picture
// is ready); a paint while the film had no picture to show (black) is counted.
class LabelSeeks {
public:
    struct Result {
        QString failure; // what went wrong; empty when measured
        std::vector<double> toPicture;
        int blackPaints = 0;
    };

    LabelSeeks(QString binFolder, QString documentsFolder)
        : m_player(std::move(binFolder), std::move(documentsFolder)) {}

    Result run(int seeksEachSection);

private:
    QString walk(int seeksEachSection, Result& result);
    QString seekIn(int seeks, Result& result);
    SyntheRenderer* labelFarFromThePicture() const;
    std::optional<double> partTimeOf(const SyntheRenderer& label) const;
    bool onTop(const SyntheRenderer& label) const;

    WindowedPlayer m_player;
};
