#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class DocView;
class DocumentSectionVO;
class ShownPictures;
class Stage;

// Walks the programme with the right arrow, from the section on screen to the last one,
// as a viewer who moves on once each section is under way: its film moving (a second
// after its first moving picture), or a second after it showed when it has no film of
// its own. At every change to a section that plays another film than the one that was
// moving, measures the gap the viewer sees: from the old film's last picture, or from
// the key press when that came before, to the new film's first moving picture.
class SectionWalk {
public:
    struct Change {
        QString from;
        QString to;
        double gapMs;
    };

    // How long the documentary may take to start, and a film to show a moving
    // picture; how long a section plays once under way before the right arrow.
    static constexpr double START_LIMIT_MS = 20000;
    static constexpr double PICTURE_LIMIT_MS = 15000;
    static constexpr double UNDER_WAY_MS = 1000;

    explicit SectionWalk(Stage& stage) : m_stage(stage) {}

    // Empty once the last section is reached; otherwise what stopped the walk.
    QString run();
    const std::vector<Change>& changes() const { return m_changes; }

private:
    QString walkFrom(const DocumentSectionVO* section, ShownPictures& pictures);
    bool settle(const DocumentSectionVO& section, double shownAtMs, const ShownPictures& pictures);
    std::optional<double> gapTo(const QStringList& films, double pressedAtMs, const ShownPictures& pictures);
    DocView* screen() const;
    void pressRight();
    bool waitFor(const std::function<bool()>& done, double limitMs);
    double nowMs() const { return m_clock.nsecsElapsed() / 1e6; }
    static QStringList filmsOf(const DocumentSectionVO& section);

    Stage& m_stage;
    DocView* m_screen = nullptr;
    QElapsedTimer m_clock;
    std::vector<Change> m_changes;
};
