/*
 * Gives the curtain's views their shared stage size, centring and opacity fades, and shuts out
 * pointer input on construction.
 */
#include "curtain/AbstractAsset.h"

#include "engine/display/OpacityTween.h"

#include <cmath>

AbstractAsset::AbstractAsset(int stageW, int stageH, QGraphicsItem* parent)
    : Sprite(parent), m_stageW(stageW), m_stageH(stageH) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void AbstractAsset::onResize(int width, int height) {
    m_stageW = width;
    m_stageH = height;
}

void AbstractAsset::dispose() {
    removeChildren();
}

double AbstractAsset::centred(double room, double size) {
    // Rounds down, also below zero: room 101 and size 50 give 25, room 100 and size 151 give -26.
    return std::floor((room - size) / 2);
}

void AbstractAsset::fade(Sprite& target, double alpha, double duration, double delay, Easing easing,
                         std::function<void()> onComplete, bool alongside) {
    fadeOpacity(
        &target, alpha, duration,
        {.delay = delay, .easing = easing, .onComplete = std::move(onComplete), .overwrite = !alongside});
}
