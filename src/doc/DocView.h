#pragma once

#include "common/ActionSgnlVO.h"
#include "common/IDocScreen.h"
#include "content/DocumentSectionVO.h"
#include "content/InterfaceTextsVO.h"
#include "core/SectionView.h"
#include "doc/DocSounds.h"
#include "doc/EndingFadeCue.h"
#include "doc/PlaybackState.h"
#include "doc/TransitionSoundCue.h"
#include "doc/WaveFormTutorialTriggers.h"
#include "engine/display/LayerSlots.h"
#include "engine/display/PointerHider.h"
#include "engine/display/Stage.h"
#include "engine/signal.h"
#include "media/IBufferingListener.h"
#include "media/StreamVideoUI.h"
#include "ui/IChromeScreen.h"

#include <memory>
#include <optional>

class ChromeKeyboard;
class ConnectionPopUp;
class CurtainUI;
class FooterUI;
class PanelUI;
class TutorialUI;
class DocModel;
class LoaderUI;
class MediaErrorNotice;
class PhotoLoader;
class SubtitlesUI;
class VideoSyntheUI;
class WaveFormPartVO;
class WaveFormsContainerUI;

// The documentary screen: the one section view that plays the whole programme once
// the splash has been left. It builds its layers, plays each section the model sends
// (its sound, its streams, its subtitles), keeps them in step with the media every
// display frame, shows buffering, pauses and resumes (the space key, a resize, the
// connection notice), and asks for the next section (the right arrow key, a click in
// a section that ends by hand, the end of a section's sound).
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
    void showAbout() override;
    void showHelp() override;
    void hideHelp() override;
    void showNetConnectionPopUp();
    void hideNetConnectionPopUp();
    void hideMouse() override;
    // This screen holds no general view: both change nothing.
    void showGeneralView() {}
    void hideGeneralView() {}
    void setTotalDuration(double seconds);

    void showSection(const std::shared_ptr<DocumentSectionVO>& section);
    void requestNextSection();
    void syncWaveFormWithCuePoint(const std::shared_ptr<CuePointVO>& cuePoint);
    void switchTrackForward(int partIndex);
    void switchTrackBack();
    void seekToWaveFormPart(int waveFormIndex, WaveFormPartVO* part);
    void resumePausedWaveForm();
    void preloadNextPart();
    void showVideo();
    void showGraph(double duration = GRAPH_FADE);
    void showVideoWithFade(double duration, double delay);
    void showInactiveVideo();
    void showActiveVideo();
    void showVideoSynthes();
    void hideVideoSynthes();
    void clearWaveforms();
    // Closes the pan view by resuming playback (every play leaves it).
    void stopPanning() { play(); }
    // The pan view's slots, for the progress bar; the pan view itself is not built:
    // they say so in the log and change nothing.
    void startPanning(double deltaX) override;
    void panToGlobalTime(double time) override;
    bool seekToSectionWithId(const QString& sectionId) override;
    void showProgressBarTutorial() override;

    // IBufferingListener: the stream on screen waits for data, or plays again; a film
    // cannot be played (shown at the top of the screen for a while).
    void setBuffering(bool buffering) override;
    void showMediaError(const QString& message) override;

    // IDocScreen.
    bool isPlaying() const override { return m_state.playing(); }
    bool isCursorVisible() const override { return m_pointer.visible(); }
    bool isPanViewOpen() const override { return m_panning; }
    double footerBackgroundHeight() const override;
    double footerHeight() const override;
    bool isPointerOverFooter() const override;
    void skipIntroduction() override;
    void setScreenHandCursor(bool hand) override { setHandCursor(hand); }
    bool isOtherStreamPlayable() const override;

    // Seconds of the section played (never below 0), of the media's own clock, and
    // left before the section ends (see the section's sound or the stream on screen).
    double currentTime() const;
    double mediaTime() const;
    double remainingTime() const;

    CmdActionSgnl* cmdActionSgnl() const { return m_cmdActionSgnl.get(); }
    const std::shared_ptr<DocumentSectionVO>& currentSection() const { return m_currentSection; }
    const std::shared_ptr<ElementVO>& activeMedia() const { return m_activeMedia; }
    StreamVideoUI* videoUI() const { return m_videoUI; }
    VideoSyntheUI* videoSynthes() const { return m_videoSynthes; }
    WaveFormsContainerUI* waveFormsContainer() const { return m_waveFormsContainer; }
    CurtainUI* curtain() const { return m_curtain; }
    FooterUI* footer() const { return m_footer; }
    TutorialUI* tutorial() const { return m_tutorial; }
    PanelUI* help() const { return m_help; }
    PanelUI* about() const { return m_about; }
    PhotoLoader* halo() const { return m_halo; }
    SubtitlesUI* subtitlesView() const { return m_subtitlesView; }
    LoaderUI* loadingView() const { return m_loadingView; }
    ConnectionPopUp* connectionPopUp() const { return m_connection; }
    MediaErrorNotice* mediaErrorNotice() const { return m_mediaError; }
    const DocSounds& sounds() const { return *m_sounds; }
    const WaveFormTutorialTriggers& tutorialTriggers() const { return m_tutorialTriggers; }
    double endingFadeStart() const { return m_endingFade.start(); }
    bool resumePending() const { return m_state.resumePending(); }
    // The layer in that slot, or null while it is not built.
    QGraphicsItem* layer(Layer slot) const;

private:
    void addLayer(QGraphicsItem* item, Layer slot);
    void buildLayers();
    void buildChrome();
    void placeFooter();
    bool panelsClosed() const;
    void showPanel(PanelUI& shown, PanelUI& other, const QString& page);
    void listenToInput();
    void stopListening();
    void resizeLayers();
    void coverStage();

    void showSectionOverlays();
    void showSectionWaveForms();
    void onStreamStart(const StreamEvent& event);
    void playSectionAudio();
    void playSectionVideos();
    void prepareSubtitles();
    void placeSkipButton();
    void setActiveMedia(const std::shared_ptr<ElementVO>& media);
    std::shared_ptr<VideoVO> activeVideo() const;
    std::shared_ptr<VideoVO> otherVideo() const;
    int activeVideoPosition() const;
    void onSectionSoundComplete();
    void makeSounds();
    bool canSwitchTo(const std::shared_ptr<VideoVO>& video) const;

    void onFrame();
    void updateSubtitles();
    void updateVideoSynthes();
    void updateProgress();
    void runEndingFade();
    void runTransitionSound();
    void runTutorials();

    void onKeyDown(int key);
    void onScreenClick(DisplayEvent& event);
    void followLoop();

    std::unique_ptr<CmdActionSgnl> m_cmdActionSgnl;
    std::shared_ptr<DocModel> m_docModel;
    std::unique_ptr<DocSounds> m_sounds;
    LayerSlots<Layer> m_layers;
    StreamVideoUI* m_videoUI = nullptr;
    VideoSyntheUI* m_videoSynthes = nullptr;
    PhotoLoader* m_halo = nullptr;
    WaveFormsContainerUI* m_waveFormsContainer = nullptr;
    CurtainUI* m_curtain = nullptr;
    TutorialUI* m_tutorial = nullptr;
    PanelUI* m_help = nullptr;
    PanelUI* m_about = nullptr;
    FooterUI* m_footer = nullptr;
    std::unique_ptr<ChromeKeyboard> m_keyboard;
    bool m_progressBarTutorialShown = false;
    InterfaceTextsVO m_texts;
    SubtitlesUI* m_subtitlesView = nullptr;
    LoaderUI* m_loadingView = nullptr;
    ConnectionPopUp* m_connection = nullptr;
    MediaErrorNotice* m_mediaError = nullptr;

    // Playing or paused, waiting for data or not, and the resume after a resize.
    PlaybackState m_state;
    bool m_panning = false;
    std::shared_ptr<DocumentSectionVO> m_currentSection;
    std::shared_ptr<ElementVO> m_activeMedia;
    TransitionSoundCue m_transitionSound;
    EndingFadeCue m_endingFade;
    WaveFormTutorialTriggers m_tutorialTriggers;

    Stage* m_stage = nullptr;
    Signal<>::ListenerId m_frameListener = 0;
    Signal<int>::ListenerId m_keyListener = 0;
    // The pointer hides 2 s after its last move while the programme plays.
    PointerHider m_pointer;
};
