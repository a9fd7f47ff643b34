#pragma once

// Asks the system not to blank the screen or sleep while the application runs.
// On desktops this is the freedesktop screen-saver inhibition over the session
// bus; where the system offers none, the request quietly does nothing.
class KeepAwake {
public:
    // True when the system accepted the request.
    static bool request();
};
