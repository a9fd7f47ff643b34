/*
 * Keeps the mute state and volume in step between a stored record and the mixer. start() reads
 * both and then listens to the mixer, so that later volume changes reach onMixerVolume and are
 * stored. applyToMixer() pushes the state the other way and raises m_applying meanwhile, so its
 * own change is not stored as a new volume.
 */
#include "ui/SoundPreferences.h"

#include "common/DeviceUtils.h"
#include "engine/Log.h"
#include "engine/io/SharedObject.h"
#include "engine/media/SoundMixer.h"

namespace {
constexpr double DEFAULT_VOLUME = 1;
} // namespace

void SoundPreferences::start(std::shared_ptr<SharedObject> record) {
    // Removes an earlier listener first, so that starting again does not leave two.
    stop();
    m_record = std::move(record);
    m_volume = storedVolume();
    m_muted = storedMuted() && !DeviceUtils::isMobile();
    m_mixerListener = SoundMixer::volumeSgnl().add([](double volume) { onMixerVolume(volume); });
    applyToMixer();
}

void SoundPreferences::stop() {
    SoundMixer::volumeSgnl().remove(m_mixerListener);
    m_mixerListener = 0;
    m_record.reset();
    m_muted = false;
    m_volume = DEFAULT_VOLUME;
    applyToMixer();
}

void SoundPreferences::setMuted(bool muted) {
    m_muted = muted;
    if (m_record)
        m_record->setValue(MUTED_KEY, muted);
    applyToMixer();
}

double SoundPreferences::storedVolume() {
    if (!m_record->has(VOLUME_KEY))
        return DEFAULT_VOLUME;
    const QString stored = m_record->value(VOLUME_KEY).toString();
    bool ok = false;
    const double volume = stored.toDouble(&ok);
    // A stored "nan" parses as a number but fails both comparisons, so it gets the default too.
    if (ok && volume >= 0 && volume <= 1)
        return volume;
    Log::debug("sound record: the volume \"" + stored + "\" is not a number from 0 to 1: 1 is used");
    return DEFAULT_VOLUME;
}

bool SoundPreferences::storedMuted() {
    if (!m_record->has(MUTED_KEY))
        return false;
    const QString stored = m_record->value(MUTED_KEY).toString();
    if (stored == "true" || stored == "false")
        return stored == "true";
    Log::debug("sound record: muted is \"" + stored + "\", neither true nor false: the sound is on");
    return false;
}

void SoundPreferences::onMixerVolume(double volume) {
    // Changes during a mute are ignored, which preserves the volume that setMuted(false) gives
    // back.
    if (m_applying || m_muted)
        return;
    m_volume = volume;
    if (m_record)
        m_record->setValue(VOLUME_KEY, volume);
}

void SoundPreferences::applyToMixer() {
    m_applying = true;
    SoundMixer::setVolume(m_muted ? 0 : m_volume);
    m_applying = false;
}
