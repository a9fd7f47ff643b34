#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

class QNetworkAccessManager;

// What a load brought back. `path` is the address as it was asked for.
struct LoadResult {
    bool ok = false;
    QString path;
    QByteArray data;
    QString error;
};

// Loads text and pictures from file paths (relative ones against the install
// directory) and http(s) addresses. Completions always arrive later, on the main
// thread, through the event loop, one after another, never inside the call that
// started the load. Main thread only.
class Loader {
public:
    using Completion = std::function<void(const LoadResult&)>;
    using ImageCompletion = std::function<void(const QImage& image, const LoadResult&)>;

    static void loadBytes(const QString& pathOrUrl, Completion done);
    // The picture is decoded on a worker before `done` runs; a null image when it cannot
    // be. The result carries no bytes.
    static void loadImage(const QString& pathOrUrl, ImageCompletion done);

    // Work that `parse` does on a worker thread; `done` then runs on the main thread.
    // Use for heavy reads that would stall display frames.
    template <class T>
    static void loadParsed(const QString& pathOrUrl, std::function<T(const LoadResult&)> parse,
                           std::function<void(T)> done);

    // Loads started and not yet completed.
    static int pending();
    // Runs the event loop until no load is pending or the time runs out; true when
    // none is left. For tests and tools.
    static bool waitForAll(int timeoutMs = 10000);

    // Counts a completion that the caller delivers itself (used by loadParsed).
    static void beginPending();
    static void endPending();
    static void runOnWorker(std::function<void()> work);
    static void runOnMain(std::function<void()> work);
    // Runs `work` on a worker with what the load brought back: a file is read on that
    // same worker, so its bytes never pass through the main thread; a web address is
    // fetched as loadBytes does, then handed to a worker.
    static void loadOnWorker(const QString& pathOrUrl, std::function<void(const LoadResult&)> work);
    // Reads the local file `resolved` (`path` as Paths::resolve gave it, on the main
    // thread) here and now: for work already running on a worker.
    static LoadResult readNow(const QString& path, const QString& resolved);

    // The application's one HTTP client, shared by loads, probes and fire-and-forget
    // requests (one connection pool). Owned by the application object.
    static QNetworkAccessManager& network();
};

template <class T>
void Loader::loadParsed(const QString& pathOrUrl, std::function<T(const LoadResult&)> parse,
                        std::function<void(T)> done) {
    beginPending();
    loadOnWorker(pathOrUrl, [parse = std::move(parse), done = std::move(done)](const LoadResult& result) {
        auto parsed = std::make_shared<T>(parse(result));
        runOnMain([done, parsed] {
            endPending();
            done(std::move(*parsed));
        });
    });
}
