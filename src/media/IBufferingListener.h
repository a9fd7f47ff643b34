#pragma once

// What the dual video view needs of the documentary screen: to be told when the
// stream on screen starts or stops waiting for data. Main thread.
class IBufferingListener {
public:
    virtual ~IBufferingListener() = default;
    virtual void setBuffering(bool buffering) = 0;
};
