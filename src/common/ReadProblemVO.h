#pragma once

#include "engine/io/SourceLines.h"

#include <QString>
#include <optional>
#include <vector>

// One thing wrong in a data file, for the people who write the documentary:
// which file, the line where known (0 when not), and what.
struct ReadProblemVO {
    QString file;
    int line = 0;
    QString message;

    // "file:line: message", as compilers say it (the line left out when unknown).
    QString describe() const { return SourceLines::Problem{line, message}.describeIn(file); }

    // What a reader says of invalid UTF-8 in the text of `file`, once for the file, when its
    // parser read it as UTF-8 (`readAsUtf8`; one that decodes another encoding leaves no
    // such bytes): the text reads on, each such byte as U+FFFD.
    static std::optional<ReadProblemVO> ofInvalidUtf8(const QString& file, const SourceLines& lines,
                                                      bool readAsUtf8) {
        const auto invalid = readAsUtf8 ? lines.invalidUtf8() : std::nullopt;
        if (!invalid)
            return std::nullopt;
        return ReadProblemVO{file, invalid->line,
                             invalid->message +
                                 ": it and every other such byte of the file read as \"\uFFFD\""};
    }
    // The same, added to `problems` when a reader collects them.
    static void addInvalidUtf8(std::vector<ReadProblemVO>* problems, const QString& file,
                               const SourceLines& lines, bool readAsUtf8) {
        if (!problems)
            return;
        if (auto invalid = ofInvalidUtf8(file, lines, readAsUtf8))
            problems->push_back(std::move(*invalid));
    }
};
