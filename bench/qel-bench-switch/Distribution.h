#pragma once

#include <cstddef>
#include <vector>

// The spread of a list of measures in milliseconds.
struct Distribution {
    explicit Distribution(std::vector<double> values);

    // "NAME ms (n=N): min A median B p90 C max D" on standard output.
    void print(const char* name) const;

    size_t count = 0;
    double min = 0, median = 0, p90 = 0, max = 0;
};
