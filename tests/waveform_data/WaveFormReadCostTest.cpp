// Drawing reads existing samples every frame: those reads must not allocate.
#include "waveform_data/WaveFormPartVO.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Replaces the allocator of the whole test program, so plain new is counted wherever it is used.
// Zero bytes become 1, since malloc(0) may return null, which would be taken for a failure.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must hand it to free.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {
TEST(WaveFormReadCostTest, ReadingExistingSamplesAllocatesNothing) {
    WaveFormPartVO part("a", "b");
    for (int i = 0; i < 5000; ++i)
        part.addPointWithValue(i, i % 17);
    const long before = g_allocations.load();
    double sum = 0;
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 5000; ++i)
            sum += part.getPoint(i);
        // Stops before lastPoint, because getNext on it would append a sample and allocate.
        for (WaveFormPointVO* point = part.firstPoint; point != part.lastPoint; point = point->getNext())
            sum += point->relativeValue();
        sum += part.getPoint(2500) + part.getPoint(10);
    }
    EXPECT_EQ(g_allocations.load(), before);
    EXPECT_NE(sum, 0);
    // The data ends at index 4999; this read proves that the counter does react.
    part.getPoint(6000);
    EXPECT_GT(g_allocations.load(), before) << "past the data new samples are made";
}
} // namespace
