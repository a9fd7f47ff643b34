#pragma once

#include <limits>

// An overlay shown after `delay` seconds and followed by the next one after
// `delay` + `duration`. Both are NaN until a section sets them.
class ITimedElement {
public:
    virtual ~ITimedElement() = default;

    double duration = std::numeric_limits<double>::quiet_NaN();
    double delay = std::numeric_limits<double>::quiet_NaN();
};
