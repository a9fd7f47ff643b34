#pragma once

#include "common/ActionSgnlVO.h"
#include "engine/display/Sprite.h"
#include "engine/signal.h"

#include <QRgb>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class DocumentSectionVO;
class PanCurveStretch;
class SyntheRenderer;
class SyntheVO;
class WaveFormPointVO;
class WaveFormVO;

// One lane of the pan view's waveform page: the last visible duration of a waveform up
// to a media time (`time`), drawn straight from the samples, dark where they were heard
// and light where not, on the scale of the playing lanes, with the synthes of that
// stretch as labels in the pan style. Panning moves `time` through the window of the
// section shown (its start cue point to its pan duration later) and redraws the lane,
// by stretches (PanCurveStretch): only those whose samples changed are drawn again.
//
// The lane reads the samples without marking any as heard, so that playback finds the
// waveform as it left it; past the end of the data it continues the curve at random up
// to the window's end, and those samples stay in the waveform's last part. A label
// takes no click itself: the page says what a click on it does (clickOf).
//
// Whatever the scale and the samples, a drawing walks at most MAX_SAMPLES_WALKED
// samples, draws at most one sample per half pixel across the lane, and keeps its
// points within the lane's reach (WaveFormUISlice::reachOf). Owns its curves and
// labels; the records and the action signal outlive it. Main thread only.
class PanWaveFormUI : public Sprite {
    Q_OBJECT
public:
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;

    static constexpr QRgb PLAYED_COLOR = 0x333333;
    static constexpr QRgb NON_PLAYED_COLOR = 0xB0B0B0;
    static constexpr double LINE_THICKNESS = 1;
    static constexpr double DELTA_RIGHT = 100;
    static constexpr double ALPHA = 0.7;
    // A synthe keeps its label this many seconds after it has left the curve's left end.
    static constexpr double SYNTHE_LEAD = 20;
    // The samples a drawing walks from the window's start towards `time`, and so the
    // longest window it reaches through: over an hour of every frame at 25 a second.
    static constexpr int MAX_SAMPLES_WALKED = 100000;
    // Samples closer together than this many pixels are drawn as one.
    static constexpr double SAMPLE_SPACING = 0.5;

    // `time`: the media time at the curve's right end.
    PanWaveFormUI(double width, double height, double time, CmdActionSgnl& cmdActionSgnl, int waveIndex);
    ~PanWaveFormUI() override;

    // Takes the waveform (an empty one for a lane without) and the section shown; once the
    // waveform's cue points are read, the window runs from the section's start cue point
    // for its pan duration. Without them the lane has no window.
    void setWaveForm(std::shared_ptr<WaveFormVO> waveForm,
                     std::shared_ptr<DocumentSectionVO> section = nullptr);
    void onResize(double width, double height);
    // Whether a pan by `deltaX` pixels would move the curve: later (deltaX < 0) while a
    // sample follows the right end within the window, earlier while one precedes the
    // left end within it.
    bool canPan(double deltaX) const;
    // Moves `time` as the strip moves by deltaX pixels, then draws.
    void pan(double deltaX);
    // Draws the curve that ends at `time` and brings the labels up to it.
    void draw();

    // What a click on `label`, one of this lane's, does: "syntheClicked" for its synthe
    // and the section, while connected at the moment it runs. It holds neither the lane
    // nor the label, which may be gone by then.
    std::function<void()> clickOf(const SyntheRenderer& label) const;

    double time() const { return m_time; }
    // The window: from the section's start cue point to `sectionEndTime` (0 and 0 without
    // a window, until the page sets the end that both its lanes share).
    double windowStart() const { return m_windowStart; }
    double sectionEndTime() const { return m_sectionEndTime; }
    void setSectionEndTime(double time) { m_sectionEndTime = time; }
    const std::shared_ptr<WaveFormVO>& waveForm() const { return m_waveForm; }
    // The ends of the curve drawn last; null before a first drawing.
    const WaveFormPointVO* leftSample() const { return m_left; }
    const WaveFormPointVO* rightSample() const { return m_right; }
    const std::vector<SyntheRenderer*>& labels() const { return m_labels; }
    // Where a media time lies on the lane, from the curve's right end.
    double xOf(double mediaTime) const;

    const int waveIndex;

private:
    void findLeftSample();
    void findRightSample();
    WaveFormPointVO* following(WaveFormPointVO* sample) const;
    WaveFormPointVO* followingOrRandom(WaveFormPointVO* sample) const;
    bool inWindow(const WaveFormPointVO* sample) const;
    struct StretchPaths;
    void drawCurve();
    void showStretches(const std::map<long, StretchPaths>& paths);
    void checkForSynthes();
    std::vector<std::shared_ptr<SyntheVO>> wantedSynthes();
    void removeLabelsNotIn(const std::vector<std::shared_ptr<SyntheVO>>& wanted);
    void addLabelsFor(const std::vector<std::shared_ptr<SyntheVO>>& wanted);
    double visibleDuration() const;

    double m_width;
    double m_height;
    double m_time;
    CmdActionSgnl& m_cmdActionSgnl;
    std::shared_ptr<WaveFormVO> m_waveForm;
    std::shared_ptr<DocumentSectionVO> m_section;
    double m_windowStart = 0;
    double m_sectionEndTime = 0;
    WaveFormPointVO* m_left = nullptr;
    WaveFormPointVO* m_right = nullptr;
    // The curve drawn, by stretch from the media's start (PanCurveStretch::SECONDS each).
    std::map<long, std::unique_ptr<PanCurveStretch>> m_stretches;
    Sprite* m_labelLayer;
    std::vector<SyntheRenderer*> m_labels;
};
