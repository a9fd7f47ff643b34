/*
 * Fetches the master playlist, works out which variant each rendition would play, and asks for
 * those playlists side by side. Each answer takes its reply out of m_asked; the one that empties
 * it ends the check, unless the timer started in the constructor ends it first. Both ways meet in
 * finish(), which signals a single time.
 */
#include "engine/media/HlsVariantCheck.h"

#include "engine/io/Loader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
// An answer that says the server does not have the file (not an outage, which the
// player waits for anyway).
bool saysMissing(QNetworkReply* reply) {
    // Without an HTTP answer the attribute is invalid and toInt() gives 0, which does not count as
    // missing.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 400 && status < 500;
}
} // namespace

HlsVariantCheck::HlsVariantCheck(const MediaSource& source) : m_source(source) {
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(TIMEOUT_MS);
    QObject::connect(&m_timeout, &QTimer::timeout, m_context.get(), [this] {
        m_complete = false;
        finish();
    });
    m_timeout.start();
    QNetworkReply* master = ask(QUrl(m_source.url));
    QObject::connect(master, &QNetworkReply::finished, m_context.get(),
                     [this, master] { onMasterPlaylist(master); });
}

HlsVariantCheck::~HlsVariantCheck() {
    // abort() emits finished, so the connections go first, or the handlers would run on a
    // half-destroyed check.
    m_context.reset();
    for (QNetworkReply* reply : m_replies) {
        reply->abort();
        reply->deleteLater();
    }
}

QNetworkReply* HlsVariantCheck::ask(const QUrl& address) {
    QNetworkReply* reply = Loader::network().get(QNetworkRequest(address));
    m_replies.push_back(reply);
    return reply;
}

void HlsVariantCheck::onMasterPlaylist(QNetworkReply* reply) {
    m_complete = reply->error() == QNetworkReply::NoError;
    // After a redirect the reply's own address differs from the one asked; relative variant
    // addresses resolve against it.
    const auto variants = reply->error() == QNetworkReply::NoError
                              ? HlsMasterPlaylist::variantsOf(reply->readAll(), reply->url())
                              : std::vector<HlsMasterPlaylist::Variant>{};
    // Renditions that play the same variant share one request: if 0 and 1 both fall to one
    // playlist, its entry holds {0, 1} and a 4xx marks both.
    std::map<QUrl, std::vector<int>> renditionsOf;
    for (int index = 0; index < int(m_source.renditions.size()); ++index) {
        const int played =
            HlsMasterPlaylist::variantPlayedAt(variants, m_source.variantBandwidthCeilingOf(index));
        if (played >= 0)
            renditionsOf[variants[size_t(played)].playlist].push_back(index);
    }
    for (const auto& [playlist, renditions] : renditionsOf) {
        QNetworkReply* asked = ask(playlist);
        m_asked[asked] = renditions;
        QObject::connect(asked, &QNetworkReply::finished, m_context.get(),
                         [this, asked] { onVariantPlaylist(asked); });
    }
    if (m_asked.empty())
        finish();
}

void HlsVariantCheck::onVariantPlaylist(QNetworkReply* reply) {
    // Tested before error(), since Qt reports a 4xx as an error too, and that would make the check
    // incomplete.
    if (saysMissing(reply))
        for (const int index : m_asked[reply])
            m_missing[index] = reply->url();
    else if (reply->error() != QNetworkReply::NoError)
        m_complete = false;
    m_asked.erase(reply);
    if (m_asked.empty())
        finish();
}

void HlsVariantCheck::finish() {
    if (std::exchange(m_finished, true))
        return;
    m_timeout.stop();
    finishedSgnl.dispatch();
}
