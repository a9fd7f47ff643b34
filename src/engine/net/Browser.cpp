/*
 * Lets through only valid http or https addresses with a host and hands them to the desktop's
 * browser.
 */
#include "engine/net/Browser.h"

#include "engine/Log.h"

#include <QDesktopServices>
#include <QUrl>

bool Browser::isOpenable(const QString& url) {
    // StrictMode rejects malformed text that the default tolerant mode would try to repair.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() && (scheme == "http" || scheme == "https");
}

bool Browser::open(const QString& url, bool newWindow) {
    if (!isOpenable(url)) {
        Log::debug("Browser: refused to open " + url);
        return false;
    }
    // QDesktopServices has no notion of windows: the user's browser picks one.
    Q_UNUSED(newWindow);
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}
