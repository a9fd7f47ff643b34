#pragma once

#include <sys/types.h>

// The processor time a process has used so far, all its threads, user and system
// alike: what the kernel reports in /proc/PID/stat, in steps of one clock tick.
class ProcessorTime {
public:
    // Seconds; negative when the process cannot be read (it has ended, say).
    static double secondsOf(pid_t process);
};
