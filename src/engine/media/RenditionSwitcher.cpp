/*
 * Decides by walking m_byRate, where a rank is a place in that sorted list and an index a place in
 * m_renditions. reset() loads the list, start() picks the first index, and stalled() and update()
 * then move one rank at a time, each restarting the steady period. The throughput is shared by all
 * instances: measurements only raise it, and a stall can lower it.
 */
#include "engine/media/RenditionSwitcher.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace {
double s_throughputKbps = 0;
}

void RenditionSwitcher::recordThroughput(double kbps) {
    s_throughputKbps = std::max(s_throughputKbps, kbps);
}

double RenditionSwitcher::measuredThroughput() {
    return s_throughputKbps;
}

void RenditionSwitcher::resetMeasurements() {
    s_throughputKbps = 0;
}

void RenditionSwitcher::reset(const std::vector<MediaRendition>& renditions) {
    m_renditions = renditions;
    m_byRate.resize(renditions.size());
    std::iota(m_byRate.begin(), m_byRate.end(), 0);
    // Stable, so renditions of equal bit rate keep their list order.
    std::stable_sort(m_byRate.begin(), m_byRate.end(),
                     [&](int a, int b) { return renditions[a].bitrate < renditions[b].bitrate; });
    m_current = NO_SWITCH;
}

int RenditionSwitcher::start(double now) {
    m_steadySince = now;
    if (m_byRate.empty())
        return m_current = NO_SWITCH;
    m_current = m_byRate.front();
    // Rates ascend, so the last fit is the highest: 2000 kbps measured allows 1600, which picks
    // 1200 out of 500, 1200 and 2500.
    for (int index : m_byRate)
        if (fits(index))
            m_current = index;
    return m_current;
}

int RenditionSwitcher::stalled(double now) {
    m_steadySince = now;
    const int rank = rankOf(m_current);
    // Rank 0 is already the lowest, and -1 means the current index is not ranked.
    if (rank <= 0)
        return NO_SWITCH;
    // After a stall at 1200 the limit is at most 960, so update() cannot climb back to 1200 until
    // a measurement of at least 1500 arrives.
    s_throughputKbps = std::min(s_throughputKbps, double(m_renditions[m_current].bitrate));
    return m_current = indexAtRank(rank - 1);
}

int RenditionSwitcher::update(double now, bool steady) {
    if (!steady || m_current == NO_SWITCH) {
        m_steadySince = now;
        return NO_SWITCH;
    }
    if (now - m_steadySince < STEADY_SECONDS)
        return NO_SWITCH;
    // Restarted even when no step follows, so the next try is another STEADY_SECONDS away.
    m_steadySince = now;
    const int rank = rankOf(m_current);
    if (rank + 1 >= int(m_byRate.size()) || !fits(indexAtRank(rank + 1)))
        return NO_SWITCH;
    return m_current = indexAtRank(rank + 1);
}

void RenditionSwitcher::keep(int index, double now) {
    m_current = index;
    m_steadySince = now;
}

int RenditionSwitcher::withdraw(const std::vector<int>& indexes) {
    std::vector<int> left;
    std::copy_if(m_byRate.begin(), m_byRate.end(), std::back_inserter(left), [&](int index) {
        return std::find(indexes.begin(), indexes.end(), index) == indexes.end();
    });
    if (left.empty())
        return m_current;
    if (std::find(left.begin(), left.end(), m_current) == left.end() && m_current != NO_SWITCH) {
        const int rate = m_renditions[m_current].bitrate;
        const auto higher = std::find_if(left.begin(), left.end(),
                                         [&](int index) { return m_renditions[index].bitrate > rate; });
        // The entry before the first higher rate is the nearest one not above the old rate; if all
        // are lower, that is the last entry. Losing 1200 from 500, 1200 and 2500 gives 500.
        m_current = higher == left.begin() ? *higher : *(higher - 1);
    }
    m_byRate = left;
    return m_current;
}

int RenditionSwitcher::rankOf(int index) const {
    const auto it = std::find(m_byRate.begin(), m_byRate.end(), index);
    return it == m_byRate.end() ? -1 : int(it - m_byRate.begin());
}

int RenditionSwitcher::indexAtRank(int rank) const {
    return m_byRate[rank];
}

bool RenditionSwitcher::fits(int index) const {
    return m_renditions[index].bitrate <= HEADROOM * s_throughputKbps;
}
