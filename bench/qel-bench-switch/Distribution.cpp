#include "Distribution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

Distribution::Distribution(std::vector<double> values) : count(values.size()) {
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    min = values.front();
    max = values.back();
    median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // Nearest rank: the value at or below which nine tenths of the measures lie.
    p90 = values[std::clamp<size_t>(size_t(std::ceil(0.9 * double(n))), 1, n) - 1];
}

void Distribution::print(const char* name) const {
    std::printf("%s ms (n=%zu): min %.2f median %.2f p90 %.2f max %.2f\n", name, count, min, median, p90,
                max);
}
