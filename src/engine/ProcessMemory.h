#pragma once

// How the process gives memory back to the system, with glibc's allocator (elsewhere, or
// under AddressSanitizer, which brings an allocator of its own, both do nothing; see
// SanitizerBuild.h).
//
// The libmpv cores of a section decode on threads of their own, which allocate from
// heaps of their own, and glibc keeps what is freed there for later use by the same
// heaps. Worse, it raises the size from which a block gets a mapping of its own to the
// largest block freed so far (up to 32 MiB), so that the films' decoded pictures and
// packets and the stage's pictures, blocks of a few hundred KiB to a few MiB, come from
// those heaps too: the memory of cores long closed, one or two a section, stays with the
// process.
class ProcessMemory {
public:
    // Every block of LARGE_BLOCK_BYTES or more gets a mapping of its own, handed back to
    // the system when freed. Called first thing in main, before any thread allocates.
    static void keepLargeBlocksApart();
    // Hands the free space of every heap back to the system: once a core is gone, its
    // heaps hold little else. Any thread; it takes each heap's lock in turn.
    static void returnFreedMemory();

    // The allocator's own first threshold.
    static constexpr int LARGE_BLOCK_BYTES = 128 * 1024;
};
