#pragma once

#include "media/IBufferingListener.h"

#include <QString>
#include <vector>

// Stands in for the documentary screen: keeps every buffering report and every
// error it is given.
class BufferingRecorder : public IBufferingListener {
public:
    void setBuffering(bool buffering) override { reports.push_back(buffering); }
    void showMediaError(const QString& message) override { errors.push_back(message); }
    std::vector<bool> reports;
    std::vector<QString> errors;
};
