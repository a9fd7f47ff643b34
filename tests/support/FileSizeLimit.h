#pragma once

#include <QString>
#include <sys/resource.h>

// While it lives, no file of the process grows past `bytes`: a write that would is cut
// there, and the next one fails with "File too large" (EFBIG), as a full disk cuts
// and fails a write. The signal the kernel sends with that failure is ignored while
// the limit holds. For the write of one short call; the whole process is limited.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Why a write past the limit fails, as Qt says it.
    static QString reason();

private:
    rlimit m_before{};
    void (*m_handlerBefore)(int) = nullptr;
};
