/*
 * Plays the sounds that accompany the films, with one slot each for the section, the transition
 * and the background loop. Starting a sound retires what its slot held, makes a player through
 * make(), connects its notices and then plays it. The section falls back to timed silence and the
 * background to a local copy. Closed players gather in m_retired until a scheduled clean-up,
 * because the call that closes them often comes from their own notice.
 */
#include "doc/DocSounds.h"

#include "engine/Log.h"
#include "engine/io/Paths.h"
#include "engine/media/MpvSoundPlayer.h"
#include "engine/media/StandInSound.h"
#include "engine/time/FrameDriver.h"

DocSounds::DocSounds(SoundPlayerFactory factory) : m_factory(std::move(factory)) {}

DocSounds::~DocSounds() = default;

std::unique_ptr<SoundPlayer> DocSounds::make() const {
    if (m_factory)
        return m_factory();
    return std::make_unique<MpvSoundPlayer>();
}

// Empties the caller's slot: the move leaves it null, ready for a new player.
void DocSounds::retire(std::unique_ptr<SoundPlayer>& player) {
    if (!player)
        return;
    player->close();
    m_retired.push_back(std::move(player));
    // One clean-up serves all players closed before it runs, so closing a section and a transition
    // together schedules it once.
    if (m_retiredCleanUpPending)
        return;
    m_retiredCleanUpPending = true;
    FrameDriver::current().scheduler().delay(0, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired())
            return;
        m_retiredCleanUpPending = false;
        m_retired.clear();
    });
}

void DocSounds::playSection(const QString& url, bool loop, std::function<void()> onComplete,
                            double standInSeconds) {
    retire(m_section);
    m_section = make();
    m_onSectionComplete = std::move(onComplete);
    m_section->completeSgnl.add([this] { completeSection(); });
    m_section->waitingSgnl.add([this](bool waiting) { sectionWaitingSgnl.dispatch(waiting); });
    // Connected before play(), so that a failure during the start is heard too. A late notice from
    // a player already replaced is ignored by comparing it with the current one.
    m_section->failedSgnl.add([this, standInSeconds, failed = m_section.get()] {
        if (failed != m_section.get())
            return;
        tellFailure(*failed);
        standInForSection(standInSeconds);
    });
    m_section->play(Paths::resolve(url), loop ? SoundPlayer::FOREVER : 1);
}

// Silence from where the sound stopped, ending as the section would have.
void DocSounds::standInForSection(double seconds) {
    // Has to be read before retire(), which leaves m_section null. If a 60 second section fails at
    // 20, the silence starts at 20 and ends 40 seconds later.
    const double position = m_section->position();
    retire(m_section);
    m_section = std::make_unique<StandInSound>(seconds);
    m_section->completeSgnl.add([this] { completeSection(); });
    m_section->play({}, 1, position);
}

// The section's sound, or the silence standing in for it, has ended.
void DocSounds::completeSection() {
    if (m_onSectionComplete)
        m_onSectionComplete();
}

void DocSounds::tellFailure(const SoundPlayer& player) {
    const QString failure = player.failure();
    // insert() reports true only for a text not yet in the set, so a repeated failure is told once
    // while this object lives.
    if (m_failed.insert(failure).second)
        failedSgnl.dispatch("Error: " + failure);
}

void DocSounds::closeSection() {
    retire(m_section);
}

void DocSounds::playTransition(const QString& url) {
    retire(m_transition);
    m_transition = make();
    // The sound closes itself from inside its own notice, which works because retire() keeps the
    // player alive.
    m_transition->completeSgnl.add([this] { closeTransition(); });
    m_transition->play(Paths::resolve(url));
}

void DocSounds::closeTransition() {
    retire(m_transition);
}

void DocSounds::prepareBackground() {
    if (!m_spareBackground)
        m_spareBackground = make();
}

void DocSounds::startBackground(const QString& url, const QString& copy) {
    if (m_background)
        return;
    // Takes the spare if there is one; the move empties its slot, so prepareBackground() can fill
    // it again.
    m_background = m_spareBackground ? std::move(m_spareBackground) : make();
    // The first wait is enough to change to the copy, and the loop does not go back to the url
    // afterwards.
    m_background->waitingSgnl.add([this, copy](bool waiting) {
        if (waiting)
            playBackgroundCopy(copy);
    });
    m_background->failedSgnl.add([this, copy] { playBackgroundCopy(copy); });
    m_background->play(Paths::resolve(url), SoundPlayer::FOREVER);
}

void DocSounds::playBackgroundCopy(const QString& copy) {
    Log::debug("background sound: playing its copy " + copy);
    retire(m_background);
    m_background = make();
    m_background->play(Paths::resolve(copy), SoundPlayer::FOREVER);
}

// The next loop's player is made a while after this one closes, away from the frame
// that resumes playback.
void DocSounds::closeBackground() {
    if (!m_background)
        return;
    retire(m_background);
    // A loop started within this second finds no spare and makes its own player; the spare made
    // later then serves the loop after it.
    FrameDriver::current().scheduler().delay(SPARE_DELAY, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            prepareBackground();
    });
}

void DocSounds::pauseMediaSounds() {
    if (m_section)
        m_section->pause();
    if (m_transition)
        m_transition->pause();
}
