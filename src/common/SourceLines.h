#pragma once

#include <QByteArray>
#include <cstddef>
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
    explicit SourceLines(QByteArray source) : m_source(std::move(source)) {}

    // 1-based line of `offset`; 0 when the offset is unknown (negative or past the end).
    int lineAt(std::ptrdiff_t offset) const;
    // The line where `node` starts in the text it was parsed from.
    int lineOf(const pugi::xml_node& node) const;

private:
    QByteArray m_source;
    mutable std::vector<std::ptrdiff_t> m_lineStarts;
};
