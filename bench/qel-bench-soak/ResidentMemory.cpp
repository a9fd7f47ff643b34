/*
 * Reads a process's status text once and takes both figures from that same text, giving none if
 * either is missing.
 */
#include "ResidentMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace {
// A line "Name:   1234 kB" of the status file; negative when it has none.
double mebibytesOf(const QByteArray& status, const QByteArray& name) {
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(name + ':')) {
            // "VmRSS:   2048 kB" leaves the fields "2048" and "kB", which gives 2 MiB.
            const QList<QByteArray> fields = line.mid(name.size() + 1).simplified().split(' ');
            return fields.size() == 2 && fields[1] == "kB" ? fields[0].toDouble() / 1024 : -1;
        }
    return -1;
}
} // namespace

std::optional<ResidentMemory> ResidentMemory::of(pid_t process) {
    QFile file(QString("/proc/%1/status").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray status = file.readAll();
    const ResidentMemory memory{mebibytesOf(status, "VmRSS"), mebibytesOf(status, "VmHWM")};
    // A process that has ended but is not yet reaped still has a status file, without these lines.
    if (memory.currentMiB < 0 || memory.peakMiB < 0)
        return std::nullopt;
    return memory;
}
