#include "engine/net/HttpGet.h"

#include "engine/Log.h"
#include "engine/io/Paths.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

bool HttpGet::fire(const QString& url) {
    if (!Paths::isWebAddress(url)) {
        Log::debug("not sent, not a web address: " + url);
        return false;
    }
    static auto* network = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(url)));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return true;
}
