#pragma once

#include "waveform_data/AxisPointVO.h"
#include "waveform_data/SyntheVO.h"
#include "waveform_data/WaveFormCut.h"
#include "waveform_data/WaveFormPointVO.h"

#include <QString>
#include <deque>
#include <memory>
#include <vector>

class WaveFormVO;

// One stretch of a waveform between two cue points: its samples, synthes and axis
// points. Owns its samples and axis points; `waveForm`, `previous`, `next` and
// `original` are not owned. Main thread.
//
// Reading an existing sample (getPoint, WaveFormPointVO::getNext) is constant-time and
// allocates nothing; past the data the curve goes on at random and never fails.
class WaveFormPartVO {
public:
    static constexpr double FACTOR = 0.4;
    static constexpr double EVEN_MULTIPLYER = 1;
    static constexpr double ODD_MULTIPLYER = -1;
    static constexpr double SYNTHE_DURATION = 8;
    static constexpr double INITIAL_MAX_VALUE = 25;
    static constexpr int INITIAL_FPS = 25;

    using SyntheList = std::vector<std::shared_ptr<SyntheVO>>;
    using AxisPointList = std::vector<std::shared_ptr<AxisPointVO>>;

    WaveFormPartVO(const QString& start, const QString& end, SyntheList synthes = {},
                   SyntheList videoSynthes = {}, AxisPointList axisPoints = {});
    // A random part hands its synthes back to the part it was made from.
    virtual ~WaveFormPartVO();
    WaveFormPartVO(const WaveFormPartVO&) = delete;
    WaveFormPartVO& operator=(const WaveFormPartVO&) = delete;

    // A part of random values holding `source`'s synthes (re-pointed to it) and copies
    // of its axis points; a bare random part without a source.
    static std::shared_ptr<WaveFormPartVO> createRandomFrom(WaveFormPartVO* source);

    void addPointWithValue(int index, double value);
    // Samples cut for this part elsewhere: taken as they are (no sample is copied or
    // moved) when the part has none yet, else appended one by one as above.
    void addPoints(WaveFormCut::PartSamples samples);
    // Drops every sample, as before the first was added.
    void clearPoints();
    virtual double getPoint(int index);
    // One random sample at the end of the chain (around its last sample), which
    // becomes lastPoint.
    void appendNewPoint();
    double getRelativeValue(double value, int index) const;
    double getCenter(double t) const;
    double getAmplitude(double t) const;
    // The synthes due by `t` and not yet handed out, marked displayed; empty when none.
    SyntheList getNewSynthes(double t);
    void resetSynthes();
    std::shared_ptr<SyntheVO> getVideoSynthe(double t, bool force) const;

    QString start;
    QString end;
    double startTime = 0;
    double endTime = 0;
    // Stable addresses: samples are only ever appended.
    std::deque<WaveFormPointVO> points;
    WaveFormPointVO* firstPoint = nullptr;
    WaveFormPointVO* lastPoint = nullptr;
    double maxValue = INITIAL_MAX_VALUE;
    int fps = INITIAL_FPS;
    SyntheList synthes;
    SyntheList videoSynthes;
    AxisPointList axisPoints;
    WaveFormPartVO* previous = nullptr;
    WaveFormPartVO* next = nullptr;
    bool played = false;
    bool isRandom = false;
    WaveFormPartVO* original = nullptr;
    WaveFormVO* waveForm = nullptr;

private:
    double randomValueAround(const WaveFormPointVO* reference) const;
    WaveFormPointVO& appendAfter(WaveFormPointVO* reference);
    const AxisPointVO* governingAxisPoint(double t) const;

    WaveFormPointVO* m_cursor = nullptr;
    int m_lastSyntheIndex = -1;
};
