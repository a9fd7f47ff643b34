#pragma once

#include "common/ActionSgnlVO.h"
#include "engine/signal.h"
#include "waveform/PanAsset.h"
#include "waveform/SyntheRenderer.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class PanWaveFormUI;

// The pan view's page of a section with waveforms (or with active navigation): the
// section's two lanes as during playback, drawn around a pan time from the waveform
// data, with the section's synthes as labels. A drag over it first scrolls the curves
// through the section's time while the page holds at the left edge of the screen; only
// when they reach the section's start or end does the page itself slide on.
//
// The page has no hand cursor (its labels have). It takes no click itself: the pan view
// asks it what a click at the pointer, or Enter on the label in focus, does once the
// view has closed, and the answer holds none of the page, which is gone by then.
// Owns its lanes; the section records and the action signal outlive it. Main thread only.
class WaveFormPanAsset : public PanAsset {
    Q_OBJECT
public:
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;

    // Pixels between the stage's edges and the lanes.
    static constexpr double PADDING = 50;

    // `time`: the section's time (seconds since its start cue point) at the curves' right
    // end. `deltaX`, the step that opened the pan view, does not move the page.
    WaveFormPanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight,
                     double time, double deltaX, CmdActionSgnl& cmdActionSgnl);

    void onResize(double width, double height) override;
    // Holds the page at the left edge while its curves can scroll; a step that would
    // carry the page across the edge stops it there and the rest of the step is dropped.
    void pan(double deltaX) override;
    // Only over a synthe label.
    bool canClickUnderMouse() const override;
    // "syntheClicked" for the label under the pointer (while connected when it runs);
    // empty off the labels.
    std::function<void()> clickUnderMouse() override;
    // The focus goes through the labels on screen from left to right.
    bool focusNextLabel() override;
    std::function<void()> activateFocusedLabel() override;
    void clearFocus() override;

    // 0 the upper lane, 1 the lower.
    PanWaveFormUI* lane(int index) const { return m_lanes[size_t(index)]; }
    // Media time of the section's start cue point in its films' waveform.
    double sectionStart() const { return m_sectionStart; }
    SyntheRenderer* focusedLabel() const { return m_focused; }

private:
    static double sectionStartOf(const DocumentSectionVO& section);
    void fillLanes();
    void layOut();
    void drawLanes();
    bool bringToLeftEdge(double deltaX);
    void scrollOrSlide(double deltaX);
    void updatePanTime();
    SyntheRenderer* labelUnderPointer() const;
    PanWaveFormUI* laneOf(const SyntheRenderer& label) const;
    std::function<void()> clickOf(const SyntheRenderer* label) const;
    std::vector<SyntheRenderer*> labelsOnScreen() const;

    double m_sectionStart;
    bool m_singleWaveForm = false;
    std::array<PanWaveFormUI*, 2> m_lanes;
    // A label leaves with its synthe as the curves scroll: the focus then forgets it.
    QPointer<SyntheRenderer> m_focused;
};
