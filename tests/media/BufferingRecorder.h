#pragma once

#include "media/IBufferingListener.h"

#include <vector>

// Stands in for the documentary screen: keeps every buffering report it is given.
class BufferingRecorder : public IBufferingListener {
public:
    void setBuffering(bool buffering) override { reports.push_back(buffering); }
    std::vector<bool> reports;
};
