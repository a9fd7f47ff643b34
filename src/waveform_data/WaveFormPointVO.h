#pragma once

class WaveFormPartVO;

// One kept sample of a waveform part. Owned by its part (which keeps its address
// stable); `part`, `previous` and `next` are not owned.
class WaveFormPointVO {
public:
    WaveFormPointVO(WaveFormPartVO* part, int index, double value) : index(index), value(value), part(part) {}

    // Seconds from the part's start.
    double partTime() const;
    // Seconds in the media.
    double globalTime() const;
    // Signed, scaled value; 0 without a part.
    double relativeValue() const;
    // `next`, asking the part for one more random sample first when there is none.
    WaveFormPointVO* getNext();

    int index;
    double value;
    bool played = false;
    WaveFormPartVO* part;
    WaveFormPointVO* previous = nullptr;
    WaveFormPointVO* next = nullptr;
};
