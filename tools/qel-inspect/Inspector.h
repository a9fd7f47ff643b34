#pragma once

#include "common/ReadProblemVO.h"
#include "content/ContentParser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <vector>

class JsonWriter;

// How the player reads one data file, as JSON, for the people who write the
// documentary. Each command keeps what it read and the problems found, then writes
// them as its answer; the answer always carries "problems". A file that cannot be read
// at all makes the command fail (the tool then exits non-zero) after its problems have
// been listed.
class Inspector {
public:
    static constexpr int READ = 0;
    static constexpr int UNREADABLE = 1;
    static constexpr int USAGE = 2;

    // Runs the command in `arguments` (without the program name); returns the exit
    // status: USAGE, with nothing to write, for a command line not understood.
    int run(const QStringList& arguments);
    // Writes the answer of the command run. A content file's chapters are laid out one
    // section at a time as they are written: their JSON is far larger than the records.
    void write(JsonWriter& output) const;

private:
    bool options(const QStringList& arguments);
    bool content(const QStringList& arguments);
    bool cuePoints(const QStringList& arguments);
    bool waveForm(const QStringList& arguments);
    bool nextPart(const QStringList& arguments);
    bool subtitles(const QStringList& arguments);
    bool analytics(const QStringList& arguments);

    bool readFile(const QString& path, QByteArray& bytes);
    void problem(const QString& file, int line, const QString& message);
    void prepareDocumentary(const QString& contentPath, bool mobile);

    QJsonObject m_answer;
    std::optional<ContentParser::ChapterList> m_chapters;
    std::vector<ReadProblemVO> m_problems;
};
