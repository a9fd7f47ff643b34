#pragma once

// The one clock of the application, in seconds. Only a FrameDriver moves it;
// everything that waits, fades or counts reads it. Main thread only.
class Clock {
public:
    double now() const { return m_now; }
    void advanceTo(double seconds) {
        if (seconds > m_now)
            m_now = seconds;
    }

private:
    double m_now = 0;
};
