/*
 * Each display frame reads the section's times from the stream on screen and hands them to the
 * layers and to the cues, which answer when something is due. onSectionShown() has to come before
 * a section's frames, since it arms the fade and the tutorials; the transition sound is armed
 * apart, by a change of medium. The last tutorial due is remembered, so that one the viewer never
 * saw can be given back to its triggers.
 */
#include "doc/SectionFrame.h"

#include "content/InterfaceTextsVO.h"
#include "curtain/CurtainUI.h"
#include "curtain/PhotoLoader.h"
#include "doc/DocSounds.h"
#include "doc/StreamOnScreen.h"
#include "engine/Log.h"
#include "media/StreamVideoUI.h"
#include "media/SubtitlesUI.h"
#include "ui/FooterUI.h"
#include "ui/ProgressBarUI.h"
#include "ui/TutorialUI.h"
#include "waveform/VideoSyntheUI.h"
#include "waveform/WaveFormsContainerUI.h"

#include <algorithm>

void SectionFrame::onSectionShown(const DocumentSectionVO& section) {
    // Goes first, so the triggers hear of an unseen tutorial before they take up the new section.
    endTutorialOf(section);
    m_tutorialTriggers.onSectionShown(section);
    m_endingFade.arm(section.fadeOutDuration, section.haloOutDuration);
}

void SectionFrame::run(bool panning) {
    // Both tests are needed: a halo at opacity 0.9 still lets the film through, and a hidden one
    // covers nothing whatever its opacity.
    m_parts.video->setVisible(!m_parts.halo->isVisible() || m_parts.halo->opacity() < 1);
    const DocumentSectionVO* section = m_streams.section().get();
    if (!section)
        return;
    updateSubtitles();
    updateVideoSynthes();
    if (!panning)
        updateProgress(*section);
    runEndingFade(*section);
    runTransitionSound();
    runTutorials();
}

void SectionFrame::updateSubtitles() {
    if (const auto subtitles = m_streams.subtitles())
        m_parts.subtitles->update(*subtitles->list, subtitles->time, subtitles->lower);
    else
        m_parts.subtitles->clear();
}

void SectionFrame::updateVideoSynthes() {
    if (const auto time = m_streams.activeMediaTime())
        m_parts.videoSynthes->update(m_parts.waveForms->currentWaveFormPart(), *time);
    else
        m_parts.videoSynthes->clear();
}

void SectionFrame::updateProgress(const DocumentSectionVO& section) {
    // Held to the section's length, so a clock that runs over does not reach into the next
    // section: a start of 60, a duration of 20 and a time of 20.3 give 80.
    m_parts.footer->setCurrentProgress(section.globalStartTime +
                                       std::min(m_streams.currentTime(), section.duration));
    m_parts.footer->progressBar()->enterFrame();
}

void SectionFrame::runEndingFade(const DocumentSectionVO& section) {
    if (!m_endingFade.dueAt(m_streams.remainingTime()))
        return;
    Log::debug("Ending fade");
    m_parts.curtain->fadeOut();
    m_parts.halo->show(section.fadeOutDuration);
}

void SectionFrame::runTransitionSound() {
    // The cue compares media time, so it gets the medium's own clock and not the seconds of the
    // section played.
    if (const auto sound = m_transitionSound.dueAt(m_streams.mediaTime()))
        m_parts.sounds->playTransition(*sound);
}

// A tutorial speaks of the curves of the section it came in: one still waiting for the
// texts it would cover to go is not seen there, and one showing has nothing to speak
// of in a section without curves, and would cover the texts of a section with some.
void SectionFrame::endTutorialOf(const DocumentSectionVO& next) {
    if (m_parts.tutorial->pending()) {
        m_parts.tutorial->clear();
        m_tutorialTriggers.notSeen(m_lastTutorial);
    } else if (!next.hasWaveForms || next.hasCurtainElements) {
        m_parts.tutorial->clear();
    }
}

void SectionFrame::runTutorials() {
    const auto due = m_tutorialTriggers.onFrame(m_streams.currentTime());
    // A frame with nothing due keeps the earlier value, because a tutorial may stay pending for
    // many frames before endTutorialOf() needs to know which it was.
    if (due != WaveFormTutorialTriggers::Tutorial::None)
        m_lastTutorial = due;
    switch (due) {
    case WaveFormTutorialTriggers::Tutorial::SingleWaveform:
        Log::debug("Single Waveform Tutorial");
        m_parts.tutorial->showTutorial(m_texts.singleWaveform);
        break;
    case WaveFormTutorialTriggers::Tutorial::DoubleWaveformStart:
        Log::debug("Double Waveform Started Tutorial");
        m_parts.tutorial->showTutorial(m_texts.doubleWaveformStart);
        break;
    case WaveFormTutorialTriggers::Tutorial::None:
        break;
    }
}
