#pragma once

#include "engine/media/SoundPlayer.h"

#include "engine/signal.h"

#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// The documentary screen's sounds beside the films: the section's sound track, the
// transition sound an element starts at a given time of its media, and the
// background loop heard while playback waits (paused or buffering). Each plays in a
// player of its own, made when it starts and closed (unloaded and forgotten) when it
// stops. Addresses are media addresses: a relative path is a file of the install
// folder.
//
// A section's sound that waits for its server is told on sectionWaitingSgnl (the
// screen shows it as buffering); one that cannot be played at all is told on
// failedSgnl (its "Error: " line, once for each address in the run) and stood in for by
// silence of the section's length, so that the section ends when it would have. A
// background loop whose server does not answer plays on from its copy in the
// assets.
//
// A player is never destroyed inside one of its own notices (a sound completing
// may end the section, which closes that very sound): closed players are kept
// until the next display frame. Main thread only.
class DocSounds {
public:
    using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

    // Without a factory, the sounds play on libmpv.
    explicit DocSounds(SoundPlayerFactory factory = {});
    ~DocSounds();
    DocSounds(const DocSounds&) = delete;
    DocSounds& operator=(const DocSounds&) = delete;

    // Replaces the section's sound with `url`, played once (then `onComplete`) or,
    // with `loop`, without end; `standInSeconds` is how long its silence lasts if it
    // cannot be played.
    void playSection(const QString& url, bool loop, std::function<void()> onComplete, double standInSeconds);
    void closeSection();
    SoundPlayer* section() const { return m_section.get(); }
    // Seconds into the section's sound; 0 without one.
    double sectionTime() const { return m_section ? m_section->position() : 0; }

    // Replaces the transition sound with `url`, played once; it closes when done.
    void playTransition(const QString& url);
    void closeTransition();
    SoundPlayer* transition() const { return m_transition.get(); }

    // Seconds after the background loop closes before the player of the next one is made.
    static constexpr double SPARE_DELAY = 1;

    // Makes the background loop's player ahead of its first start: starting a libmpv
    // player costs a frame's time, which a pause (or the pan view opening) should not wait for.
    void prepareBackground();
    // Starts looping `url` unless the background already plays; `copy` is the
    // local file that plays instead when `url` cannot.
    void startBackground(const QString& url, const QString& copy);
    void closeBackground();
    SoundPlayer* background() const { return m_background.get(); }

    // Pauses the section's and the transition sound (the background goes on).
    void pauseMediaSounds();

    Signal<bool> sectionWaitingSgnl;
    Signal<const QString&> failedSgnl;

private:
    std::unique_ptr<SoundPlayer> make() const;
    void retire(std::unique_ptr<SoundPlayer>& player);
    void standInForSection(double seconds);
    void completeSection();
    void playBackgroundCopy(const QString& copy);
    void tellFailure(const SoundPlayer& player);

    SoundPlayerFactory m_factory;
    std::unique_ptr<SoundPlayer> m_section;
    std::unique_ptr<SoundPlayer> m_transition;
    std::unique_ptr<SoundPlayer> m_background;
    std::unique_ptr<SoundPlayer> m_spareBackground;
    std::vector<std::unique_ptr<SoundPlayer>> m_retired;
    bool m_retiredCleanUpPending = false;
    std::function<void()> m_onSectionComplete;
    std::set<QString> m_failed;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
