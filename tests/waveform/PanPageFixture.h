#pragma once

#include "LaneFixture.h"
#include "content/VideoVO.h"
#include "waveform/PanWaveFormUI.h"
#include "waveform/WaveFormPanAsset.h"
#include "waveform_data/CuePointVO.h"
#include "waveform_data/SyntheVO.h"

// Pan pages on the lanes' stage: waveforms of parts of PART_SECONDS lying end to end
// from media time 0, opening at cue points named after them (P0, P1, ...), and sections
// of films holding them that start at P1, SECTION_START seconds into the media.
class PanPageFixture : public LaneFixture {
protected:
    static constexpr double PART_SECONDS = 20;
    static constexpr double SECTION_START = PART_SECONDS;
    static constexpr double VISIBLE = 45;
    // The curve's right end, and the pixels a second takes on the lane.
    static constexpr double PEN_X = STAGE_W - PanWaveFormUI::DELTA_RIGHT;
    static constexpr double PIXELS_PER_SECOND = PEN_X / VISIBLE;

    // A waveform of `parts` parts whose cue points have been read.
    static std::shared_ptr<WaveFormVO> cuedWaveFormOf(int parts, double value = 10);
    // A section of `durationForPan` seconds from `startCuePoint`, of one film per waveform.
    static std::shared_ptr<DocumentSectionVO>
    sectionOf(const std::vector<std::shared_ptr<WaveFormVO>>& waveForms, double durationForPan,
              const QString& startCuePoint = "P1");
    // A synthe at that media time of the waveform (in the part holding it), at `position` on the curve.
    static std::shared_ptr<SyntheVO> addSynthe(WaveFormVO& waveForm, double mediaTime, double position = 0);
    // The page of `pageSection`, `time` seconds into it, at x on the stage.
    WaveFormPanAsset* pageOf(const std::shared_ptr<DocumentSectionVO>& pageSection, double time,
                             double x = 0);
    // A lane holding `waveForm` for `laneSection`, its right end at `mediaTime`, drawn.
    PanWaveFormUI* laneOf(const std::shared_ptr<WaveFormVO>& waveForm,
                          const std::shared_ptr<DocumentSectionVO>& laneSection, double mediaTime);
    // The pixel that media time takes on a lane whose right end is at `rightEnd`.
    static double xAt(double mediaTime, double rightEnd) {
        return PEN_X - (rightEnd - mediaTime) * PIXELS_PER_SECOND;
    }
    static int playedSamples(const WaveFormVO& waveForm);
    static int playedParts(const WaveFormVO& waveForm);
};
