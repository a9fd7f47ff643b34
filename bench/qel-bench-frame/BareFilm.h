#pragma once

#include <QSize>
#include <QString>
#include <utility>

// The baseline: one film played by the engine's own libmpv player and shown at a given
// size by the engine's video surface on a stage window, as the player shows its films,
// with nothing else: no frame driver, no other layer, no second stream.
class BareFilm {
public:
    struct Result {
        double processorSecondsPerSecond = -1; // negative when the film did not play
        int pictures = 0;
    };

    BareFilm(QString file, QSize size) : m_file(std::move(file)), m_size(size) {}

    // Plays the film from its start for that many seconds of elapsed time, measuring
    // this process's processor time from the load on.
    Result play(double seconds) const;

private:
    QString m_file;
    QSize m_size;
};
