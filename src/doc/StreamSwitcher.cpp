/*
 * Each move to the other stream takes it from StreamOnScreen, checks that it can be played, makes
 * it the active medium and then has the video switch. A refused move returns before any of that,
 * so the medium and the tutorial stay as they were. Cue points run the other way, from the stream
 * playing to its curve and then to the preloading of the waiting stream.
 */
#include "doc/StreamSwitcher.h"

#include "doc/StreamOnScreen.h"
#include "engine/Log.h"
#include "engine/time/Timer.h"
#include "media/StreamVideoUI.h"
#include "ui/TutorialUI.h"
#include "waveform/WaveFormUI.h"
#include "waveform/WaveFormsContainerUI.h"
#include "waveform_data/WaveFormVO.h"

#include <algorithm>

namespace {
// The position of `part` among the parts of the video's waveform; -1 when not there.
int partIndex(const std::shared_ptr<VideoVO>& video, const WaveFormPartVO* part) {
    if (!video || !video->waveForm)
        return -1;
    return video->waveForm->indexOfPart(part);
}
} // namespace

bool StreamSwitcher::canSwitchTo(const std::shared_ptr<VideoVO>& video) const {
    // No video counts as allowed, so that switchForward() can still pass on to the next section
    // where there is no second stream.
    if (!video || m_parts.video->isPlayable(video))
        return true;
    Log::debug("Not switching to " + video->src() + ": it cannot be played");
    return false;
}

bool StreamSwitcher::isOtherStreamPlayable() const {
    const auto other = m_streams.otherVideo();
    return !other || m_parts.video->isPlayable(other);
}

void StreamSwitcher::switchForward(int partIndex) {
    const auto other = m_streams.otherVideo();
    if (!canSwitchTo(other))
        return;
    // Parts count from 0: with three parts, 0 to 2 switch and 3 passes on. A missing stream, or
    // one without a curve, passes on too.
    if (other && other->waveForm && partIndex < int(other->waveForm->parts.size())) {
        // Made active before the switch, so whatever the switch sets off already finds the new
        // stream on screen.
        m_streams.setActiveMedia(other);
        m_parts.video->switchVideoForward(other, partIndex);
    } else {
        m_passOn();
    }
    m_parts.tutorial->clear();
}

void StreamSwitcher::switchBack() {
    const auto other = m_streams.otherVideo();
    if (!canSwitchTo(other))
        return;
    m_streams.setActiveMedia(other);
    m_parts.video->switchVideoBack(other);
    m_parts.tutorial->clear();
}

// A label of a randomly continued curve stands for the part it copies.
void StreamSwitcher::seekToPart(int waveFormIndex, WaveFormPartVO* part) {
    const WaveFormPartVO* wanted = part && part->isRandom ? part->original : part;
    // The curve's index is compared with the stream's place in the section's videos: the active
    // stream's own curve means a seek within it, the other curve a switch.
    if (waveFormIndex == m_streams.activeVideoPosition()) {
        m_parts.video->seekVideo(partIndex(m_streams.activeVideo(), wanted));
        return;
    }
    const auto other = m_streams.otherVideo();
    // The null test is needed beside canSwitchTo(), which lets a missing video through.
    if (!other || !canSwitchTo(other))
        return;
    m_streams.setActiveMedia(other);
    m_parts.video->switchVideoForward(other, partIndex(other, wanted));
}

void StreamSwitcher::followCuePoint(const std::shared_ptr<CuePointVO>& cuePoint) {
    const auto& section = m_streams.section();
    // Nothing to follow while a sound is the active medium or the section has no curves.
    if (!section || !section->hasWaveForms || !m_streams.activeVideo())
        return;
    m_parts.waveForms->playWaveForm(m_streams.activeVideo()->waveForm, cuePoint, true);
    if (!m_switchBack || !m_switchBack->running())
        preloadNextPart();
}

void StreamSwitcher::preloadNextPart() {
    Log::debug("Preloading next part");
    const WaveFormUI* active = m_parts.waveForms->getActiveRenderer();
    const WaveFormUI* inactive = m_parts.waveForms->getInactiveRenderer();
    const auto activeWaveForm = active ? active->waveForm() : nullptr;
    const auto inactiveWaveForm = inactive ? inactive->waveForm() : nullptr;
    // Both curves are needed: the active one tells the part now playing, the inactive one the
    // stream to load.
    if (!activeWaveForm || !inactiveWaveForm || !inactiveWaveForm->video)
        return;
    // The waiting curve is asked which of its own parts follows the one playing on the active
    // curve.
    const int next = inactiveWaveForm->getNextWaveFormPartIndex(active->currentPart());
    const auto& videos = m_streams.section()->videoElements;
    // The waveform knows its video by plain pointer, so the section's list is searched for the
    // shared one to hand on; a video that is not in this section loads nothing.
    const auto video = std::find_if(videos.begin(), videos.end(), [&](const auto& candidate) {
        return candidate.get() == inactiveWaveForm->video;
    });
    if (video != videos.end())
        m_parts.video->preloadNextPart(*video, next);
}
