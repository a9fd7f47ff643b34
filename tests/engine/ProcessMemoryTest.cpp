#include "engine/ProcessMemory.h"

#include "engine/SanitizerBuild.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#ifdef QEL_ADDRESS_SANITIZER
#define SKIP_UNDER_ADDRESS_SANITIZER() GTEST_SKIP() << "AddressSanitizer's allocator replaces glibc's"
#else
#define SKIP_UNDER_ADDRESS_SANITIZER()
#endif

namespace {
double residentMiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}
} // namespace

// Freeing a mapped block of 1 MiB raises glibc's threshold to 1 MiB: a block of half that
// size would then come from a heap, and stay there once freed.
TEST(ProcessMemory, ABlockOfHalfAMebibyteHasAMappingOfItsOwnEvenAfterALargerOneWasFreed) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    void* volatile larger = std::malloc(1 << 20);
    std::free(larger);
    ProcessMemory::keepLargeBlocksApart();
    const auto mappedBefore = mallinfo2().hblks;
    void* volatile block = std::malloc(512 * 1024);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(block);
}

// Small blocks freed below one still in use (the last one made, at the heap's top) stay
// resident until they are handed back.
TEST(ProcessMemory, FreeSpaceBelowABlockInUseGoesBackToTheSystem) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    constexpr int BLOCKS = 64 * 1024;
    constexpr int BLOCK_BYTES = 1024;
    std::vector<char*> blocks(BLOCKS);
    for (char*& block : blocks) {
        block = static_cast<char*>(std::malloc(BLOCK_BYTES));
        block[0] = block[BLOCK_BYTES - 1] = 1;
    }
    for (int i = 0; i + 1 < BLOCKS; ++i)
        std::free(blocks[i]);
    const double before = residentMiB();
    ProcessMemory::returnFreedMemory();
    EXPECT_LT(residentMiB(), before - 32) << "of the 64 MiB freed, " << before << " MiB before";
    std::free(blocks.back());
}
