/*
 * Finds a page by its key and builds the collector's and the pages' addresses from the site
 * address.
 */
#include "analytics_data/AnalyticsTagsVO.h"

#include <QUrl>
#include <algorithm>

const AnalyticsPageVO* AnalyticsTagsVO::pageFor(const QString& key) const {
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [&key](const AnalyticsPageVO& page) { return page.key == key; });
    // Points into `pages`, so it holds only while that list is unchanged.
    return found == pages.end() ? nullptr : &*found;
}

QString AnalyticsTagsVO::endpoint() const {
    if (siteUrl.isEmpty() || siteId <= 0 || settingsPath.isEmpty())
        return {};
    // For a site ending in "/stats/", "matomo.php" gives "/stats/matomo.php", while "/matomo.php"
    // starts from the server's root.
    return QUrl(siteUrl).resolved(QUrl(settingsPath)).toString(QUrl::FullyEncoded);
}

QString AnalyticsTagsVO::pageAddress(const AnalyticsPageVO& page) const {
    // A "/" in the key is encoded too: "a/b" becomes "a%2Fb", one segment.
    return siteUrl + QString::fromLatin1(QUrl::toPercentEncoding(page.key));
}
