/*
 * Collects problems from the checks and writes them as text lines or as JSON. add() drops repeats,
 * so checks may report the same thing freely, and the order of first reports is kept in both
 * outputs.
 */
#include "CheckProblems.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

// Both editions read the same cue-point and waveform files: what is wrong there is
// said once.
void CheckProblems::add(const QString& file, int line, const QString& message, Severity severity) {
    // Severity is not compared: a problem first added as a warning stays a warning if the same
    // file, line and message come again as an error.
    const bool known = std::any_of(m_problems.begin(), m_problems.end(), [&](const Problem& problem) {
        return problem.where.file == file && problem.where.line == line && problem.where.message == message;
    });
    if (!known)
        m_problems.push_back({{file, line, message}, severity});
}

void CheckProblems::addRead(const std::vector<ReadProblemVO>& problems) {
    for (const ReadProblemVO& problem : problems)
        add(problem.file, problem.line, problem.message);
}

QString CheckProblems::seconds(double value) {
    return QString::number(value, 'f', 2) + " s";
}

bool CheckProblems::hasErrors() const {
    return std::any_of(m_problems.begin(), m_problems.end(),
                       [](const Problem& problem) { return problem.severity == Severity::Error; });
}

void CheckProblems::writeLines(std::FILE* output) const {
    for (const Problem& problem : m_problems) {
        // Works on a copy, so the prefix stays out of the stored message and out of the JSON,
        // which has its own severity field.
        ReadProblemVO said = problem.where;
        if (problem.severity == Severity::Warning)
            said.message.prepend("warning: ");
        std::fprintf(output, "%s\n", said.describe().toUtf8().constData());
    }
}

void CheckProblems::writeJson(std::FILE* output) const {
    QJsonArray list;
    for (const Problem& problem : m_problems) {
        list.append(
            QJsonObject{{"file", problem.where.file},
                        {"line", problem.where.line > 0 ? QJsonValue(problem.where.line) : QJsonValue()},
                        {"message", problem.where.message},
                        {"severity", problem.severity == Severity::Error ? "error" : "warning"}});
    }
    std::fputs(QJsonDocument(QJsonObject{{"problems", list}}).toJson().constData(), output);
}
