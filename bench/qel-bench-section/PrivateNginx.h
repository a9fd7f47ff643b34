#pragma once

#include <QString>
#include <QTemporaryDir>

// The test command's private nginx (scripts/test-servers) on 127.0.0.1, serving the demo
// media beside the player: the films' renditions over RTMP (application "vod"), the
// sounds and photos over HTTP. Stopped when this goes.
class PrivateNginx {
public:
    explicit PrivateNginx(QString binFolder) : m_binFolder(std::move(binFolder)) {}
    ~PrivateNginx();
    PrivateNginx(const PrivateNginx&) = delete;
    PrivateNginx& operator=(const PrivateNginx&) = delete;

    // False when it could not be started; the script has said why.
    bool start();
    // rtmp://127.0.0.1:<port>/vod/ and http://127.0.0.1:<port>/
    QString rtmpBase() const { return m_rtmpBase; }
    QString httpBase() const { return m_httpBase; }

private:
    bool layOutServedFolder() const;
    bool readAddresses();
    QString path(const QString& name) const { return m_folder.filePath(name); }
    static int script(const QStringList& arguments);

    QString m_binFolder;
    QTemporaryDir m_folder;
    bool m_started = false;
    QString m_rtmpBase;
    QString m_httpBase;
};
