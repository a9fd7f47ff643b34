#pragma once

// Shared by the benchmarks that report the spread of their measures; header only, as
// SectionPosition.h is.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

// The spread of a list of measures in milliseconds; every figure is 0 for no measure.
struct Distribution {
    explicit Distribution(std::vector<double> values) : sorted(std::move(values)), count(sorted.size()) {
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty())
            return;
        const size_t n = sorted.size();
        min = sorted.front();
        max = sorted.back();
        median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        p90 = percentile(0.9);
    }

    // Nearest rank: the measure at or below which a share q of the measures lie.
    double percentile(double q) const {
        if (sorted.empty())
            return 0;
        const size_t rank = size_t(std::ceil(q * double(sorted.size())));
        return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
    }

    // "NAME ms (n=N): min A median B p90 C max D" on standard output.
    void print(const char* name) const {
        std::printf("%s ms (n=%zu): min %.2f median %.2f p90 %.2f max %.2f\n", name, count, min, median, p90,
                    max);
    }

    std::vector<double> sorted;
    size_t count = 0;
    double min = 0, median = 0, p90 = 0, max = 0;
};
