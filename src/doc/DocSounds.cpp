/*
 * Fills three slots, section, transition and background, with players from make() and empties them
 * through retire(), which closes a player at once but destroys it in a later scheduler run. A new
 * section or transition sound retires the one before it, while a running background is left alone.
 */
#include "doc/DocSounds.h"

#include "engine/io/Paths.h"
#include "engine/media/MpvSoundPlayer.h"
#include "engine/time/FrameDriver.h"

DocSounds::DocSounds(SoundPlayerFactory factory) : m_factory(std::move(factory)) {}

DocSounds::~DocSounds() = default;

std::unique_ptr<SoundPlayer> DocSounds::make() const {
    if (m_factory)
        return m_factory();
    return std::make_unique<MpvSoundPlayer>();
}

void DocSounds::retire(std::unique_ptr<SoundPlayer>& player) {
    if (!player)
        return;
    player->close();
    m_retired.push_back(std::move(player));
    if (m_retiredCleanUpPending)
        return;
    m_retiredCleanUpPending = true;
    // One pending run clears the whole list, including players retired in the meantime; the
    // weak_ptr stops it from touching a destroyed DocSounds.
    FrameDriver::current().scheduler().delay(0, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired())
            return;
        m_retiredCleanUpPending = false;
        m_retired.clear();
    });
}

void DocSounds::playSection(const QString& url, bool loop, std::function<void()> onComplete) {
    retire(m_section);
    m_section = make();
    if (onComplete)
        m_section->completeSgnl.add(std::move(onComplete));
    m_section->play(Paths::resolve(url), loop ? SoundPlayer::FOREVER : 1);
}

void DocSounds::closeSection() {
    retire(m_section);
}

void DocSounds::playTransition(const QString& url) {
    retire(m_transition);
    m_transition = make();
    // Closes the player from inside its own notice, which retire() allows for.
    m_transition->completeSgnl.add([this] { closeTransition(); });
    m_transition->play(Paths::resolve(url));
}

void DocSounds::closeTransition() {
    retire(m_transition);
}

void DocSounds::startBackground(const QString& url) {
    if (m_background)
        return;
    m_background = make();
    m_background->play(Paths::resolve(url), SoundPlayer::FOREVER);
}

void DocSounds::closeBackground() {
    retire(m_background);
}

void DocSounds::pauseMediaSounds() {
    if (m_section)
        m_section->pause();
    if (m_transition)
        m_transition->pause();
}
