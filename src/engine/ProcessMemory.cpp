#include "engine/ProcessMemory.h"

#include "engine/SanitizerBuild.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__) && !defined(QEL_ADDRESS_SANITIZER)
#include <malloc.h>

void ProcessMemory::keepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
}

void ProcessMemory::returnFreedMemory() {
    malloc_trim(0);
}
#else
void ProcessMemory::keepLargeBlocksApart() {}
void ProcessMemory::returnFreedMemory() {}
#endif
