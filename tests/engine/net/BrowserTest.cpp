/*
 * Checks that Browser passes on http and https pages only, and that it refuses any other address
 * with a log line naming it.
 */
#include "engine/net/Browser.h"

#include "support/BrowserStandIn.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Browser, OpensHttpAndHttpsPages) {
    BrowserStandIn browser;
    EXPECT_TRUE(Browser::open("https://example.org/share?u=1", true));
    EXPECT_TRUE(Browser::open("HTTP://example.org/", false));
    EXPECT_EQ(browser.opened,
              (QList<QUrl>{QUrl("https://example.org/share?u=1"), QUrl("http://example.org/")}));
}

TEST(Browser, RefusesEverythingElseAndSaysSo) {
    BrowserStandIn browser;
    LogCapture log;
    for (const QString& url :
         {QString("file:///etc/passwd"), QString("javascript:alert(1)"), QString("mailto:a@b.c"),
          QString("ftp://example.org/"), QString("https://"), QString("not an address"), QString("")}) {
        EXPECT_FALSE(Browser::open(url)) << url.toStdString();
        EXPECT_TRUE(log.contains("Browser: refused to open " + url)) << url.toStdString();
    }
    EXPECT_TRUE(browser.opened.isEmpty());
}
