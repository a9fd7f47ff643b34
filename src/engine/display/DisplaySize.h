#pragma once

#include <algorithm>

// The box a picture or an asset is shown in, over its natural size: until a box is
// set the natural size shows. Negative sides are taken as 0.
class DisplaySize {
public:
    void set(double width, double height) {
        m_width = std::max(0.0, width);
        m_height = std::max(0.0, height);
    }
    void clear() { m_width = m_height = UNSET; }
    bool isSet() const { return m_width != UNSET; }
    double width(double natural) const { return isSet() ? m_width : natural; }
    double height(double natural) const { return isSet() ? m_height : natural; }

private:
    static constexpr double UNSET = -1;
    double m_width = UNSET;
    double m_height = UNSET;
};
