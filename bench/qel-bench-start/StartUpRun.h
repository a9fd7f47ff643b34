#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One start of the player (bin/qel), headless, for a user of its own: a fresh home
// folder, so that no stored record or replacement file weighs on the start. Its
// developer log is read as it comes, and each moment it tells ("WHAT at T s of the
// monotonic clock", Log::moment) is timed from just before the process was started; the
// player is ended once every moment asked for has come.
class StartUpRun {
public:
    struct Result {
        QString failure; // what went wrong; empty when every moment came
        // Milliseconds from the launch to the first moment whose WHAT matches each
        // pattern, in the patterns' order.
        std::vector<double> milliseconds;
        // The WHAT of each of those moments.
        QStringList moments;
    };

    // `arguments` come after --verbose; `patterns` are regular expressions on WHAT.
    static Result run(const QString& binFolder, const QStringList& arguments, const QStringList& patterns);

private:
    // Time the player may take to tell every moment.
    static constexpr double ALLOWANCE_SECONDS = 20;
};
