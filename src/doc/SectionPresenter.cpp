/*
 * Lays out the section held by StreamOnScreen, which must be set before present() is called. The
 * curves are set before the sound and the streams start, because those steps then tell the curves
 * what to play or follow. The sound or the streams also name the new active medium, after
 * comparing it with the one left from the section before. Later stream starts reach the curves
 * through onStreamStart().
 */
#include "doc/SectionPresenter.h"

#include "content/TitleVO.h"
#include "curtain/CurtainUI.h"
#include "curtain/PhotoLoader.h"
#include "doc/DocSounds.h"
#include "doc/StreamOnScreen.h"
#include "engine/Log.h"
#include "media/IBufferingListener.h"
#include "media/StreamVideoUI.h"
#include "media/SubtitlesUI.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "waveform/WaveFormsContainerUI.h"

void SectionPresenter::present() {
    showOverlays();
    showWaveForms();
    playAudio();
    playVideos();
    prepareSubtitles();
    placeSkipButton();
}

void SectionPresenter::showOverlays() {
    const auto& section = m_streams.section();
    if (section->hasCurtainElements) {
        m_parts.curtain->showElements(section);
        m_parts.halo->show();
    } else {
        // The halo is left alone here: showGraph() raises it for curves, and playVideos() fades it
        // away for a bare film.
        m_parts.curtain->hide();
    }
}

// A chapter's title starts the curves afresh.
void SectionPresenter::showWaveForms() {
    const auto& section = m_streams.section();
    for (const auto& element : section->curtainElements)
        if (std::dynamic_pointer_cast<TitleVO>(element))
            m_parts.waveForms->clear();
    if (section->hasWaveForms) {
        m_parts.waveForms->setWaveForms(section->waveForms(), section);
        // No fade: the graph covers the film at once when the section begins.
        showGraph(0);
    } else {
        m_parts.waveForms->setWaveForms(std::nullopt, section);
        m_parts.waveForms->hide();
    }
    // Curtain elements lie over the curves, so the mouse drives the curves only in a section
    // without them.
    m_parts.waveForms->setMouseNavigation(section->hasWaveForms && !section->hasCurtainElements);
}

void SectionPresenter::onStreamStart(const StreamEvent& event) {
    if (event.type != StreamEvent::START || !event.video || !event.video->waveForm)
        return;
    const auto& section = m_streams.section();
    // With curves on screen only the starting stream's own curve plays; without them all the
    // curves get its waveform.
    if (section && section->hasWaveForms)
        m_parts.waveForms->playWaveForm(event.video->waveForm, event.cuePoint, false);
    else
        m_parts.waveForms->playAllWaveForms(event.video->waveForm, event.cuePoint);
}

// The sound goes on when the next section keeps it.
void SectionPresenter::playAudio() {
    const auto& section = m_streams.section();
    const std::shared_ptr<AudioVO>& audio = section->audioElement;
    if (!audio) {
        // Without this the sound of the section before would run on under a film.
        m_parts.sounds->closeSection();
        return;
    }
    // Compared by element, not by address: the same element is already playing, so it is neither
    // restarted nor made active again.
    if (audio != m_streams.activeMedia()) {
        m_parts.sounds->playSection(audio->src(), audio->loop, m_soundEnded, section->duration);
        m_streams.setActiveMedia(audio);
        m_buffering.setBuffering(false);
    }
    m_parts.waveForms->playAllWaveForms(nullptr, nullptr);
    Log::debug("audio: " + audio->src());
}

// Of two streams the second is the upper one; the stream heard before stays on screen
// unless the section names its own.
void SectionPresenter::playVideos() {
    const auto& section = m_streams.section();
    const auto& videos = section->videoElements;
    if (videos.empty()) {
        m_parts.video->pause();
        m_parts.video->setHandCursor(false);
        return;
    }
    // Streams listed as A, B give B as first and A as second; a single A is first, with no second.
    const auto first = videos.size() >= 2 ? videos[1] : videos[0];
    const auto second = videos.size() >= 2 ? videos[0] : nullptr;
    // Read before the next line replaces the medium, so activeVideo() is still the stream heard
    // before, or null after a sound. setVideos() then answers with the stream it took.
    const auto byDefault = section->defaultMedia ? section->defaultMedia : m_streams.activeVideo();
    m_streams.setActiveMedia(m_parts.video->setVideos(first, second, byDefault));
    if (const auto heard = m_streams.activeVideo(); heard && section->hasWaveForms)
        m_parts.waveForms->followStream(heard->waveForm);
    m_parts.video->play(section->startCuePointName(), section->endCuePointName());
    // Only a bare film is uncovered here; curves or curtain elements need the halo to stay.
    if (!section->hasWaveForms && !section->hasCurtainElements)
        showVideo(section->fadeInDuration, section->haloInDuration);
    m_parts.video->setHandCursor(section->activeNavigation && section->hasWaveForms);
}

void SectionPresenter::prepareSubtitles() {
    const auto& section = m_streams.section();
    // Both streams' lists are made ready, not just the one heard, since a switch can put the other
    // on screen and the next frame asks for its subtitles.
    for (const auto& video : section->videoElements)
        if (video->subtitlesList)
            video->subtitlesList->init();
    if (const auto& audio = section->audioElement; audio && audio->subtitlesList)
        audio->subtitlesList->init();
}

void SectionPresenter::placeSkipButton() {
    if (m_streams.section()->inIntroduction())
        m_parts.subtitles->showSkipButton();
    else
        m_parts.subtitles->hideSkipButton();
}

void SectionPresenter::showGraph(double duration) {
    const auto& section = m_streams.section();
    // A request to show the graph in a section without curves is dropped, as the halo would cover
    // the film with nothing on it.
    if (!section || !section->hasWaveForms)
        return;
    m_parts.halo->show(duration);
    m_parts.waveForms->show(duration);
}

void SectionPresenter::showVideo(double duration, double delay) {
    m_parts.halo->hide(duration, delay);
    m_parts.waveForms->hide(duration, 0, delay);
}
