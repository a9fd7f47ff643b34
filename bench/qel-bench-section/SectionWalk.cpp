/*
 * Drives the player's stage with key events and times film changes from the pictures that arrive.
 * run starts the clock, waits for a screen with a current section, then hands over to walkFrom,
 * which settles each section, presses the key and has gapTo measure the change. Every wait goes
 * through waitFor, which keeps the event loop running, so pictures are recorded while the walk
 * blocks. All times come from the one clock that run starts.
 */
#include "SectionWalk.h"

#include "ShownPictures.h"
#include "doc/DocView.h"
#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <algorithm>

QString SectionWalk::run() {
    m_clock.start();
    if (!waitFor([this] { return (m_screen = screen()) && m_screen->currentSection(); }, START_LIMIT_MS))
        return "the documentary did not start";
    ShownPictures pictures(*m_screen->videoUI(), [this] { return nowMs(); });
    return walkFrom(m_screen->currentSection().get(), pictures);
}

QString SectionWalk::walkFrom(const DocumentSectionVO* section, ShownPictures& pictures) {
    // The screen shows the next section within the key press.
    double changedAtMs = nowMs();
    // The last section is reached but not settled, since the loop ends at a null next.
    for (; section->next; section = section->next) {
        if (!settle(*section, changedAtMs, pictures))
            return "section " + section->id + " did not play";
        const DocumentSectionVO* next = section->next;
        const QStringList films = filmsOf(*next);
        // Must be read before the key press, while the last moving film is still the old one.
        const bool anotherFilm = !films.isEmpty() && !films.contains(pictures.lastMovingFilm());
        changedAtMs = nowMs();
        pressRight();
        if (m_screen->currentSection().get() != next)
            return "the right arrow did not go from section " + section->id + " to " + next->id;
        if (!anotherFilm)
            continue;
        const auto gap = gapTo(films, changedAtMs, pictures);
        if (!gap)
            return "section " + next->id + " showed no moving picture";
        m_changes.push_back({section->id, next->id, *gap});
    }
    return {};
}

bool SectionWalk::settle(const DocumentSectionVO& section, double shownAtMs, const ShownPictures& pictures) {
    const QStringList films = filmsOf(section);
    const bool moving =
        films.isEmpty() ||
        waitFor([&] { return pictures.firstMoving(films, shownAtMs).has_value(); }, PICTURE_LIMIT_MS);
    // The condition never holds, so this is a plain one-second pause with events still processed.
    waitFor([] { return false; }, UNDER_WAY_MS);
    return moving;
}

std::optional<double> SectionWalk::gapTo(const QStringList& films, double pressedAtMs,
                                         const ShownPictures& pictures) {
    if (!waitFor([&] { return pictures.firstMoving(films, pressedAtMs).has_value(); }, PICTURE_LIMIT_MS))
        return std::nullopt;
    const double movingAtMs = pictures.firstMoving(films, pressedAtMs)->atMs;
    // With a press at 5000, the old film's last picture at 5040 and the new one moving at 5300,
    // the gap is 260 ms. Had the last old picture come at 4990, it would be 300. Still pictures of
    // the new film do not end the gap.
    const double lastOldMs = pictures.lastOtherThan(films, movingAtMs).value_or(pressedAtMs);
    return movingAtMs - std::max(pressedAtMs, lastOldMs);
}

DocView* SectionWalk::screen() const {
    for (QGraphicsItem* item : m_stage.scene()->items())
        if (auto* view = dynamic_cast<DocView*>(item))
            return view;
    return nullptr;
}

void SectionWalk::pressRight() {
    m_stage.notifyKeyDown(Qt::Key_Right);
    m_stage.notifyKeyUp(Qt::Key_Right);
}

// The event loop runs meanwhile; the frame driver wakes it at every display frame.
bool SectionWalk::waitFor(const std::function<bool()>& done, double limitMs) {
    const double limit = nowMs() + limitMs;
    while (!done()) {
        if (nowMs() >= limit)
            return false;
        // Blocks until an event comes, so the limit is only checked after each wake-up.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QStringList SectionWalk::filmsOf(const DocumentSectionVO& section) {
    QStringList films;
    for (const auto& video : section.videoElements)
        films << video->src();
    return films;
}
