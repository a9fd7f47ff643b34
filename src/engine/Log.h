#pragma once

#include <QLoggingCategory>
#include <QString>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(qelLogCategory)

// The developer log: every debug line of the system goes to the "qel" logging
// category, word for word; the problems of a documentary's files go there too, at a
// level written at every run. Nothing behaves differently on what is logged.
class Log {
public:
    // Lines kept instead of written, with their levels, in the order they came.
    using Lines = std::vector<std::pair<QtMsgType, QString>>;

    // While one lives, whatever its thread writes goes into `into` instead, so that work
    // done on a worker gives its lines to the main thread, which writes them where they
    // belong among its own. A nested one holds until it goes, then the outer one again.
    class Holding {
    public:
        explicit Holding(Lines& into);
        ~Holding();
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        Lines* m_outer;
    };

    // Writes lines kept by a Holding, in their order, as each would have been written.
    static void write(const Lines& lines);

    static void debug(const QString& line);
    // A debug line that says when something happened: "WHAT at T s of the monotonic
    // clock", the clock of --frame-times, comparable between processes, so that a
    // benchmark that starts the player reads how long it took. The clock is read only
    // when the developer log is on.
    static void moment(const QString& what);
    // A fault of the documentary's files or media that its maker must see (a line
    // beginning with "Error: ", a reader's "file:line: message"): written at every run,
    // not only with the developer log, as a media player prints its errors by default.
    static void problem(const QString& line);
    // A fault of the program itself (not of a data file), always written: tests fail on
    // a warning they did not expect.
    static void warning(const QString& line);
    // Turns the category's debug output on or off (the --verbose switch).
    static void setVerbose(bool verbose);
};
