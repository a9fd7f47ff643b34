#pragma once

#include "engine/display/Sprite.h"

class SyntheRenderer;
class WaveFormPartVO;

// The captions of the film (names, places, dates) in a white box at the bottom right,
// above the footer, while the film is uncovered: each display frame the screen hands
// in the waveform part playing and the media time; the part says which caption runs.
// A caption stays its duration (8 seconds without one) from when it came up. Owns its
// caption. Main thread only.
class VideoSyntheUI : public Sprite {
    Q_OBJECT
public:
    // Pixels above the bottom of the stage, at the reference size.
    static constexpr double BOTTOM_MARGIN = 120;

    VideoSyntheUI(double stageWidth, double stageHeight);

    void onResize(double width, double height);
    void update(WaveFormPartVO* part, double mediaTime);
    void show();
    void hide();
    void clear();

    SyntheRenderer* caption() const { return m_caption; }

private:
    void place();
    void removeCaption();

    double m_stageWidth;
    double m_stageHeight;
    bool m_force = false;
    SyntheRenderer* m_caption = nullptr;
};
