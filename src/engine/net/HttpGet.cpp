/*
 * Sends a GET through the loader's network manager and leaves the reply to dispose of itself.
 */
#include "engine/net/HttpGet.h"

#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

bool HttpGet::fire(const QString& url) {
    if (!Paths::isWebAddress(url)) {
        Log::debug("not sent, not a web address: " + url);
        return false;
    }
    QNetworkReply* reply = Loader::network().get(QNetworkRequest(QUrl(url)));
    // The caller never sees the reply, so it deletes itself once finished, after errors too.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return true;
}
