#include "FileCanary.h"

#include <QFile>
#include <sys/inotify.h>
#include <unistd.h>

FileCanary::FileCanary(const QStringList& names) {
    for (const QString& name : names) {
        QFile file(m_folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("canary");
    }
    // Watched once written: the test's own writes are not the ones looked for.
    m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(m_watch, QFile::encodeName(m_folder.path()).constData(), IN_OPEN | IN_ACCESS);
}

FileCanary::~FileCanary() {
    if (m_watch >= 0)
        close(m_watch);
}

QStringList FileCanary::touched() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(m_watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // An event of the folder itself (a listing) has no name.
            if (event->len > 0 && !m_touched.contains(QFile::decodeName(event->name)))
                m_touched << QFile::decodeName(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return m_touched;
}
