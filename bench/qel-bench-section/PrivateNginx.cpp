#include "PrivateNginx.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {
// The folder the script serves, as it expects it: the renditions under rtmp/, and the
// cue-point file it asks for over HTTP to know that the server answers.
const QList<std::pair<QString, QString>> SERVED = {
    {"rtmp", "media/video"},
    {"audio", "media/audio"},
    {"photo", "media/photo"},
    {"01_INTRO.xml", "data/cuepoints/01_INTRO.xml"},
};
} // namespace

PrivateNginx::~PrivateNginx() {
    if (m_started)
        script({"stop", path("state")});
}

bool PrivateNginx::start() {
    if (!m_folder.isValid() || !layOutServedFolder())
        return false;
    m_started = script({"start", path("served"), path("state")}) == 0;
    return m_started && readAddresses();
}

// nginx's worker runs as nobody when started by root: the folders on the way must let
// everyone through.
bool PrivateNginx::layOutServedFolder() const {
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (!QFile::setPermissions(m_folder.path(), open) || !QDir().mkpath(path("served")))
        return false;
    for (const auto& [name, target] : SERVED)
        if (!QFile::link(QDir(m_binFolder).absoluteFilePath(target), path("served/" + name)))
            return false;
    return true;
}

bool PrivateNginx::readAddresses() {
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
int PrivateNginx::script(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(QEL_SOURCE_DIR "/scripts/test-servers"), arguments);
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
