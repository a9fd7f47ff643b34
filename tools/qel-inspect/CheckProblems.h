#pragma once

#include "common/ReadProblemVO.h"

#include <QString>
#include <cstdio>
#include <vector>

// The problems a documentary check found, in the order found. An error is what would
// make the player show less than the content asks for; a warning is what the player
// never notices but the people who write the documentary should (a file nothing names).
class CheckProblems {
public:
    enum class Severity { Error, Warning };

    void add(const QString& file, int line, const QString& message, Severity severity = Severity::Error);
    // What one of the player's readers listed: errors all.
    void addRead(const std::vector<ReadProblemVO>& problems);
    bool hasErrors() const;
    // A time as the messages write it: "12.50 s".
    static QString seconds(double value);

    // One "file:line: message" line each (the line left out when unknown), a warning's
    // message after "warning: " as compilers say it.
    void writeLines(std::FILE* output) const;
    // {"problems": [{"file", "line", "message", "severity"}...]}
    void writeJson(std::FILE* output) const;

private:
    struct Problem {
        ReadProblemVO where;
        Severity severity;
    };

    std::vector<Problem> m_problems;
};
