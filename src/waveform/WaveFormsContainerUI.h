#pragma once

#include "common/ActionSgnlVO.h"
#include "engine/display/Sprite.h"
#include "engine/signal.h"
#include "waveform/SyntheRenderer.h"

#include <QPointF>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CuePointVO;
class DocumentSectionVO;
class IDocScreen;
class PhotoLoader;
class Timer;
class WaveFormPartVO;
class WaveFormUI;
class WaveFormVO;

// The layer of the two waveform lanes over the film, with the white halo beneath
// them: which lane plays which part as the streams start and reach their cue
// points, the other lane's random curve or frozen curve (kept for a quick switch
// back), and the pointer: a slow hover over the other stream's curve asks to switch
// to it (a tap in its half on phones and tablets), a click on the playing curve asks
// to uncover the film, and resting on the playing curve lets the film show through.
//
// Owns its lanes; the halo, the screen, the action signal and the switch-back timer
// belong to the screen and the model and outlive it. Main thread only.
class WaveFormsContainerUI : public Sprite {
    Q_OBJECT
public:
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;
    using WaveFormList = std::vector<std::shared_ptr<WaveFormVO>>;

    // Reference pixels between two pointer moves below which the pointer hovers.
    static constexpr double DELTA = 12;
    static constexpr double ALPHA_FOR_20_PERCENT_VIDEO = 0.7;
    // Seconds per unit of opacity of the preview fades.
    static constexpr double PREVIEW_FADE_PER_ALPHA = 2.8;
    static constexpr double DEFAULT_FADE = 1.5;
    // At or below this opacity a hidden container stops being drawn.
    static constexpr double INVISIBLE_ALPHA = 0.05;

    WaveFormsContainerUI(PhotoLoader& halo, int stageWidth, int stageHeight, CmdActionSgnl& cmdActionSgnl);
    ~WaveFormsContainerUI() override;

    // The screen (pointer shown, playing) and the model's switch-back window.
    void setDocScreen(IDocScreen* screen);
    void setSwitchBackTimer(const Timer* timer) { m_switchBackTimer = timer; }

    void onResize(int width, int height);
    void setWaveForms(const std::optional<WaveFormList>& waveForms,
                      std::shared_ptr<DocumentSectionVO> section);
    // A section's waveforms as the two lanes take them, by position: with one, the upper
    // lane is empty and the lower one holds it; with none both are empty; beyond two
    // only the first two are shown. A null entry is an empty waveform.
    static WaveFormList forLanes(WaveFormList waveForms);
    void show(double duration = DEFAULT_FADE, double alpha = 1);
    void hide(double duration = DEFAULT_FADE, double alpha = 0, double delay = 0);
    void clear();
    void setBuffering(bool buffering);
    void playWaveForm(const std::shared_ptr<WaveFormVO>& waveForm,
                      const std::shared_ptr<CuePointVO>& cuePoint, bool sync);
    // The stream heard is the one whose curve `waveForm` is: its lane becomes the playing
    // one, sharp, and the other lane is blurred, whatever the sections before left (a
    // section that goes on with a film already playing has no start of its own).
    void followStream(const std::shared_ptr<WaveFormVO>& waveForm);
    void playAllWaveForms(const std::shared_ptr<WaveFormVO>& waveForm,
                          const std::shared_ptr<CuePointVO>& cuePoint);
    void randomizeInactiveWaveForm();
    void pauseInactiveWaveForm(bool sync);
    void pause();
    void resume();
    void setMouseNavigation(bool on);
    void setPanning(bool panning) { m_panning = panning; }
    bool panning() const { return m_panning; }

    // The keyboard's ways to what the pointer does: choosing the other stream's lane
    // (0, the upper, or 1) asks to switch to it as a slow hover would; Tab moves the
    // focus to the next synthe label on screen, from left to right and round again;
    // Enter does what a click on the label in focus does.
    void chooseLane(int index);
    void focusNextSynthe();
    // Whether a label of the curves shows in that box of the stage.
    bool labelsCross(const QRectF& box) const;
    void activateFocusedSynthe();
    SyntheRenderer* focusedSynthe() const { return m_focused; }

    WaveFormUI* getActiveRenderer() const { return m_active; }
    WaveFormUI* getInactiveRenderer() const;
    int currentWaveFormIndex() const;
    WaveFormPartVO* currentWaveFormPart() const;
    WaveFormUI* lane(int index) const { return m_lanes[size_t(index)]; }
    bool waveFormsVisible() const { return m_waveFormsVisible; }
    bool switchInProgress() const { return m_switchInProgress; }

private:
    WaveFormUI* laneHolding(const std::shared_ptr<WaveFormVO>& waveForm) const;
    void blurTheOtherLane();
    void layOut();
    void onPointerMove(QPointF at);
    void update(bool switchAllowed, bool forceCursor = false);
    void hoverSwitch();
    void previewOpacity();
    void cursorRule(bool forced);
    void onClick(DisplayEvent& event);
    void dispatchInactiveClicked();
    bool switchPossible() const;
    std::vector<std::pair<SyntheRenderer*, WaveFormUI*>> labelsOnScreen() const;
    bool overPlayingCurve(QPointF at) const;
    bool overOtherCurve(QPointF at) const;
    bool inPlayingHalf(QPointF at) const;
    void fadeTo(double alpha, double duration, double delay, bool hideAtEnd);
    bool activeNavigation() const;
    QPointF pointer() const;

    PhotoLoader& m_halo;
    CmdActionSgnl& m_cmdActionSgnl;
    IDocScreen* m_screen = nullptr;
    const Timer* m_switchBackTimer = nullptr;
    int m_stageWidth;
    int m_stageHeight;
    std::array<WaveFormUI*, 2> m_lanes;
    WaveFormUI* m_active = nullptr;
    WaveFormList m_waveForms;
    std::shared_ptr<DocumentSectionVO> m_section;
    bool m_hasWaveForms = false;
    bool m_hasTwoWaveForms = false;
    bool m_waveFormsVisible = false;
    bool m_switchInProgress = false;
    bool m_fadeInProgress = false;
    bool m_switchingDisabled = true;
    bool m_panning = false;
    bool m_paused = false;
    std::optional<QPointF> m_lastPointer;
    WaveFormPartVO* m_partForCaptions = nullptr;
    // Labels go with their canvases: the focus forgets a label that is gone.
    QPointer<SyntheRenderer> m_focused;
    Stage* m_listenedStage = nullptr;
    Signal<QPointF>::ListenerId m_moveListener = 0;
};
