#include "ProcessorTime.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <unistd.h>

namespace {
// Fields of /proc/PID/stat after the command name, which ends at the last ')' and
// may hold spaces: state is the first, user and system time the 12th and 13th.
constexpr int USER_TIME_FIELD = 11;
constexpr int SYSTEM_TIME_FIELD = 12;
} // namespace

double ProcessorTime::secondsOf(pid_t process) {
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
