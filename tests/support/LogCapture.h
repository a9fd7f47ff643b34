#pragma once

#include <QString>
#include <QStringList>

// Records the "qel" log lines written while it lives (turning the category on),
// so a test can assert that a quoted line was written, and in which order.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    bool contains(const QString& line) const { return m_lines.contains(line); }
    // Index of the first line equal to `line` at or after `from`, or -1.
    int indexOf(const QString& line, int from = 0) const { return m_lines.indexOf(line, from); }
    // True when every line appears, in this order (other lines may come between).
    bool containsInOrder(const QStringList& expected) const;
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};
