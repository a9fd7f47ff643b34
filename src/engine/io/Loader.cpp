/*
 * Reads local files on pool threads and web addresses through one network manager, and hands each
 * outcome to its callback on the main thread. loadBytes is the plain path; loadOnWorker leaves a
 * file's bytes on the worker that read them, and loadImage goes that way through loadParsed so
 * that decoding happens there too. A shared count goes up when a load starts and down just before
 * its callback runs, and waitForAll turns the event loop until it reaches zero.
 */
#include "engine/io/Loader.h"

#include "engine/io/Paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

namespace {
// A plain int without a lock: workers must never touch it directly, only through work they queue
// with runOnMain.
int g_pending = 0;

struct DecodedPicture {
    QImage image;
    LoadResult result;
};

DecodedPicture decode(const LoadResult& result) {
    DecodedPicture decoded{{}, result};
    // Only the copy loses its bytes; `result` still holds them for the decoding below.
    decoded.result.data.clear();
    if (result.ok)
        decoded.image.loadFromData(result.data);
    // Bytes that arrived but form no image turn a good load into a failed one, while a load that
    // had already failed keeps its own error.
    if (result.ok && decoded.image.isNull()) {
        decoded.result.ok = false;
        decoded.result.error = "not a picture";
    }
    return decoded;
}

// May be called from either thread. The count drops before `done` runs, so a callback of the only
// load sees pending() at 0 and may start another.
void deliver(Loader::Completion done, LoadResult result) {
    Loader::runOnMain([done = std::move(done), result = std::move(result)] {
        Loader::endPending();
        done(result);
    });
}
} // namespace

LoadResult Loader::readNow(const QString& path, const QString& resolved) {
    LoadResult result;
    result.path = path;
    QFile file(resolved);
    if (file.open(QIODevice::ReadOnly)) {
        result.ok = true;
        result.data = file.readAll();
    } else {
        result.error = file.errorString();
    }
    return result;
}

void Loader::beginPending() {
    ++g_pending;
}
void Loader::endPending() {
    --g_pending;
}
int Loader::pending() {
    return g_pending;
}

void Loader::runOnWorker(std::function<void()> work) {
    QThreadPool::globalInstance()->start(std::move(work));
}

void Loader::runOnMain(std::function<void()> work) {
    // Queued even when the caller is already on the main thread, which is why the empty-path
    // failure in loadBytes also arrives after the call has returned.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

QNetworkAccessManager& Loader::network() {
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void Loader::loadBytes(const QString& pathOrUrl, Completion done) {
    beginPending();
    LoadResult result;
    result.path = pathOrUrl;
    // Resolving an empty path would give the install directory itself, so it fails here first.
    if (pathOrUrl.isEmpty()) {
        result.error = "empty path";
        deliver(std::move(done), std::move(result));
        return;
    }
    // Resolved before any worker starts, because Paths keeps the install directory in an unguarded
    // global.
    const QString resolved = Paths::resolve(pathOrUrl);
    if (Paths::isWebAddress(resolved)) {
        QNetworkReply* reply = network().get(QNetworkRequest(QUrl(resolved)));
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done, result]() mutable {
            // The reply is still emitting its signal here, so it can only be deleted later, from
            // the event loop.
            reply->deleteLater();
            result.ok = reply->error() == QNetworkReply::NoError;
            if (result.ok)
                result.data = reply->readAll();
            else
                result.error = reply->errorString();
            endPending();
            done(result);
        });
        return;
    }
    // Files are read on a worker so that many loads started together (a whole
    // programme's waveforms) do not hold up display frames.
    runOnWorker([path = pathOrUrl, resolved, done = std::move(done)]() mutable {
        deliver(std::move(done), readNow(path, resolved));
    });
}

// A local file taken this way is not counted in pending(); a caller that wants it counted does so
// itself, as loadParsed does.
void Loader::loadOnWorker(const QString& pathOrUrl, std::function<void(const LoadResult&)> work) {
    const QString resolved = pathOrUrl.isEmpty() ? QString() : Paths::resolve(pathOrUrl);
    if (pathOrUrl.isEmpty() || Paths::isWebAddress(resolved)) {
        // loadBytes ends its own count before this runs. Under loadParsed a web load therefore
        // counts 2, then 1 while the worker parses, then 0, so waitForAll does not return in
        // between.
        loadBytes(pathOrUrl, [work = std::move(work)](const LoadResult& result) {
            runOnWorker([work, result] { work(result); });
        });
        return;
    }
    runOnWorker([path = pathOrUrl, resolved, work = std::move(work)] { work(readNow(path, resolved)); });
}

// Decoded where the file is read (or the download handed over), so that a large picture
// never holds a display frame up. The bytes are not handed on: the picture holds them.
void Loader::loadImage(const QString& pathOrUrl, ImageCompletion done) {
    loadParsed<DecodedPicture>(pathOrUrl, decode, [done = std::move(done)](DecodedPicture decoded) {
        done(decoded.image, decoded.result);
    });
}

// Sleeps in the event loop between completions (QCoreApplication::processEvents with a
// time limit never waits, it spins); a timer wakes it at the deadline.
bool Loader::waitForAll(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    QEventLoop loop;
    while (g_pending > 0 && !deadline.hasExpired()) {
        // Set again on each round to what is left: 40 ms into a wait of 10000 it is 9960. The
        // floor of 1 covers a deadline that passes just after the loop's test.
        wakeUp.start(std::max<qint64>(1, deadline.remainingTime()));
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    // One last pass without waiting, so that completions already queued at the deadline still
    // count in the answer.
    QCoreApplication::processEvents();
    return g_pending == 0;
}
