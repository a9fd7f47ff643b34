#pragma once

class DocumentSectionVO;

// When the two first-use tutorials of the waveforms come: the single-waveform one in
// the first section with one waveform (and no curtain) once its media has started,
// the double one in the first section with two once 2 seconds have played. Each
// comes at most once in the screen's life; a section left before its time does not
// use it up. Main thread.
class WaveFormTutorialTriggers {
public:
    static constexpr int NOT_YET = -1;
    static constexpr int NOW = 0;
    static constexpr int APPEARED = 1;
    // Seconds of the section's media before the double tutorial comes.
    static constexpr double DOUBLE_WAVEFORM_DELAY = 2;

    enum class Tutorial { None, SingleWaveform, DoubleWaveformStart };

    // Arms the triggers for the section now shown.
    void onSectionShown(const DocumentSectionVO& section);
    // Each frame, with the section's current time: the tutorial due now, if any (the
    // single one first when both are).
    Tutorial onFrame(double currentTime);
    // A tutorial that came but was never seen: it comes again in the next section it suits.
    void notSeen(Tutorial tutorial);

    int firstSingleWaveFormAppeared() const { return m_single; }
    int firstDoubleWaveFormAppeared() const { return m_double; }

private:
    int m_single = NOT_YET;
    int m_double = NOT_YET;
};
