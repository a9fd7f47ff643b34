#pragma once

#include "engine/time/Easing.h"

#include <memory>

class CurtainElementVO;

// What the curtain asks of the view it makes for one of its elements, in this order:
// setData (the view builds its content for the record at once), show, onResize,
// later hide (possibly several times) and, when the element leaves, hide(0) and
// dispose. Durations and delays are seconds on the project clock. Main thread only.
class ICurtainAsset {
public:
    virtual ~ICurtainAsset() = default;

    // The record shown, or null before one was handed.
    virtual std::shared_ptr<CurtainElementVO> data() const = 0;
    // A record of another kind than the view's builds nothing.
    virtual void setData(const std::shared_ptr<CurtainElementVO>& element) = 0;
    virtual void show(double duration = 1, double delay = 0, Easing easing = Easing::QuadOut) = 0;
    virtual void hide(double duration = 1, double delay = 0, Easing easing = Easing::QuadOut) = 0;
    // Lays the content out for a stage of that size.
    virtual void onResize(int width, int height) = 0;
    // Drops the content.
    virtual void dispose() = 0;
};
