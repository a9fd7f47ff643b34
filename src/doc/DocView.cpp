/*
 * Builds and runs the documentary screen: its stacked layers, its sounds, and its reactions to
 * keys, clicks, resizes and frames. load() makes the action signal and the sounds, onRegister()
 * builds the layers and then connects the input, and dispose() undoes this in reverse. Most of the
 * work goes to helpers that share m_parts, the table of layers, and m_streams, which knows the
 * section and the media heard. Choices that change the section are sent out as actions, and the
 * screen changes when showSection() is called. Most methods use the layers directly, so they may
 * be called only between registration and disposal.
 */
#include "doc/DocView.h"

#include "analytics_data/AnalyticsUtils.h"
#include "common/AnimatedAssetNames.h"
#include "common/AssetFileNames.h"
#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "curtain/CurtainUI.h"
#include "curtain/PhotoLoader.h"
#include "doc/DocModel.h"
#include "engine/Log.h"
#include "engine/display/HitArea.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameDriver.h"
#include "engine/time/Timer.h"
#include "media/SubtitlesUI.h"
#include "ui/AboutUI.h"
#include "ui/ChromeKeyboard.h"
#include "ui/ConnectionPopUp.h"
#include "ui/FooterUI.h"
#include "ui/HelpUI.h"
#include "ui/LoaderUI.h"
#include "ui/MediaErrorNotice.h"
#include "ui/ProgressBarUI.h"
#include "ui/TutorialUI.h"
#include "waveform/PanUI.h"
#include "waveform/VideoSyntheUI.h"
#include "waveform/WaveFormsContainerUI.h"

// The helpers are given m_parts while its layers are still null; they must look a layer up when
// they need it and not copy the pointer here.
DocView::DocView()
    : m_streams(m_parts), m_switcher(m_parts, m_streams, [this] { requestNextSection(); }),
      m_presenter(m_parts, m_streams, *this, [this] { onSectionSoundComplete(); }),
      m_nextFilm(m_parts, m_streams), m_frame(m_parts, m_streams, m_texts), m_panels(m_parts, *this),
      m_pan(m_parts, m_streams, *this, m_texts, [this](DocumentSectionVO& section) { navigateTo(section); }) {
    bindKeys();
    m_streams.onActiveMediaChange = [this](const std::shared_ptr<ElementVO>& media) {
        m_frame.onActiveMediaChange(media);
        // The stream heard may be the one the next section goes on with.
        m_nextFilm.openAhead();
    };
}

DocView::~DocView() {
    // May run after dispose() has already done the same: m_stage is then null, so the key listener
    // is not removed twice.
    stopListening();
}

void DocView::load(std::shared_ptr<ViewVO> viewVO, std::function<void()> transition) {
    // Made before registration because buildLayers() dereferences it for the film, the curves, the
    // curtain and the pan view.
    m_cmdActionSgnl = std::make_unique<CmdActionSgnl>();
    makeSounds();
    SectionView::load(std::move(viewVO), std::move(transition));
}

// A section's sound that waits for its server shows as the stream's buffering does.
void DocView::makeSounds() {
    // Replaces any former sounds, and m_parts must be pointed at the new ones at once. Both
    // handlers below use layers, so a section's sound may start only after buildLayers().
    m_sounds = std::make_unique<DocSounds>(soundPlayerFactory);
    m_parts.sounds = m_sounds.get();
    m_sounds->sectionWaitingSgnl.add([this](bool waiting) { setBuffering(waiting); });
    m_sounds->failedSgnl.add([this](const QString& message) { showMediaError(message); });
}

void DocView::onRegister() {
    SectionView::onRegister();
    m_sounds->prepareBackground();
    coverStage();
    // Layers come before input: the frame listener uses the pan view without a null check.
    buildLayers();
    listenToInput();
}

// Bottom to top; the layers still to come take their slots when they are built.
void DocView::buildLayers() {
    // Taken before any layer is built, since the subtitles, the pan view and the footer receive
    // their texts in their constructors. Without a model the default texts stay.
    if (m_docModel)
        m_texts = m_docModel->interfaceTexts();
    // Two parents split the stack at the pan view, so that one opacity change can leave out
    // whatever lies beneath it.
    m_underPanView = new Sprite;
    addChild(m_underPanView);
    m_fromPanView = new Sprite;
    addChild(m_fromPanView);
    m_parts.video = new StreamVideoUI(*m_cmdActionSgnl, stageW(), stageH(), mediaPlayerFactory);
    addLayer(m_parts.video, Layer::Video);
    m_parts.video->setDocView(this);
    m_parts.video->init();
    m_parts.video->streamEventSgnl.add(
        [this](const StreamEvent& event) { m_presenter.onStreamStart(event); });

    m_parts.videoSynthes = new VideoSyntheUI(stageW(), stageH());
    addLayer(m_parts.videoSynthes, Layer::VideoSynthes);

    // Captions over the film show on the bare film only.
    m_parts.halo = new PhotoLoader(int(stageW()), int(stageH()));
    m_parts.halo->onShowStart = [this] {
        hideVideoSynthes();
    };
    m_parts.halo->onHideComplete = [this] {
        showVideoSynthes();
    };
    addLayer(m_parts.halo, Layer::Halo);

    // Needs the halo, which is passed by reference and so has to be built first.
    m_parts.waveForms =
        new WaveFormsContainerUI(*m_parts.halo, int(stageW()), int(stageH()), *m_cmdActionSgnl);
    addLayer(m_parts.waveForms, Layer::WaveForms);
    m_parts.waveForms->hide(0);
    m_parts.waveForms->setDocScreen(this);
    if (m_docModel) {
        // The timer is null until the content has loaded, and it is handed over just once here, so
        // the content should be set before the screen registers.
        m_parts.waveForms->setSwitchBackTimer(m_docModel->switchBackTimer());
        m_switcher.setSwitchBackTimer(m_docModel->switchBackTimer());
    }

    m_parts.curtain = new CurtainUI(int(stageW()), int(stageH()), *m_cmdActionSgnl);
    addLayer(m_parts.curtain, Layer::Curtain);
    m_parts.curtain->setDocScreen(this);

    m_parts.subtitles = new SubtitlesUI(int(stageW()), int(stageH()), *this, m_texts.skipText);
    addLayer(m_parts.subtitles, Layer::Subtitles);
    m_parts.subtitles->showSkipButton();

    m_parts.loading = new LoaderUI(stageW(), stageH());
    addLayer(m_parts.loading, Layer::Loading);

    m_parts.panView = new PanUI(stageW(), stageH(), *m_cmdActionSgnl, m_texts.panHeader);
    addLayer(m_parts.panView, Layer::PanView);

    buildChrome();

    m_parts.mediaError = new MediaErrorNotice(stageW(), stageH());
    addLayer(m_parts.mediaError, Layer::MediaError);

    m_parts.connection = new ConnectionPopUp;
    m_parts.connection->centreIn(stageW(), stageH());
    addLayer(m_parts.connection, Layer::ConnectionPopUp);
}

void DocView::addLayer(QGraphicsItem* item, Layer slot) {
    // The order of the Layer values decides the parent. Anything below PanView is left out while
    // the pan view covers the stage; the pan view itself and what lies above it stay drawn.
    if (slot < Layer::PanView)
        m_coveredLayers.add(*m_underPanView, item, slot);
    else
        m_layers.add(*m_fromPanView, item, slot);
}

// At every frame, before the window paints: the view closes, and starts its fade out,
// with its backdrop still opaque, so that what it uncovers is there again before any of
// it shows. While the backdrop covers the stage, neither the layers beneath nor the
// window's ground are drawn.
void DocView::leaveOutWhatThePanViewCovers() {
    const bool covered = m_parts.panView->coversStage();
    m_underPanView->setOpacity(covered ? 0 : 1);
    if (Stage* onStage = stage())
        onStage->setGroundCovered(covered);
}

void DocView::buildChrome() {
    m_parts.tutorial = new TutorialUI(stageW(), stageH());
    addLayer(m_parts.tutorial, Layer::Tutorial);
    // Words on the curtain count wherever the box lies, while the curves' labels count only if
    // they cross it.
    m_parts.tutorial->covers = [this](const QRectF& box) {
        return m_parts.curtain->showsWords() || m_parts.waveForms->labelsCross(box);
    };
    const bool mobile = DeviceUtils::isMobile();
    m_parts.help = new HelpUI(mobile ? AssetFileNames::MOBILE_HELP : AnimatedAssetNames::HELP, stageW(),
                              stageH(), *this);
    addLayer(m_parts.help, Layer::Help);
    if (mobile)
        m_parts.about =
            new AboutUI(AssetFileNames::ABOUT_LEFT, AssetFileNames::ABOUT_RIGHT, stageW(), stageH(), *this);
    else
        m_parts.about = new HelpUI(AnimatedAssetNames::ABOUT, stageW(), stageH(), *this);
    addLayer(m_parts.about, Layer::About);
    m_parts.footer = new FooterUI(stageW(), *this, m_texts);
    addLayer(m_parts.footer, Layer::Footer);
    placeFooter();
    // Made last, because it takes references to the footer and both panels.
    m_keyboard = std::make_unique<ChromeKeyboard>(*m_parts.footer, *m_parts.help, *m_parts.about, *this);
}

void DocView::placeFooter() {
    // Keeps the footer's background on the bottom edge: with a stage 1080 high and a background of
    // 60, the footer starts at 1020.
    m_parts.footer->setY(stageH() - FooterMetrics::backgroundHeight());
}

void DocView::listenToInput() {
    // Remembered so that stopListening() removes the key listener from the same stage, even if the
    // view has left it by then.
    m_stage = stage();
    if (m_stage)
        m_keyListener = m_stage->keyDownSgnl.add([this](int key) { onKeyDown(key); });
    m_pointer.start(m_stage);
    m_pan.start(m_stage);
    eventSgnl.add([this](DisplayEvent& event) { onScreenClick(event); });
    // The pan view moves first, so that the frame's work sees whether it is open now, and the
    // covering is settled last from the state both have left.
    m_frameListener = FrameDriver::current().frameSgnl.add([this] {
        m_pan.onFrame();
        m_frame.run(m_pan.isOpen());
        leaveOutWhatThePanViewCovers();
    });
}

void DocView::stopListening() {
    if (m_stage) {
        m_stage->keyDownSgnl.remove(m_keyListener);
        m_stage = nullptr;
    }
    m_pointer.stop();
    m_pan.stop();
    FrameDriver::current().frameSgnl.remove(m_frameListener);
    m_frameListener = 0;
    // A resume still pending from a resize would call play() on layers that may be gone.
    m_state.cancelResume();
}

void DocView::dispose() {
    // Comes first, so that no frame or key reaches the layers while they are taken down.
    stopListening();
    if (m_parts.video)
        m_parts.video->dispose();
    m_coveredLayers.clear();
    m_layers.clear();
    m_underPanView = nullptr;
    m_fromPanView = nullptr;
    m_keyboard.reset();
    // Clears the sounds pointer along with the layers, so makeSounds() has to follow it. Replacing
    // the sounds also ends those still playing and leaves m_parts.sounds valid after disposal.
    m_parts = {};
    makeSounds();
    SectionView::dispose();
}

// --- play and pause ---

void DocView::play() {
    // The state is set before followLoop(), which reads it to decide whether the background loop
    // should stop.
    m_state.setPlaying(true);
    m_streams.resumeMedia();
    followLoop();
    m_parts.waveForms->resume();
    m_parts.footer->setIsPlaying(true);
    // Every play leaves the pan view.
    m_pan.close();
    m_parts.footer->hide();
    // A transition sound cut short by a pause does not carry on with the film; it is closed.
    m_sounds->closeTransition();
    m_pointer.setAllowed(true);
}

void DocView::pause() {
    m_state.setPlaying(false);
    m_streams.pauseMedia();
    followLoop();
    m_parts.waveForms->pause();
    m_parts.footer->setIsPlaying(false);
    // Pausing ends the switch-back window. A film switch made after resuming therefore finds the
    // timer stopped and goes forward, not back.
    if (Timer* switchBack = m_docModel ? m_docModel->switchBackTimer() : nullptr)
        switchBack->stop();
    m_pointer.setAllowed(false);
}

// The loop plays while paused or while waiting for data, whichever ends last; a wait
// starts it once it has lasted a while.
void DocView::followLoop() {
    // There is a middle case: the loop is wanted but not due yet, and nothing changes until a
    // later call. Calling this again while the loop plays has no effect, as startBackground()
    // returns at once.
    if (!m_state.loopWanted())
        m_sounds->closeBackground();
    else if (m_state.loopDue())
        m_sounds->startBackground(ResourceManager::getBackgroundAudio(),
                                  AssetFileNames::BACKGROUND_AUDIO_COPY);
}

void DocView::setBuffering(bool buffering) {
    Log::debug(QString("Buffering: ") + (buffering ? "true" : "false"));
    // Set before followLoop() for the same reason as in play(). If the wait ends while playback is
    // paused, the loop is still wanted and goes on.
    m_state.setBuffering(buffering);
    followLoop();
    if (buffering) {
        m_parts.footer->showLoading();
        m_parts.loading->show();
    } else {
        m_parts.footer->hideLoading();
        m_parts.loading->hide();
    }
    m_parts.waveForms->setBuffering(buffering);
}

void DocView::showMediaError(const QString& message) {
    m_parts.mediaError->show(message);
}

void DocView::onResize(double width, double height) {
    SectionView::onResize(width, height);
    // A resize can arrive before the layers exist or after disposal; the base class still takes
    // the new size.
    if (!m_parts.video)
        return;
    pause();
    // Drops the resume left by the previous resize, so that a series of sizes leads to one play()
    // at the end. With the pan view or a panel open none is planned, and playback stays paused.
    m_state.cancelResume();
    if (!m_pan.isOpen() && m_panels.allClosed())
        m_state.resumeAfterResize([this] { play(); });
    resizeLayers();
}

// A click anywhere is the screen's, whichever layer lies under it or none.
void DocView::coverStage() {
    setHitArea(HitArea::rectangle(stageW(), stageH()));
}

void DocView::resizeLayers() {
    // The hit area is a fixed rectangle of the stage's size, so it has to be set again or clicks
    // on the added area would be missed.
    coverStage();
    m_parts.videoSynthes->onResize(stageW(), stageH());
    m_parts.waveForms->onResize(int(stageW()), int(stageH()));
    m_parts.curtain->onResize(int(stageW()), int(stageH()));
    m_parts.halo->onResize(int(stageW()), int(stageH()));
    m_parts.subtitles->onResize(int(stageW()), int(stageH()));
    m_parts.loading->onResize(stageW(), stageH());
    m_parts.panView->onResize(int(stageW()), int(stageH()));
    placeFooter();
    m_parts.footer->onResize(stageW(), stageH());
    m_parts.tutorial->onResize(stageW(), stageH());
    m_parts.help->onResize(stageW(), stageH());
    m_parts.about->onResize(stageW(), stageH());
    m_parts.video->onResize(stageW(), stageH());
    m_parts.mediaError->onResize(stageW(), stageH());
    m_parts.connection->centreIn(stageW(), stageH());
}

// --- the connection notice, the total duration ---

void DocView::showNetConnectionPopUp() {
    m_parts.connection->show();
    pause();
}

void DocView::hideNetConnectionPopUp() {
    // Only the notice goes away. The pause made when it was shown stays until play() is called.
    m_parts.connection->hide();
}

void DocView::setTotalDuration(double seconds) {
    m_parts.footer->progressBar()->setTotalDuration(seconds);
}

// --- the pan view's slots ---

bool DocView::isPointerOverFooter() const {
    // Without a footer, before registration or after disposal, the answer is false.
    return m_parts.footer && m_parts.footer->mouseIsOver();
}

// --- keyboard, pointer, clicks ---

// The chrome's keys come first (its Tab hands the focus on to the curves' labels).
void DocView::bindKeys() {
    // Bound in the constructor, before the layers exist; the handlers look them up when a key is
    // pressed.
    m_keys.bind({Qt::Key_Space}, [this] { m_state.playing() ? pause() : play(); });
    m_keys.bind({Qt::Key_Right}, [this] { requestNextSection(); });
    m_keys.bind({Qt::Key_Up}, [this] { m_parts.waveForms->chooseLane(0); });
    m_keys.bind({Qt::Key_Down}, [this] { m_parts.waveForms->chooseLane(1); });
    // The pan view is offered the focus first, and the curves' labels take it when it has none to
    // give.
    m_keys.bind({Qt::Key_Tab}, [this] {
        if (!m_pan.focusNextLabel())
            m_parts.waveForms->focusNextSynthe();
    });
    m_keys.bind({Qt::Key_Return, Qt::Key_Enter}, [this] { m_parts.waveForms->activateFocusedSynthe(); });
}

// The pan view's keys come first, but not over a panel.
void DocView::onKeyDown(int key) {
    // A key goes to the first taker: the pan view, then the chrome, then the bindings above. An
    // open panel skips the first step, so that its keys do not move the pan view under it.
    if (m_panels.allClosed() && m_pan.handleKey(key))
        return;
    if (!m_keyboard || !m_keyboard->handleKey(key))
        m_keys.press(key);
}

void DocView::onScreenClick(DisplayEvent& event) {
    const auto& section = m_streams.section();
    if (event.type != DisplayEvent::CLICK || !section)
        return;
    // Clicks are ignored while offline, while the pan view is open or has just used the press, and
    // during panning. Sections with curves are left out too, since a click there must not also
    // advance the section.
    if (!Connectivity::connected() || m_pan.isOpen() || m_pan.tookLastPress() ||
        m_parts.waveForms->panning() || section->hasWaveForms)
        return;
    if (section->manualTransition)
        requestNextSection();
    else
        m_parts.curtain->showNext();
}

// --- sections ---

void DocView::showSection(const std::shared_ptr<DocumentSectionVO>& section) {
    if (!section)
        return;
    Log::debug("Showing section " + section->id);
    AnalyticsUtils::handlePageOpened(section->tag);
    // The section goes into m_streams first, because the presenter and the preloading are called
    // without it and have only m_streams to find it in.
    m_streams.setSection(section);
    m_presenter.present();
    m_nextFilm.openAhead();
    m_pointer.show();
    m_frame.onSectionShown(*section);
    m_parts.panView->prepareOpeningOn(section);
    // The hand appears on sections that a click moves on from, and on the last one, which has no
    // next.
    setHandCursor(section->manualTransition || !section->next);
}

void DocView::onSectionSoundComplete() {
    // With the pan view open, the end of the sound is dropped and not kept for later, so the
    // viewer is not taken out of the section being explored.
    if (!m_pan.isOpen())
        requestNextSection();
}

void DocView::skipIntroduction() {
    const auto& section = m_streams.section();
    // Does nothing when no section is shown or when the current one has no section after its
    // introduction.
    if (DocumentSectionVO* after = section ? section->afterIntroduction() : nullptr)
        navigateTo(*after);
}

void DocView::navigateTo(DocumentSectionVO& section) {
    // Only asks for the change: the section shown stays until showSection() is called.
    // shared_from_this() requires a section owned by a shared_ptr, as those in the chapters are.
    m_cmdActionSgnl->dispatch(
        std::make_shared<ActionSgnlVO>(ActionSgnlVO::NAVIGATE_TO_SECTION, section.shared_from_this()));
}

void DocView::requestNextSection() {
    // Sends the media now heard along, so that the next section can take over a film that is
    // already playing. The end of a section, the right arrow and a click share this path.
    m_cmdActionSgnl->dispatch(
        std::make_shared<ActionSgnlVO>(ActionSgnlVO::CURRENT_SECTION_ENDED, m_streams.activeMedia()));
}

// --- streams: switches, seeks, preloading ---

void DocView::switchTrackForward(int partIndex) {
    // A switch that arrives while the pan view is open is dropped, here and in switchTrackBack(),
    // so the film does not change behind it.
    if (!m_pan.isOpen())
        m_switcher.switchForward(partIndex);
}

void DocView::switchTrackBack() {
    if (!m_pan.isOpen())
        m_switcher.switchBack();
}

void DocView::resumePausedWaveForm() {
    m_switcher.preloadNextPart();
    m_parts.waveForms->randomizeInactiveWaveForm();
}

// --- layers shown and hidden ---

void DocView::showVideoSynthes() {
    m_parts.videoSynthes->show();
}

void DocView::hideVideoSynthes() {
    m_parts.videoSynthes->hide();
}

void DocView::clearWaveforms() {
    // Checked because a request to clear can come when no curves are built, before registration or
    // after disposal.
    if (m_parts.waveForms)
        m_parts.waveForms->clear();
}
