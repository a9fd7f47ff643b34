#pragma once

#include <QString>

// What the dual video view needs of the documentary screen: to be told when the
// stream on screen starts or stops waiting for data, and when a film cannot be played
// (once for each film, with the "Error: " line to show the viewer). Main thread.
class IBufferingListener {
public:
    virtual ~IBufferingListener() = default;
    virtual void setBuffering(bool buffering) = 0;
    virtual void showMediaError(const QString& message) = 0;
};
