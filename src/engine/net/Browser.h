#pragma once

#include <QString>

// Opens web pages in the user's browser. Only http and https addresses are opened;
// anything else (file:, javascript:, custom schemes, text that is no address) is
// written to the log and refused, so that data files cannot start local programs.
// Main thread only.
class Browser {
public:
    // `newWindow` asks for a window of its own; the system browser decides in the
    // end (desktop browsers open a new tab or window either way). False when refused
    // or when the system could not hand the address to a browser.
    static bool open(const QString& url, bool newWindow = false);
    static bool isOpenable(const QString& url);
};
