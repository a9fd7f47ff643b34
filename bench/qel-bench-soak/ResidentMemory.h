#pragma once

#include <optional>
#include <sys/types.h>

// What the kernel says of a process's memory in /proc/PID/status: its resident set now
// (VmRSS) and the most it has held since it started (VmHWM), in MiB.
struct ResidentMemory {
    double currentMiB = 0;
    double peakMiB = 0;

    // None when the process cannot be read (it has ended, say).
    static std::optional<ResidentMemory> of(pid_t process);
};
