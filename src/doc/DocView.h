#pragma once

#include "common/ActionSgnlVO.h"
#include "common/IDocScreen.h"
#include "content/DocumentSectionVO.h"
#include "content/InterfaceTextsVO.h"
#include "core/SectionView.h"
#include "doc/DocParts.h"
#include "doc/DocSounds.h"
#include "doc/NextSectionFilm.h"
#include "doc/PanGesture.h"
#include "doc/PanelsOverPlayback.h"
#include "doc/PlaybackState.h"
#include "doc/SectionFrame.h"
#include "doc/SectionPresenter.h"
#include "doc/StreamOnScreen.h"
#include "doc/StreamSwitcher.h"
#include "engine/display/LayerSlots.h"
#include "engine/display/PointerHider.h"
#include "engine/display/Stage.h"
#include "engine/input/KeyBindings.h"
#include "engine/signal.h"
#include "media/IBufferingListener.h"
#include "media/StreamVideoUI.h"
#include "ui/FooterMetrics.h"
#include "ui/IChromeScreen.h"

#include <memory>
#include <optional>

class ChromeKeyboard;
class DocModel;

// The documentary screen: the one section view that plays the whole programme once
// the splash has been left. It builds its layers and its rooms, and answers its
// interfaces and the mediator: playing and pausing (the space key, a resize, a panel,
// the connection notice), buffering, the panels, the keys and clicks, and the requests
// for the next section (the right arrow key, a click in a section that ends by hand,
// the end of a section's sound). Its rooms do the rest: which medium is on screen and
// the section's clock (`StreamOnScreen`), the section put on the layers
// (`SectionPresenter`), the moves between two streams (`StreamSwitcher`), and what
// follows the clock every display frame (`SectionFrame`).
//
// Its parts send their actions up on `cmdActionSgnl`, which the mediator relays to
// the application; the model's answers come back as calls from the mediator. Owns
// its layers (as children) and its sounds; the model, given by the mediator before
// registration, outlives it. Main thread only: input, frames, delays and media
// notices run one after another, and every dispatch completes before it returns.
class DocView : public SectionView, public IDocScreen, public IChromeScreen, public IBufferingListener {
    Q_OBJECT
public:
    using CmdActionSgnl = StreamVideoUI::CmdActionSgnl;

    // The layers, bottom to top. A layer that is not built yet keeps its place: it
    // goes in at its slot whenever it comes.
    enum class Layer {
        Video,
        VideoSynthes,
        Halo,
        WaveForms,
        Curtain,
        Subtitles,
        Loading,
        PanView,
        Tutorial,
        Help,
        About,
        Footer,
        MediaError,
        ConnectionPopUp
    };

    static constexpr double GRAPH_FADE = 1.5;

    DocView();
    ~DocView() override;

    // Before load(): where the players come from (libmpv without them).
    StreamVideoUI::MediaPlayerFactory mediaPlayerFactory;
    DocSounds::SoundPlayerFactory soundPlayerFactory;
    // Before registration: the model whose texts and switch-back window the screen reads.
    void setDocModel(std::shared_ptr<DocModel> model) { m_docModel = std::move(model); }

    void load(std::shared_ptr<ViewVO> viewVO = {}, std::function<void()> transition = {}) override;
    void onRegister() override;
    void onResize(double width, double height) override;
    void dispose() override;

    void play() override;
    void pause() override;
    void showAbout() override { m_panels.showAbout(); }
    void showHelp() override { m_panels.showHelp(); }
    void hideHelp() override { m_panels.onPanelClosed(); }
    void showNetConnectionPopUp();
    void hideNetConnectionPopUp();
    void hideMouse() override { m_pointer.hide(); }
    // This screen holds no general view: both change nothing.
    void showGeneralView() {}
    void hideGeneralView() {}
    void setTotalDuration(double seconds);

    void showSection(const std::shared_ptr<DocumentSectionVO>& section);
    void requestNextSection();
    void syncWaveFormWithCuePoint(const std::shared_ptr<CuePointVO>& cuePoint) {
        m_switcher.followCuePoint(cuePoint);
    }
    void switchTrackForward(int partIndex);
    void switchTrackBack();
    void seekToWaveFormPart(int waveFormIndex, WaveFormPartVO* part) {
        m_switcher.seekToPart(waveFormIndex, part);
    }
    void resumePausedWaveForm();
    void preloadNextPart() { m_switcher.preloadNextPart(); }
    void showVideo() { m_presenter.showVideo(GRAPH_FADE); }
    void showGraph(double duration = GRAPH_FADE) { m_presenter.showGraph(duration); }
    void showVideoWithFade(double duration, double delay) { m_presenter.showVideo(duration, delay); }
    void showInactiveVideo() { m_parts.video->showInactiveVideo(); }
    void showActiveVideo() { m_parts.video->showActiveVideo(); }
    void showVideoSynthes();
    void hideVideoSynthes();
    void clearWaveforms();
    // Closes the pan view by resuming playback (every play leaves it).
    void stopPanning() { play(); }
    // The pan view by time, for the progress bar and the mediator.
    void startPanning(double deltaX) override { m_pan.startPanning(deltaX); }
    void panToGlobalTime(double time) override { m_pan.panToGlobalTime(time); }
    bool seekToSectionWithId(const QString& sectionId) override {
        return m_pan.seekToSectionWithId(sectionId);
    }
    void showProgressBarTutorial() override { m_pan.showProgressBarTutorial(); }

    // IBufferingListener: the stream on screen waits for data, or plays again; a film
    // cannot be played (shown at the top of the screen for a while).
    void setBuffering(bool buffering) override;
    void showMediaError(const QString& message) override;

    // IDocScreen.
    bool isPlaying() const override { return m_state.playing(); }
    bool isCursorVisible() const override { return m_pointer.visible(); }
    bool isPanViewOpen() const override { return m_pan.isOpen(); }
    double footerBackgroundHeight() const override { return FooterMetrics::backgroundHeight(); }
    double footerHeight() const override { return FooterMetrics::footerHeight(); }
    bool isPointerOverFooter() const override;
    void skipIntroduction() override;
    void setScreenHandCursor(bool hand) override { setHandCursor(hand); }
    bool isOtherStreamPlayable() const override { return m_switcher.isOtherStreamPlayable(); }

    // Seconds of the section played (never below 0), of the media's own clock, and
    // left before the section ends (see the section's sound or the stream on screen).
    double currentTime() const { return m_streams.currentTime(); }
    double mediaTime() const { return m_streams.mediaTime(); }
    double remainingTime() const { return m_streams.remainingTime(); }

    CmdActionSgnl* cmdActionSgnl() const { return m_cmdActionSgnl.get(); }
    const std::shared_ptr<DocumentSectionVO>& currentSection() const { return m_streams.section(); }
    const std::shared_ptr<ElementVO>& activeMedia() const { return m_streams.activeMedia(); }
    StreamVideoUI* videoUI() const { return m_parts.video; }
    VideoSyntheUI* videoSynthes() const { return m_parts.videoSynthes; }
    WaveFormsContainerUI* waveFormsContainer() const { return m_parts.waveForms; }
    CurtainUI* curtain() const { return m_parts.curtain; }
    FooterUI* footer() const { return m_parts.footer; }
    TutorialUI* tutorial() const { return m_parts.tutorial; }
    PanelUI* help() const { return m_parts.help; }
    PanelUI* about() const { return m_parts.about; }
    PhotoLoader* halo() const { return m_parts.halo; }
    PanUI* panView() const { return m_parts.panView; }
    SubtitlesUI* subtitlesView() const { return m_parts.subtitles; }
    LoaderUI* loadingView() const { return m_parts.loading; }
    ConnectionPopUp* connectionPopUp() const { return m_parts.connection; }
    MediaErrorNotice* mediaErrorNotice() const { return m_parts.mediaError; }
    const DocSounds& sounds() const { return *m_sounds; }
    const WaveFormTutorialTriggers& tutorialTriggers() const { return m_frame.tutorialTriggers(); }
    double endingFadeStart() const { return m_frame.endingFade().start(); }
    bool resumePending() const { return m_state.resumePending(); }
    // The layer in that slot, or null while it is not built.
    QGraphicsItem* layer(Layer slot) const {
        return slot < Layer::PanView ? m_coveredLayers.at(slot) : m_layers.at(slot);
    }

private:
    void addLayer(QGraphicsItem* item, Layer slot);
    void leaveOutWhatThePanViewCovers();
    void buildLayers();
    void buildChrome();
    void placeFooter();
    void listenToInput();
    void stopListening();
    void resizeLayers();
    void coverStage();
    void onSectionSoundComplete();
    void navigateTo(DocumentSectionVO& section);
    void makeSounds();

    void bindKeys();
    void onKeyDown(int key);
    void onScreenClick(DisplayEvent& event);
    void followLoop();

    std::unique_ptr<CmdActionSgnl> m_cmdActionSgnl;
    std::shared_ptr<DocModel> m_docModel;
    std::unique_ptr<DocSounds> m_sounds;
    // The layers beneath the pan view, in a container of their own: while the view covers
    // the stage the container is fully transparent, and the scene neither draws them nor
    // repaints for their changes (a film's pictures, the lanes). The pan view and the
    // layers above it are in the other.
    Sprite* m_underPanView = nullptr;
    Sprite* m_fromPanView = nullptr;
    LayerSlots<Layer> m_coveredLayers;
    LayerSlots<Layer> m_layers;
    DocParts m_parts;
    std::unique_ptr<ChromeKeyboard> m_keyboard;
    InterfaceTextsVO m_texts;

    // Playing or paused, waiting for data or not, and the resume after a resize.
    PlaybackState m_state{[this] {
        followLoop();
    }};
    StreamOnScreen m_streams;
    StreamSwitcher m_switcher;
    SectionPresenter m_presenter;
    NextSectionFilm m_nextFilm;
    SectionFrame m_frame;
    PanelsOverPlayback m_panels;
    PanGesture m_pan;
    KeyBindings m_keys;

    Stage* m_stage = nullptr;
    Signal<>::ListenerId m_frameListener = 0;
    Signal<int>::ListenerId m_keyListener = 0;
    // The pointer hides 2 s after its last move while the programme plays.
    PointerHider m_pointer;
};
