#pragma once

#include <QString>

// The pan view. For now only its class-wide header line, set by the content
// reader; the view grows here.
class PanUI {
public:
    static inline QString panHeader;
};
