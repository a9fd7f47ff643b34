#pragma once

#include "engine/media/MediaRendition.h"

#include <vector>

// The dynamic-streaming rule shared by every media player: which bit-rate rendition
// of a video to play, from the measured input throughput and the playback's health.
//
// - Start on the highest rendition whose bit rate fits within HEADROOM of the best
//   throughput measured so far (by any player); the lowest one before anything was
//   measured, or when nothing fits.
// - After a stall (playback waiting for data), step down one rendition, and lower
//   the measured throughput to the stalled rendition's rate so that the next start
//   is not too ambitious either.
// - After STEADY_SECONDS of playback without a stall, step up one rendition if the
//   measured throughput allows it.
// Renditions are ranked by bit rate, whatever their list order; one withdrawn (not to
// be had) is left out of the ranks. The player keeps
// the position across a switch; this class only decides. Main thread only.
class RenditionSwitcher {
public:
    static constexpr double STEADY_SECONDS = 10;
    static constexpr double HEADROOM = 0.8;
    static constexpr int NO_SWITCH = -1;

    // The renditions of the source now played (empty for a progressive source).
    void reset(const std::vector<MediaRendition>& renditions);
    // The index (in list order) to start on.
    int start(double now);
    // The rendition to step down to after a stall, or NO_SWITCH.
    int stalled(double now);
    // Called as playback goes on; steady is false while it waits for data. The
    // rendition to step up to, or NO_SWITCH.
    int update(double now, bool steady);
    int current() const { return m_current; }
    // The rendition decided on could not be had: `index` plays on, as if steady from now.
    void keep(int index, double now);
    // The renditions `indexes` are not to be had for this source: none is chosen again.
    // The rendition to play then: the one current if it is still there, else the next
    // lower one left, else the next higher; the current one when none is left.
    int withdraw(const std::vector<int>& indexes);

    // Best input throughput measured, in kilobits per second (0: none yet).
    static void recordThroughput(double kbps);
    static double measuredThroughput();
    static void resetMeasurements();

private:
    int rankOf(int index) const;
    int indexAtRank(int rank) const;
    bool fits(int index) const;

    std::vector<int> m_byRate; // list indexes, lowest bit rate first
    std::vector<MediaRendition> m_renditions;
    int m_current = NO_SWITCH;
    double m_steadySince = 0;
};
