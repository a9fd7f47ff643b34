#pragma once

#include <QString>
#include <functional>

// Where the test command's private nginx and test media are (its environment), and a
// wait on the real event loop for media that play in real time.
class RealServers {
public:
    // True when the test command set every variable; otherwise tests skip.
    static bool available();
    static QString rtmpBase(); // rtmp://127.0.0.1:<port>/vod/
    static QString httpBase(); // http://127.0.0.1:<port>/
    static QString mediaDir(); // the served folder, ending in "/"
    static QString skipMessage();

    // Runs the event loop until `done` holds or `seconds` of wall time pass.
    static bool waitFor(const std::function<bool()>& done, double seconds = 15);
};
