/*
 * Each setter makes a new effect, tunes it and then hands it to the item, which takes ownership
 * and deletes the effect it had before. A pointer returned earlier therefore dangles once another
 * filter is set or the item is cleared.
 */
#include "engine/display/Filters.h"

#include "engine/display/CachedBlurEffect.h"
#include "engine/display/CachedDropShadowEffect.h"
#include "engine/display/DropShadow.h"
#include "engine/display/GlowEffect.h"

#include <QGraphicsEffect>
#include <QGraphicsItem>

QGraphicsBlurEffect* Filters::blur(QGraphicsItem* item, double radius) {
    if (!item)
        return nullptr;
    auto* effect = new CachedBlurEffect;
    effect->setBlurRadius(radius);
    effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(effect);
    return effect;
}

GlowEffect* Filters::glow(QGraphicsItem* item, const QColor& color, double alpha, double blur,
                          double strength) {
    if (!item)
        return nullptr;
    auto* effect = new GlowEffect;
    effect->setColor(color);
    effect->setAlpha(alpha);
    effect->setBlur(blur);
    effect->setStrength(strength);
    item->setGraphicsEffect(effect);
    return effect;
}

QGraphicsDropShadowEffect* Filters::dropShadow(QGraphicsItem* item, double distance, double angleDegrees,
                                               const QColor& color, double alpha, double blur) {
    if (!item)
        return nullptr;
    auto* effect = new CachedDropShadowEffect;
    // Turns distance and angle into an offset and folds the clamped alpha into the colour, because
    // Qt's effect takes just an offset, a colour and a radius.
    const DropShadow shadow = DropShadow::at(distance, angleDegrees, color, alpha, blur);
    effect->setOffset(shadow.offset);
    effect->setColor(shadow.color);
    effect->setBlurRadius(shadow.blurRadius);
    item->setGraphicsEffect(effect);
    return effect;
}

void Filters::clear(QGraphicsItem* item) {
    // Setting null makes the item delete its current effect.
    if (item)
        item->setGraphicsEffect(nullptr);
}
