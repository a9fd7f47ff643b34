/*
 * Keeps one picture scaled and centred over a white stage-sized rectangle and fades the two
 * together. The constructor starts the load; the picture's arrival and each resize end in the same
 * fitting step, which does nothing until there is content to measure. Showing and hiding share one
 * linear fade and carry different callbacks.
 */
#include "curtain/PhotoLoader.h"

#include "common/ResourceManager.h"
#include "engine/display/Bitmap.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/OpacityTween.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <algorithm>

PhotoLoader::PhotoLoader(int stageWidth, int stageHeight, const QString& picturePath, Fit fit)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight),
      m_picturePath(ResourceManager::localize(picturePath).value_or(QString())), m_fit(fit),
      m_background(new QGraphicsRectItem(0, 0, stageWidth, stageHeight)), m_loader(new ContentLoader) {
    m_background->setBrush(Qt::white);
    m_background->setPen(Qt::NoPen);
    addChild(m_background);
    addChild(m_loader);
    setMouseEnabled(false);
    setMouseChildren(false);
    // The handler is in place before the load starts, so an arrival reported during load itself
    // would not be missed.
    m_loader->onArrival([this] { onLoaded(); });
    m_loader->load(m_picturePath);
}

void PhotoLoader::onResize(int width, int height) {
    m_stageWidth = width;
    m_stageHeight = height;
    m_background->setRect(0, 0, width, height);
    fit();
}

void PhotoLoader::onLoaded() {
    fit();
    if (onLoadComplete)
        onLoadComplete(m_loader);
}

void PhotoLoader::fit() {
    const double naturalWidth = m_loader->naturalWidth();
    const double naturalHeight = m_loader->naturalHeight();
    if (!m_loader->content() || naturalWidth <= 0 || naturalHeight <= 0)
        return;
    // On a 1920x1080 stage a 1000x1000 picture gives 1.92 and 1.08: Cover takes 1.92, making
    // 1920x1920 placed at y = -420, and Inside takes 1.08, making 1080x1080 placed at x = 420.
    const double sx = m_stageWidth / naturalWidth;
    const double sy = m_stageHeight / naturalHeight;
    const double factor = m_fit == Fit::Cover ? std::max(sx, sy) : std::min(sx, sy);
    const double width = naturalWidth * factor;
    const double height = naturalHeight * factor;
    m_loader->setDisplaySize(width, height);
    m_loader->setPos((m_stageWidth - width) / 2, (m_stageHeight - height) / 2);
    // White shows only where the picture leaves some of the stage, or lets it through.
    const Bitmap* picture = m_loader->bitmap();
    // Content without a bitmap keeps the white behind it, since its transparency cannot be read
    // here.
    const bool covered =
        width >= m_stageWidth && height >= m_stageHeight && picture && !picture->pixmap().hasAlphaChannel();
    m_background->setVisible(!covered);
}

void PhotoLoader::show(double duration, double delay, double alpha) {
    // The fade gets a copy of onShowStart as it is now; assigning another one later does not
    // change a fade already asked for.
    fade(duration, delay, alpha, onShowStart, nullptr);
}

void PhotoLoader::hide(double duration, double delay, double alpha) {
    fade(duration, delay, alpha, nullptr, onHideComplete);
}

void PhotoLoader::fade(double duration, double delay, double alpha, std::function<void()> onStart,
                       std::function<void()> onComplete) {
    fadeOpacity(this, alpha, duration,
                {.delay = delay,
                 .easing = Easing::Linear,
                 .onStart = std::move(onStart),
                 .onComplete = std::move(onComplete)});
}
