/*
 * Measures what one film costs to play by running a Qt event loop for a set time between two
 * readings of this process's processor time.
 */
#include "BareFilm.h"

#include "../shared/ProcessorTime.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/media/MpvMediaPlayer.h"
#include "engine/media/VideoSurface.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <unistd.h>

BareFilm::Result BareFilm::play(double seconds) const {
    Stage stage;
    stage.showWindow(m_size.width(), m_size.height());
    auto* surface = new VideoSurface;
    surface->setSize(m_size.width(), m_size.height());
    stage.root()->addChild(surface);
    MpvMediaPlayer player;
    Result result;
    player.pictureSgnl.add([&result] { ++result.pictures; });
    surface->attach(&player);

    QElapsedTimer elapsed;
    const double processorAtLoad = ProcessorTime::secondsOf(getpid());
    elapsed.start();
    player.setAutoPlay(true);
    player.load(MediaSource::progressive(m_file));
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double processor = ProcessorTime::secondsOf(getpid()) - processorAtLoad;
    // The time that really passed, as the loop may end late: 5 s of processor time over 20 s gives
    // 0.25.
    const double played = elapsed.nsecsElapsed() / 1e9;
    // Declared after the stage, the player is destroyed before it, so the surface lets go first.
    surface->detach();
    // With no picture the figure stays -1, which main reports as failure.
    if (result.pictures > 0)
        result.processorSecondsPerSecond = processor / played;
    return result;
}
