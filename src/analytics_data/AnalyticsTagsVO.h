#pragma once

#include "analytics_data/AnalyticsPageVO.h"

#include <QString>
#include <vector>

// The analytics tag file as read: where the page views go and one entry per page key
// (docs/analytics-tags.md). A value the file does not give in a usable form stays
// empty or 0, and then nothing is reported at all.
class AnalyticsTagsVO {
public:
    // The site's http or https address, ending with "/".
    QString siteUrl;
    // The site's number at the collector, above 0.
    int siteId = 0;
    // The collector's address relative to siteUrl ("matomo.php").
    QString settingsPath;
    // In file order; no key comes twice.
    std::vector<AnalyticsPageVO> pages;

    // The entry of `key`, or null.
    const AnalyticsPageVO* pageFor(const QString& key) const;
    // siteUrl completed by settingsPath; empty unless the address, the site number and
    // the path are all usable.
    QString endpoint() const;
    // The address reported for the page: siteUrl followed by the key, percent-encoded.
    QString pageAddress(const AnalyticsPageVO& page) const;
};
