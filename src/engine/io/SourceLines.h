#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace pugi {
class xml_node;
}

// Line numbers in a file's text, for problems that name file and line. The line
// starts are found once, on the first question, so that a reader reporting many
// problems in a large file stays linear in its size. Keeps its own reference to the
// text (Qt shares the bytes). Not thread-safe.
class SourceLines {
public:
    // Something wrong at a line of the text, which its reader says with the file's name.
    struct Problem {
        int line = 0;
        QString message;
        bool operator==(const Problem&) const = default;
        // "file:line: message", as compilers say it (the line left out when unknown).
        QString describeIn(const QString& file) const {
            return file + (line > 0 ? ":" + QString::number(line) : QString()) + ": " + message;
        }
    };

    explicit SourceLines(QByteArray source) : m_source(std::move(source)) {}

    // 1-based line of `offset`; 0 when the offset is unknown (negative or past the end).
    int lineAt(std::ptrdiff_t offset) const;
    // The line where `node` starts in the text it was parsed from.
    int lineOf(const pugi::xml_node& node) const;

    // For a text read as UTF-8, the first byte that is not part of UTF-8, at its line
    // ("the byte 0xE9 is not UTF-8"), for its reader to say once for the file with what
    // becomes of such bytes. None when the whole text is UTF-8.
    std::optional<Problem> invalidUtf8() const;

private:
    QByteArray m_source;
    mutable std::vector<std::ptrdiff_t> m_lineStarts;
};
