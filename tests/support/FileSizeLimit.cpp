/*
 * Saves the process's limit and SIGXFSZ handler, then ignores the signal before lowering the soft
 * limit; the destructor lifts the limit first.
 */
#include "FileSizeLimit.h"

#include <cerrno>
#include <csignal>

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    getrlimit(RLIMIT_FSIZE, &m_before);
    m_handlerBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_before;
    limited.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_handlerBefore);
}

QString FileSizeLimit::reason() {
    return qt_error_string(EFBIG);
}
