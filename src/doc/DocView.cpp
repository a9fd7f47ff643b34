#include "doc/DocView.h"

#include "analytics_data/AnalyticsUtils.h"
#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "content/TitleVO.h"
#include "curtain/CurtainUI.h"
#include "curtain/PhotoLoader.h"
#include "doc/DocModel.h"
#include "engine/Log.h"
#include "engine/display/HitArea.h"
#include "engine/time/FrameDriver.h"
#include "engine/time/Timer.h"
#include "media/SubtitlesUI.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "ui/AboutUI.h"
#include "ui/ChromeKeyboard.h"
#include "ui/ConnectionPopUp.h"
#include "ui/FooterMetrics.h"
#include "ui/FooterUI.h"
#include "ui/HelpUI.h"
#include "ui/LoaderUI.h"
#include "ui/MediaErrorNotice.h"
#include "ui/ProgressBarUI.h"
#include "ui/TutorialUI.h"
#include "waveform/VideoSyntheUI.h"
#include "waveform/WaveFormUI.h"
#include "waveform/WaveFormsContainerUI.h"
#include "waveform_data/WaveFormVO.h"

#include <algorithm>

namespace {
std::optional<QString> cuePointName(const QString& name) {
    return name.isEmpty() ? std::nullopt : std::make_optional(name);
}

// The position of `part` among the parts of the video's waveform; -1 when not there.
int partIndex(const std::shared_ptr<VideoVO>& video, const WaveFormPartVO* part) {
    if (!video || !video->waveForm)
        return -1;
    return video->waveForm->indexOfPart(part);
}
} // namespace

DocView::DocView() = default;

DocView::~DocView() {
    stopListening();
}

void DocView::load(std::shared_ptr<ViewVO> viewVO, std::function<void()> transition) {
    m_cmdActionSgnl = std::make_unique<CmdActionSgnl>();
    makeSounds();
    SectionView::load(std::move(viewVO), std::move(transition));
}

// A section's sound that waits for its server shows as the stream's buffering does.
void DocView::makeSounds() {
    m_sounds = std::make_unique<DocSounds>(soundPlayerFactory);
    m_sounds->sectionWaitingSgnl.add([this](bool waiting) { setBuffering(waiting); });
    m_sounds->failedSgnl.add([this](const QString& message) { showMediaError(message); });
}

void DocView::onRegister() {
    SectionView::onRegister();
    coverStage();
    buildLayers();
    listenToInput();
}

// Bottom to top; the layers still to come take their slots when they are built.
void DocView::buildLayers() {
    if (m_docModel)
        m_texts = m_docModel->interfaceTexts();
    m_videoUI = new StreamVideoUI(*m_cmdActionSgnl, stageW(), stageH(), mediaPlayerFactory);
    addLayer(m_videoUI, Layer::Video);
    m_videoUI->setDocView(this);
    m_videoUI->init();
    m_videoUI->streamEventSgnl.add([this](const StreamEvent& event) { onStreamStart(event); });

    m_videoSynthes = new VideoSyntheUI(stageW(), stageH());
    addLayer(m_videoSynthes, Layer::VideoSynthes);

    // Captions over the film show on the bare film only.
    m_halo = new PhotoLoader(int(stageW()), int(stageH()));
    m_halo->onShowStart = [this] {
        hideVideoSynthes();
    };
    m_halo->onHideComplete = [this] {
        showVideoSynthes();
    };
    addLayer(m_halo, Layer::Halo);

    m_waveFormsContainer = new WaveFormsContainerUI(*m_halo, int(stageW()), int(stageH()), *m_cmdActionSgnl);
    addLayer(m_waveFormsContainer, Layer::WaveForms);
    m_waveFormsContainer->hide(0);
    m_waveFormsContainer->setDocScreen(this);
    if (m_docModel)
        m_waveFormsContainer->setSwitchBackTimer(m_docModel->switchBackTimer());

    m_curtain = new CurtainUI(int(stageW()), int(stageH()), *m_cmdActionSgnl);
    addLayer(m_curtain, Layer::Curtain);
    m_curtain->setDocScreen(this);

    m_subtitlesView = new SubtitlesUI(int(stageW()), int(stageH()), *this, m_texts.skipText);
    addLayer(m_subtitlesView, Layer::Subtitles);
    m_subtitlesView->showSkipButton();

    m_loadingView = new LoaderUI(stageW(), stageH());
    addLayer(m_loadingView, Layer::Loading);

    buildChrome();

    m_mediaError = new MediaErrorNotice(stageW(), stageH());
    addLayer(m_mediaError, Layer::MediaError);

    m_connection = new ConnectionPopUp;
    m_connection->centreIn(stageW(), stageH());
    addLayer(m_connection, Layer::ConnectionPopUp);
}

void DocView::buildChrome() {
    m_tutorial = new TutorialUI(stageW(), stageH());
    addLayer(m_tutorial, Layer::Tutorial);
    const bool mobile = DeviceUtils::isMobile();
    m_help = new HelpUI(mobile ? "assets/l10n/help.png" : "help_l10n", stageW(), stageH(), *this);
    addLayer(m_help, Layer::Help);
    if (mobile)
        m_about = new AboutUI("assets/l10n/about_left.png", "assets/l10n/about_right.png", stageW(), stageH(),
                              *this);
    else
        m_about = new HelpUI("about_l10n", stageW(), stageH(), *this);
    addLayer(m_about, Layer::About);
    m_footer = new FooterUI(stageW(), *this, m_texts);
    addLayer(m_footer, Layer::Footer);
    placeFooter();
    m_keyboard = std::make_unique<ChromeKeyboard>(*m_footer, *m_help, *m_about, *this);
}

void DocView::placeFooter() {
    m_footer->setY(stageH() - FooterMetrics::backgroundHeight());
}

void DocView::addLayer(QGraphicsItem* item, Layer slot) {
    m_layers.add(*this, item, slot);
}

QGraphicsItem* DocView::layer(Layer slot) const {
    return m_layers.at(slot);
}

void DocView::listenToInput() {
    m_stage = stage();
    if (m_stage) {
        m_keyListener = m_stage->keyDownSgnl.add([this](int key) { onKeyDown(key); });
    }
    m_pointer.start(m_stage);
    eventSgnl.add([this](DisplayEvent& event) { onScreenClick(event); });
    m_frameListener = FrameDriver::current().frameSgnl.add([this] { onFrame(); });
}

void DocView::stopListening() {
    if (m_stage) {
        m_stage->keyDownSgnl.remove(m_keyListener);
        m_stage = nullptr;
    }
    m_pointer.stop();
    FrameDriver::current().frameSgnl.remove(m_frameListener);
    m_frameListener = 0;
    m_state.cancelResume();
}

void DocView::dispose() {
    stopListening();
    if (m_videoUI)
        m_videoUI->dispose();
    makeSounds();
    m_layers.clear();
    m_videoUI = nullptr;
    m_videoSynthes = nullptr;
    m_halo = nullptr;
    m_waveFormsContainer = nullptr;
    m_curtain = nullptr;
    m_keyboard.reset();
    m_tutorial = nullptr;
    m_help = nullptr;
    m_about = nullptr;
    m_footer = nullptr;
    m_subtitlesView = nullptr;
    m_loadingView = nullptr;
    m_connection = nullptr;
    m_mediaError = nullptr;
    SectionView::dispose();
}

// --- play and pause ---

void DocView::play() {
    m_state.setPlaying(true);
    if (m_currentSection && !m_currentSection->videoElements.empty())
        m_videoUI->resume();
    if (m_currentSection && m_currentSection->audioElement && m_sounds->section())
        m_sounds->section()->resume();
    followLoop();
    m_waveFormsContainer->resume();
    m_footer->setIsPlaying(true);
    // Every play leaves the pan view.
    m_panning = false;
    m_videoUI->setPanning(false);
    m_waveFormsContainer->setPanning(false);
    m_footer->hide();
    m_sounds->closeTransition();
    m_pointer.setAllowed(true);
}

void DocView::pause() {
    m_state.setPlaying(false);
    m_videoUI->pause();
    m_sounds->pauseMediaSounds();
    followLoop();
    m_waveFormsContainer->pause();
    m_footer->setIsPlaying(false);
    if (Timer* switchBack = m_docModel ? m_docModel->switchBackTimer() : nullptr)
        switchBack->stop();
    m_pointer.setAllowed(false);
}

// The loop plays while paused or while waiting for data, whichever ends last.
void DocView::followLoop() {
    if (m_state.loopWanted())
        m_sounds->startBackground(ResourceManager::getBackgroundAudio(),
                                  ResourceManager::BACKGROUND_AUDIO_COPY);
    else
        m_sounds->closeBackground();
}

void DocView::setBuffering(bool buffering) {
    Log::debug(QString("Buffering: ") + (buffering ? "true" : "false"));
    m_state.setBuffering(buffering);
    followLoop();
    if (buffering) {
        m_footer->showLoading();
        m_loadingView->show();
    } else {
        m_footer->hideLoading();
        m_loadingView->hide();
    }
    m_waveFormsContainer->setBuffering(buffering);
}

void DocView::showMediaError(const QString& message) {
    m_mediaError->show(message);
}

void DocView::onResize(double width, double height) {
    SectionView::onResize(width, height);
    if (!m_videoUI)
        return;
    pause();
    m_state.cancelResume();
    if (!m_panning && panelsClosed())
        m_state.resumeAfterResize([this] { play(); });
    resizeLayers();
}

// A click anywhere is the screen's, whichever layer lies under it or none.
void DocView::coverStage() {
    setHitArea(HitArea::rectangle(stageW(), stageH()));
}

void DocView::resizeLayers() {
    coverStage();
    m_videoSynthes->onResize(stageW(), stageH());
    m_waveFormsContainer->onResize(int(stageW()), int(stageH()));
    m_curtain->onResize(int(stageW()), int(stageH()));
    m_halo->onResize(int(stageW()), int(stageH()));
    m_subtitlesView->onResize(int(stageW()), int(stageH()));
    m_loadingView->onResize(stageW(), stageH());
    placeFooter();
    m_footer->onResize(stageW(), stageH());
    m_tutorial->onResize(stageW(), stageH());
    m_help->onResize(stageW(), stageH());
    m_about->onResize(stageW(), stageH());
    m_videoUI->onResize(stageW(), stageH());
    m_mediaError->onResize(stageW(), stageH());
    m_connection->centreIn(stageW(), stageH());
}

// --- the connection notice, the total duration ---

void DocView::showNetConnectionPopUp() {
    m_connection->show();
    pause();
}

void DocView::hideNetConnectionPopUp() {
    m_connection->hide();
}

void DocView::setTotalDuration(double seconds) {
    m_footer->progressBar()->setTotalDuration(seconds);
}

// Closed as the viewer closed them, even while they still fade out.
bool DocView::panelsClosed() const {
    return !m_help->isOpen() && !m_about->isOpen();
}

// --- help and about ---

void DocView::showAbout() {
    showPanel(*m_about, *m_help, AnalyticsUtils::ABOUT);
}

void DocView::showHelp() {
    showPanel(*m_help, *m_about, AnalyticsUtils::HELP);
}

// One panel at a time, over a paused programme.
void DocView::showPanel(PanelUI& shown, PanelUI& other, const QString& page) {
    pause();
    shown.show();
    other.hide();
    m_footer->setProgressVisible(false, m_state.playing());
    AnalyticsUtils::handlePageOpened(page);
}

void DocView::hideHelp() {
    if (!m_panning)
        play();
    m_footer->setProgressVisible(true, m_state.playing());
}

// --- the pan view's slots ---

void DocView::startPanning(double) {
    Log::debug("Panning asked for: the pan view is not built");
}

void DocView::panToGlobalTime(double) {
    Log::debug("Panning asked for: the pan view is not built");
}

bool DocView::seekToSectionWithId(const QString& sectionId) {
    DocumentSectionVO* section = m_currentSection.get();
    while (section && section->id != sectionId && section->next)
        section = section->next;
    while (section && section->id != sectionId && section->previous)
        section = section->previous;
    if (!section || section->id != sectionId)
        return false;
    if (section != m_currentSection.get())
        m_cmdActionSgnl->dispatch(
            std::make_shared<ActionSgnlVO>(ActionSgnlVO::NAVIGATE_TO_SECTION, section->shared_from_this()));
    stopPanning();
    return true;
}

void DocView::showProgressBarTutorial() {
    if (m_progressBarTutorialShown)
        return;
    m_progressBarTutorialShown = true;
    Log::debug("showProgressBarTutorial");
    m_tutorial->showTutorial(m_texts.doubleWaveformEnd);
}

double DocView::footerBackgroundHeight() const {
    return FooterMetrics::backgroundHeight();
}

double DocView::footerHeight() const {
    return FooterMetrics::footerHeight();
}

bool DocView::isPointerOverFooter() const {
    return m_footer && m_footer->mouseIsOver();
}

// --- keyboard, pointer, clicks ---

void DocView::onKeyDown(int key) {
    if (m_keyboard && m_keyboard->handleKey(key))
        return;
    if (key == Qt::Key_Space) {
        if (m_state.playing())
            pause();
        else
            play();
    } else if (key == Qt::Key_Right) {
        requestNextSection();
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        m_waveFormsContainer->chooseLane(key == Qt::Key_Up ? 0 : 1);
    } else if (key == Qt::Key_Tab) {
        m_waveFormsContainer->focusNextSynthe();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_waveFormsContainer->activateFocusedSynthe();
    }
}

void DocView::hideMouse() {
    m_pointer.hide();
}

void DocView::onScreenClick(DisplayEvent& event) {
    if (event.type != DisplayEvent::CLICK || !m_currentSection)
        return;
    if (!Connectivity::connected() || m_panning || m_waveFormsContainer->panning() ||
        m_currentSection->hasWaveForms)
        return;
    if (m_currentSection->manualTransition)
        requestNextSection();
    else
        m_curtain->showNext();
}

// --- sections ---

void DocView::showSection(const std::shared_ptr<DocumentSectionVO>& section) {
    if (!section)
        return;
    Log::debug("Showing section " + section->id);
    AnalyticsUtils::handlePageOpened(section->tag);
    m_currentSection = section;
    showSectionOverlays();
    playSectionAudio();
    playSectionVideos();
    prepareSubtitles();
    m_tutorialTriggers.onSectionShown(*section);
    setHandCursor(section->manualTransition || !section->next);
    m_endingFade.arm(section->fadeOutDuration, section->haloOutDuration);
    placeSkipButton();
}

void DocView::showSectionOverlays() {
    if (m_currentSection->hasCurtainElements) {
        m_curtain->showElements(m_currentSection);
        m_halo->show();
    } else {
        m_curtain->hide();
    }
    showSectionWaveForms();
    m_pointer.show();
}

void DocView::showSectionWaveForms() {
    const DocumentSectionVO& section = *m_currentSection;
    for (const auto& element : section.curtainElements)
        if (std::dynamic_pointer_cast<TitleVO>(element))
            m_waveFormsContainer->clear();
    if (section.hasWaveForms) {
        m_waveFormsContainer->setWaveForms(section.waveForms(), m_currentSection);
        showGraph(0);
    } else {
        m_waveFormsContainer->setWaveForms(std::nullopt, m_currentSection);
        m_waveFormsContainer->hide();
    }
    m_waveFormsContainer->setMouseNavigation(section.hasWaveForms && !section.hasCurtainElements);
}

// The waveform follows the stream at every start, switch and resume.
void DocView::onStreamStart(const StreamEvent& event) {
    if (event.type != StreamEvent::START || !event.video || !event.video->waveForm)
        return;
    if (m_currentSection && m_currentSection->hasWaveForms)
        m_waveFormsContainer->playWaveForm(event.video->waveForm, event.cuePoint, false);
    else
        m_waveFormsContainer->playAllWaveForms(event.video->waveForm, event.cuePoint);
}

void DocView::playSectionAudio() {
    const std::shared_ptr<AudioVO>& audio = m_currentSection->audioElement;
    if (!audio) {
        m_sounds->closeSection();
        return;
    }
    if (audio != m_activeMedia) {
        m_sounds->playSection(
            audio->src(), audio->loop, [this] { onSectionSoundComplete(); }, m_currentSection->duration);
        setActiveMedia(audio);
        setBuffering(false);
    }
    m_waveFormsContainer->playAllWaveForms(nullptr, nullptr);
    Log::debug("audio: " + audio->src());
}

void DocView::onSectionSoundComplete() {
    if (!m_panning)
        requestNextSection();
}

void DocView::playSectionVideos() {
    const auto& videos = m_currentSection->videoElements;
    if (videos.empty()) {
        m_videoUI->pause();
        m_videoUI->setHandCursor(false);
        return;
    }
    const auto first = videos.size() >= 2 ? videos[1] : videos[0];
    const auto second = videos.size() >= 2 ? videos[0] : nullptr;
    const auto byDefault = m_currentSection->defaultMedia ? m_currentSection->defaultMedia : activeVideo();
    setActiveMedia(m_videoUI->setVideos(first, second, byDefault));
    m_videoUI->play(cuePointName(m_currentSection->startCuePoint),
                    cuePointName(m_currentSection->endCuePoint));
    if (!m_currentSection->hasWaveForms && !m_currentSection->hasCurtainElements)
        showVideoWithFade(m_currentSection->fadeInDuration, m_currentSection->haloInDuration);
    m_videoUI->setHandCursor(m_currentSection->activeNavigation && m_currentSection->hasWaveForms);
}

void DocView::prepareSubtitles() {
    for (const auto& video : m_currentSection->videoElements)
        if (video->subtitlesList)
            video->subtitlesList->init();
    const auto& audio = m_currentSection->audioElement;
    if (audio && audio->subtitlesList)
        audio->subtitlesList->init();
}

void DocView::placeSkipButton() {
    if (m_currentSection->inIntroduction())
        m_subtitlesView->showSkipButton();
    else
        m_subtitlesView->hideSkipButton();
}

void DocView::skipIntroduction() {
    if (DocumentSectionVO* after = m_currentSection ? m_currentSection->afterIntroduction() : nullptr)
        m_cmdActionSgnl->dispatch(
            std::make_shared<ActionSgnlVO>(ActionSgnlVO::NAVIGATE_TO_SECTION, after->shared_from_this()));
}

void DocView::requestNextSection() {
    m_cmdActionSgnl->dispatch(
        std::make_shared<ActionSgnlVO>(ActionSgnlVO::CURRENT_SECTION_ENDED, m_activeMedia));
}

void DocView::setActiveMedia(const std::shared_ptr<ElementVO>& media) {
    if (media == m_activeMedia)
        return;
    m_activeMedia = media;
    m_transitionSound.arm(media);
}

std::shared_ptr<VideoVO> DocView::activeVideo() const {
    return std::dynamic_pointer_cast<VideoVO>(m_activeMedia);
}

// The position of the active media among the section's videos; -1 when it is none.
int DocView::activeVideoPosition() const {
    if (!m_currentSection)
        return -1;
    const auto& videos = m_currentSection->videoElements;
    const auto found = std::find(videos.begin(), videos.end(), activeVideo());
    return found == videos.end() ? -1 : int(found - videos.begin());
}

// The section's other stream: the video at position 1 - p for the active one at p.
std::shared_ptr<VideoVO> DocView::otherVideo() const {
    if (!m_currentSection)
        return nullptr;
    const int other = 1 - activeVideoPosition();
    const auto& videos = m_currentSection->videoElements;
    return other >= 0 && other < int(videos.size()) ? videos[size_t(other)] : nullptr;
}

// --- streams: switches, seeks, preloading ---

void DocView::syncWaveFormWithCuePoint(const std::shared_ptr<CuePointVO>& cuePoint) {
    if (!m_currentSection || !m_currentSection->hasWaveForms || !activeVideo())
        return;
    m_waveFormsContainer->playWaveForm(activeVideo()->waveForm, cuePoint, true);
    const Timer* switchBack = m_docModel ? m_docModel->switchBackTimer() : nullptr;
    if (!switchBack || !switchBack->running())
        preloadNextPart();
}

// A film that cannot be played is not switched to: the stream playing goes on.
bool DocView::canSwitchTo(const std::shared_ptr<VideoVO>& video) const {
    if (!video || m_videoUI->isPlayable(video))
        return true;
    Log::debug("Not switching to " + video->src() + ": it cannot be played");
    return false;
}

bool DocView::isOtherStreamPlayable() const {
    const auto other = otherVideo();
    return !other || m_videoUI->isPlayable(other);
}

void DocView::switchTrackForward(int partIndex) {
    const auto other = otherVideo();
    if (m_panning || !canSwitchTo(other))
        return;
    if (other && other->waveForm && partIndex < int(other->waveForm->parts.size())) {
        setActiveMedia(other);
        m_videoUI->switchVideoForward(other, partIndex);
    } else {
        requestNextSection();
    }
    m_tutorial->clear();
}

void DocView::switchTrackBack() {
    const auto other = otherVideo();
    if (m_panning || !canSwitchTo(other))
        return;
    setActiveMedia(other);
    m_videoUI->switchVideoBack(other);
    m_tutorial->clear();
}

void DocView::seekToWaveFormPart(int waveFormIndex, WaveFormPartVO* part) {
    const int position = activeVideoPosition();
    const WaveFormPartVO* wanted = part && part->isRandom ? part->original : part;
    if (waveFormIndex == position) {
        m_videoUI->seekVideo(partIndex(activeVideo(), wanted));
        return;
    }
    const auto other = otherVideo();
    if (!other || !canSwitchTo(other))
        return;
    setActiveMedia(other);
    m_videoUI->switchVideoForward(other, partIndex(other, wanted));
}

void DocView::resumePausedWaveForm() {
    preloadNextPart();
    m_waveFormsContainer->randomizeInactiveWaveForm();
}

// The other stream waits, loaded, at the part a switch would go to.
void DocView::preloadNextPart() {
    Log::debug("Preloading next part");
    const WaveFormUI* active = m_waveFormsContainer->getActiveRenderer();
    const WaveFormUI* inactive = m_waveFormsContainer->getInactiveRenderer();
    const auto activeWaveForm = active ? active->waveForm() : nullptr;
    const auto inactiveWaveForm = inactive ? inactive->waveForm() : nullptr;
    if (!activeWaveForm || !inactiveWaveForm || !inactiveWaveForm->video)
        return;
    const int next = inactiveWaveForm->getNextWaveFormPartIndex(active->currentPart());
    const auto& videos = m_currentSection->videoElements;
    const auto video = std::find_if(videos.begin(), videos.end(), [&](const auto& candidate) {
        return candidate.get() == inactiveWaveForm->video;
    });
    if (video != videos.end())
        m_videoUI->preloadNextPart(*video, next);
}

// --- layers shown and hidden ---

void DocView::showVideo() {
    m_halo->hide(GRAPH_FADE);
    m_waveFormsContainer->hide(GRAPH_FADE);
}

void DocView::showVideoWithFade(double duration, double delay) {
    m_halo->hide(duration, delay);
    m_waveFormsContainer->hide(duration, 0, delay);
}

void DocView::showGraph(double duration) {
    if (!m_currentSection || !m_currentSection->hasWaveForms)
        return;
    m_halo->show(duration);
    m_waveFormsContainer->show(duration);
}

void DocView::showVideoSynthes() {
    m_videoSynthes->show();
}

void DocView::hideVideoSynthes() {
    m_videoSynthes->hide();
}

void DocView::clearWaveforms() {
    if (m_waveFormsContainer)
        m_waveFormsContainer->clear();
}

void DocView::showInactiveVideo() {
    m_videoUI->showInactiveVideo();
}

void DocView::showActiveVideo() {
    m_videoUI->showActiveVideo();
}

// --- media times ---

double DocView::currentTime() const {
    if (m_currentSection && m_currentSection->audioElement)
        return m_sounds->sectionTime();
    return m_videoUI ? m_videoUI->currentTime() : 0;
}

double DocView::mediaTime() const {
    if (m_currentSection && m_currentSection->audioElement)
        return m_sounds->sectionTime();
    return m_videoUI ? m_videoUI->streamTime() : 0;
}

double DocView::remainingTime() const {
    if (m_currentSection && m_currentSection->audioElement)
        return (m_sounds->section() ? m_sounds->section()->duration() : 0) - m_sounds->sectionTime();
    return m_videoUI ? m_videoUI->sequenceDuration() - m_videoUI->currentTime() : 0;
}

// --- each display frame ---

void DocView::onFrame() {
    // Under the opaque halo the film is not drawn at all.
    m_videoUI->setVisible(!m_halo->isVisible() || m_halo->opacity() < 1);
    if (!m_currentSection)
        return;
    updateSubtitles();
    updateVideoSynthes();
    updateProgress();
    runEndingFade();
    runTransitionSound();
    runTutorials();
}

void DocView::updateSubtitles() {
    if (const auto video = activeVideo(); video && video->subtitlesList) {
        const bool lower = m_videoUI->isLowerPlayer() || m_currentSection->videoElements.size() < 2;
        m_subtitlesView->update(*video->subtitlesList, m_videoUI->streamTime(), lower);
    } else if (const auto audio = std::dynamic_pointer_cast<AudioVO>(m_activeMedia);
               audio && audio->subtitlesList) {
        m_subtitlesView->update(*audio->subtitlesList, m_sounds->sectionTime(), true);
    } else {
        m_subtitlesView->clear();
    }
}

void DocView::updateVideoSynthes() {
    WaveFormPartVO* part = m_waveFormsContainer->currentWaveFormPart();
    if (activeVideo())
        m_videoSynthes->update(part, m_videoUI->streamTime());
    else if (std::dynamic_pointer_cast<AudioVO>(m_activeMedia))
        m_videoSynthes->update(part, m_sounds->sectionTime());
    else
        m_videoSynthes->clear();
}

void DocView::updateProgress() {
    if (m_panning)
        return;
    m_footer->setCurrentProgress(m_currentSection->globalStartTime +
                                 std::min(currentTime(), m_currentSection->duration));
    m_footer->progressBar()->enterFrame();
}

void DocView::runEndingFade() {
    if (!m_endingFade.dueAt(remainingTime()))
        return;
    Log::debug("Ending fade");
    m_curtain->fadeOut();
    m_halo->show(m_currentSection->fadeOutDuration);
}

void DocView::runTransitionSound() {
    if (const auto sound = m_transitionSound.dueAt(mediaTime()))
        m_sounds->playTransition(*sound);
}

void DocView::runTutorials() {
    switch (m_tutorialTriggers.onFrame(currentTime())) {
    case WaveFormTutorialTriggers::Tutorial::SingleWaveform:
        Log::debug("Single Waveform Tutorial");
        m_tutorial->showTutorial(m_texts.singleWaveform);
        break;
    case WaveFormTutorialTriggers::Tutorial::DoubleWaveformStart:
        Log::debug("Double Waveform Started Tutorial");
        m_tutorial->showTutorial(m_texts.doubleWaveformStart);
        break;
    case WaveFormTutorialTriggers::Tutorial::None:
        break;
    }
}
