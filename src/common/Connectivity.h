#pragma once

#include <optional>

// The class-wide connectivity flag: whether the media server can be reached. While
// videos are not streamed it always reads true. Views that skip their work while
// offline read it here; the application model keeps it up to date from the network
// monitor. Main thread only.
class Connectivity {
public:
    // The stored flag, or always true while videos are not streamed.
    static bool connected();
    static void setConnected(bool connected) { m_connected = connected; }
    // Forgets the stored flag, back to its start value (tests).
    static void resetConnected() { m_connected.reset(); }

private:
    // Unset until first read: its start value depends on the device, known only
    // once the command line has been read.
    static inline std::optional<bool> m_connected;
};
