#pragma once

// Shared by the benchmarks and the tests that stream the shipped documentary. Header
// only: bench/ builds one executable from each folder that holds sources, and this
// folder holds none. Needs QEL_SOURCE_DIR, the checkout whose script it runs.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

// The test command's private nginx (scripts/test-servers) on 127.0.0.1, serving the demo
// media beside the player: the films' renditions over RTMP (application "vod"), their
// HLS renditions (under hls/), the sounds and photos over HTTP. Stopped when this goes.
class PrivateNginx {
public:
    explicit PrivateNginx(QString binFolder) : m_binFolder(std::move(binFolder)) {}
    ~PrivateNginx();
    PrivateNginx(const PrivateNginx&) = delete;
    PrivateNginx& operator=(const PrivateNginx&) = delete;

    // Serves `folder` too, as http://127.0.0.1:<port>/<name>/; before start().
    void serve(const QString& name, const QString& folder) { m_alsoServed.push_back({name, folder}); }
    // False when it could not be started; the script has said why.
    bool start();
    // Stops it as a server that goes down, and starts it again on the same ports as one
    // that comes back (true once both answer).
    bool pause() { return script({"pause", path("state")}) == 0; }
    bool resume() { return script({"resume", path("state")}) == 0; }
    // rtmp://127.0.0.1:<port>/vod/ and http://127.0.0.1:<port>/
    QString rtmpBase() const { return m_rtmpBase; }
    QString httpBase() const { return m_httpBase; }
    // The HTTP server's log: a line for each request, its path the seventh field.
    QString accessLog() const { return path("state/access.log"); }

private:
    bool layOutServedFolder() const;
    bool readAddresses();
    QString path(const QString& name) const { return m_folder.filePath(name); }
    static int script(const QStringList& arguments);

    QString m_binFolder;
    QList<std::pair<QString, QString>> m_alsoServed;
    QTemporaryDir m_folder;
    bool m_started = false;
    QString m_rtmpBase;
    QString m_httpBase;
};

namespace private_nginx {
// The folder the script serves, as it expects it: the renditions under rtmp/, and the
// cue-point file it asks for over HTTP to know that the server answers.
const QList<std::pair<QString, QString>> SERVED = {
    {"rtmp", "media/video"},
    {"hls", "media/hls"},
    {"audio", "media/audio"},
    {"photo", "media/photo"},
    {"01_INTRO.xml", "data/cuepoints/01_INTRO.xml"},
};
} // namespace private_nginx

inline PrivateNginx::~PrivateNginx() {
    if (m_started)
        script({"stop", path("state")});
}

inline bool PrivateNginx::start() {
    if (!m_folder.isValid() || !layOutServedFolder())
        return false;
    m_started = script({"start", path("served"), path("state")}) == 0;
    return m_started && readAddresses();
}

// nginx's worker runs as nobody when started by root: the folders on the way must let
// everyone through.
inline bool PrivateNginx::layOutServedFolder() const {
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!QFile::setPermissions(m_folder.path(), open) || !QDir().mkpath(path("served")))
        return false;
    for (const auto& [name, target] : private_nginx::SERVED)
        if (!QFile::link(QDir(m_binFolder).absoluteFilePath(target), path("served/" + name)))
            return false;
    for (const auto& [name, folder] : m_alsoServed)
        if (!QFile::link(QDir(folder).absolutePath(), path("served/" + name)))
            return false;
    return true;
}

inline bool PrivateNginx::readAddresses() {
    QFile env(path("state/env"));
    if (!env.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString text = QString::fromUtf8(env.readAll());
    const auto valueOf = [&text](const QString& name) {
        return QRegularExpression("export " + name + "=(\\S+)").match(text).captured(1);
    };
    m_rtmpBase = valueOf("QEL_TEST_NGINX_RTMP");
    m_httpBase = valueOf("QEL_TEST_NGINX_HTTP");
    return !m_rtmpBase.isEmpty() && !m_httpBase.isEmpty();
}

// Its report of the ports stays out of the benchmark's figures; its errors are shown.
inline int PrivateNginx::script(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(QEL_SOURCE_DIR "/scripts/test-servers"), arguments);
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}