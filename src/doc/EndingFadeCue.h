#pragma once

// When a section's ending fade comes: once, as the time left in the section falls
// below the length of its fade-out and halo-out together. A section whose two lengths
// add up to nothing has no ending fade. Armed again for each section shown.
class EndingFadeCue {
public:
    // Seconds of time left at which the fade comes (0: none).
    void arm(double fadeOutDuration, double haloOutDuration);
    // Whether the fade comes with `remaining` seconds left; then it is spent.
    bool dueAt(double remaining);
    // Seconds of time left at which the fade comes; 0 once it has come or when there is none.
    double start() const { return m_start; }

private:
    double m_start = 0;
};
