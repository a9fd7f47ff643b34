/*
 * Each trigger is its own small state machine: a suitable section moves it to NOW, a frame past
 * its threshold fires it and makes it APPEARED, and notSeen puts it back to NOT_YET.
 */
#include "doc/WaveFormTutorialTriggers.h"

#include "content/DocumentSectionVO.h"

namespace {
void rearm(int& trigger) {
    if (trigger == WaveFormTutorialTriggers::NOW)
        trigger = WaveFormTutorialTriggers::NOT_YET;
}

void arm(int& trigger) {
    if (trigger != WaveFormTutorialTriggers::APPEARED)
        trigger = WaveFormTutorialTriggers::NOW;
}
} // namespace

void WaveFormTutorialTriggers::onSectionShown(const DocumentSectionVO& section) {
    // Both go back before the new section is judged, so a trigger armed by the last section cannot
    // fire in one with three waveforms.
    rearm(m_single);
    rearm(m_double);
    if (!section.hasWaveForms || section.hasCurtainElements)
        return;
    const size_t waveForms = section.waveForms().size();
    if (waveForms == 1)
        arm(m_single);
    else if (waveForms == 2)
        arm(m_double);
}

void WaveFormTutorialTriggers::notSeen(Tutorial tutorial) {
    if (tutorial == Tutorial::SingleWaveform)
        m_single = NOT_YET;
    else if (tutorial == Tutorial::DoubleWaveformStart)
        m_double = NOT_YET;
}

WaveFormTutorialTriggers::Tutorial WaveFormTutorialTriggers::onFrame(double currentTime) {
    if (m_single == NOW && currentTime > 0) {
        m_single = APPEARED;
        return Tutorial::SingleWaveform;
    }
    // Strictly greater, so at exactly 2 s nothing comes yet.
    if (m_double == NOW && currentTime > DOUBLE_WAVEFORM_DELAY) {
        m_double = APPEARED;
        return Tutorial::DoubleWaveformStart;
    }
    return Tutorial::None;
}
