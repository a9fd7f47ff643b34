#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class SharedObject;

// The viewer's sound as the footer leaves it, kept in the persisted record beside the
// language so that the next run starts the same: the mute toggle and the global
// volume (SoundMixer's, whoever sets it while the sound is on). Until start() there is
// no record: the state lives for the run only. A stored value that cannot be read is
// logged and the default (volume 1, sound on) is used. Phones and tablets have no mute
// button, so a stored mute is not applied there. Class-wide; main thread only.
class SoundPreferences {
public:
    static inline const QString VOLUME_KEY = QStringLiteral("volume");
    static inline const QString MUTED_KEY = QStringLiteral("muted");

    // Reads `record`, applies it to the mixer, and stores every later change there.
    static void start(std::shared_ptr<SharedObject> record);
    // Forgets the record and goes back to the defaults, sound on at volume 1.
    static void stop();

    static bool muted() { return m_muted; }
    // Mutes (the mixer's volume to 0) or gives back the volume kept; stored at once.
    static void setMuted(bool muted);

private:
    static double storedVolume();
    static bool storedMuted();
    static void onMixerVolume(double volume);
    static void applyToMixer();

    static inline std::shared_ptr<SharedObject> m_record;
    static inline bool m_muted = false;
    static inline double m_volume = 1;
    // The mixer's volume is being set from here: not a choice of the viewer's to keep.
    static inline bool m_applying = false;
    static inline std::uint64_t m_mixerListener = 0;
};
