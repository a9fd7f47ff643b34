#pragma once

#include <QString>

// One thing wrong in a data file, for the people who write the documentary:
// which file, the line where known (0 when not), and what.
struct ReadProblemVO {
    QString file;
    int line = 0;
    QString message;

    // "file:line: message", as compilers say it (the line left out when unknown).
    QString describe() const {
        return file + (line > 0 ? ":" + QString::number(line) : QString()) + ": " + message;
    }
};
