#pragma once

// Shared by the benchmarks that measure a process's processor time. Header only: bench/
// builds one executable from each folder that holds sources, and this folder holds none.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <sys/types.h>
#include <unistd.h>

// The processor time a process has used so far, all its threads, user and system
// alike: what the kernel reports in /proc/PID/stat, in steps of one clock tick.
class ProcessorTime {
public:
    // Seconds; negative when the process cannot be read (it has ended, say).
    static double secondsOf(pid_t process) {
        QFile stat(QString("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() <= SYSTEM_TIME_FIELD)
            return -1;
        const double ticks = fields[USER_TIME_FIELD].toDouble() + fields[SYSTEM_TIME_FIELD].toDouble();
        return ticks / double(sysconf(_SC_CLK_TCK));
    }

private:
    // Fields of /proc/PID/stat after the command name, which ends at the last ')' and
    // may hold spaces: state is the first, user and system time the 12th and 13th.
    static constexpr int USER_TIME_FIELD = 11;
    static constexpr int SYSTEM_TIME_FIELD = 12;
};
