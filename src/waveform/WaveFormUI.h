#pragma once

#include "common/ActionSgnlVO.h"
#include "engine/display/Sprite.h"
#include "engine/signal.h"
#include "waveform_data/IWaveFormRenderer.h"

#include <QPointF>
#include <QRgb>
#include <memory>
#include <optional>
#include <vector>

class DocumentSectionVO;
class IDocScreen;
class Shape;
class SyntheRenderer;
class SyntheVO;
class WaveFormPointVO;
class WaveFormUISlice;
class WaveFormVO;

// One waveform lane: the sound curve of a stream scrolling from right to left as it
// plays, drawn sample by sample at the pen, 100 pixels left of the lane's right edge,
// on the lane's own clock (which stands still while paused or buffering). A moment
// of the visible duration ago reaches the left edge. The curve goes into canvases
// that are frozen once they hold the visible duration (a second when blurred) or their
// most points; the part's synthes come up on the curve as labels, and a click on one
// sends "syntheClicked". Starting afresh, the lane first draws the recent past of its
// waveform, dark where it was heard and light where it was skipped. The playing
// stream's lane draws the real curve in dark grey; the other draws a random light
// hairline, blurred on desktops.
//
// Whatever the scale and the samples, a frame draws at most MAX_SAMPLES_PER_FRAME
// samples, a canvas reaches no further than WaveFormUISlice::reachOf, and a finished
// canvas is let go once it lies a lane's width beyond the left edge.
//
// Owns its canvases and pen; the screen, the action signal and the records outlive it.
// Draws once per display frame while playing. Main thread only.
class WaveFormUI : public Sprite, public IWaveFormRenderer {
    Q_OBJECT
public:
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;

    static constexpr QRgb ACTIVE_COLOR = 0x333333;
    static constexpr QRgb INACTIVE_COLOR = 0xB0B0B0;
    static constexpr double LINE_THICKNESS = 1;
    static constexpr double INACTIVE_LINE_THICKNESS = 0.5;
    static constexpr double DELTA_RIGHT = 100;
    static constexpr double SLICE_MAX_DURATION_FACTOR = 1;
    // A blurred canvas is blurred again each time it is drawn into: it is finished
    // after this many seconds (or the visible duration, if shorter), so that the blur
    // of the frozen ones is kept.
    static constexpr double BLURRED_SLICE_MAX_DURATION = 1;
    // The samples a frame draws at most; a lane that falls behind its clock (after a
    // stall, or with samples closer than any file gives) catches up over the frames
    // that follow. Some thirty seconds of every frame at 25 a second.
    static constexpr int MAX_SAMPLES_PER_FRAME = 800;
    static constexpr double PEN_RADIUS = 2;
    static constexpr double BLURRED_ALPHA = 0.7;
    static constexpr double SYNTHE_FADE_IN = 5;

    enum class State { None, Playing, Paused };

    WaveFormUI(double width, double height, int waveIndex);
    ~WaveFormUI() override;

    void setWaveForm(std::shared_ptr<WaveFormVO> waveForm, std::shared_ptr<DocumentSectionVO> section);
    void play(int partIndex, const WaveFormPartVO* otherPlaying = nullptr);
    void playRandom(const WaveFormPartVO* otherPlaying) { play(-1, otherPlaying); }
    void pause();
    void resume(const WaveFormPartVO* otherPlaying = nullptr);
    void resumeDrawing();
    void pauseDrawing();
    void setBuffering(bool buffering) { m_buffering = buffering; }
    void setBlur(bool blurred);
    void onResize(int width, int height);
    void clear();
    bool mouseIsOverWaveform() const;
    // The synthe labels on this lane's canvases, oldest first.
    std::vector<SyntheRenderer*> labels() const;
    // What a click on one of this lane's labels does.
    void activate(const SyntheRenderer& label);
    void dispose();

    // The screen whose playing flag holds the lane paused; none in some tests.
    void setDocScreen(const IDocScreen* screen) { m_screen = screen; }
    void setCmdActionSgnl(CmdActionSgnl* signal) { m_cmdActionSgnl = signal; }

    // IWaveFormRenderer.
    std::shared_ptr<WaveFormVO> waveForm() const override { return m_waveForm; }
    WaveFormPartVO* currentPart() const override { return m_currentPart.get(); }

    // Seconds of the lane's clock, which runs only while drawing.
    double currentTime() const;
    // Where a moment of the lane's clock is drawn.
    double xOf(double clockTime) const;
    // Where a relative value at time `t` of `part` is drawn.
    double yOf(double relativeValue, const WaveFormPartVO& part, double t) const;
    // The same in any lane `laneHeight` high: the pan view's lanes share the scale.
    static double yInLane(double laneHeight, double relativeValue, const WaveFormPartVO& part, double t);
    // The sample before `point` in its waveform: across a part's start, the last sample
    // of the part before it; null at the first sample.
    static const WaveFormPointVO* sampleBefore(const WaveFormPointVO& point);

    bool active = false;
    const int waveIndex;
    State state() const { return m_state; }
    const std::shared_ptr<DocumentSectionVO>& section() const { return m_section; }
    const std::vector<WaveFormUISlice*>& slices() const { return m_slices; }
    Shape* pen() const { return m_pen; }
    double penX() const { return m_width - DELTA_RIGHT; }

private:
    bool drawsSamples() const;
    void requestState(State state);
    void enterPlaying();
    void enterPaused();
    void restartClock();
    void onFrame();
    void draw();
    void ensureSlice();
    void finishSlice();
    void placeSlices();
    void drawHistory();
    void drawConnection();
    void drawNewSamples();
    void drawPastSynthes();
    void handOutSynthes();
    SyntheRenderer* showSynthe(const std::shared_ptr<SyntheVO>& synthe, QPointF at, double scrolled = 0);
    // The boxes of the labels up, and the stage's box, in the lane's coordinates.
    std::vector<QRectF> labelBoxes() const;
    QRectF stageBox() const;
    void onSyntheClick(const std::shared_ptr<SyntheVO>& synthe);
    QPointF samplePoint(int index);
    QPointF historyPoint(const WaveFormPointVO& point) const;
    // Seconds of the part between two samples.
    double sampleStep() const;
    double sampleClockTime(int index) const;
    double sectionStartTime() const;
    double visibleDuration() const;

    double m_width;
    double m_height;
    const IDocScreen* m_screen = nullptr;
    CmdActionSgnl* m_cmdActionSgnl = nullptr;
    std::shared_ptr<WaveFormVO> m_waveForm;
    std::shared_ptr<DocumentSectionVO> m_section;
    std::shared_ptr<WaveFormPartVO> m_currentPart;
    int m_lastIndexPlayed = -1;
    std::vector<WaveFormUISlice*> m_slices;
    WaveFormUISlice* m_slice = nullptr;
    // Wall readings of the project clock that make the lane's own.
    std::optional<double> m_reference;
    std::optional<double> m_pauseStart;
    std::optional<double> m_partStart;
    int m_lastDrawnIndex = 0;
    double m_lastDrawnTime = 0;
    double m_lastDrawnY = 0;
    State m_state = State::None;
    bool m_buffering = true;
    bool m_blurred = false;
    Shape* m_pen;
    Signal<>::ListenerId m_frameListener = 0;
};
