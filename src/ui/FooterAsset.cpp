/*
 * Loads one picture and sizes it to a remembered box. Construction sets the box and hit area
 * before loading starts; arrival and each later resize go through the same fit(), which does
 * nothing until there is content.
 */
#include "ui/FooterAsset.h"

#include "common/ResourceManager.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/HitArea.h"

FooterAsset::FooterAsset(const QString& sourcePath, double boxWidth, double boxHeight, bool handCursor)
    : m_sourcePath(ResourceManager::localize(sourcePath).value_or(QString())), m_boxWidth(boxWidth),
      m_boxHeight(boxHeight), m_loader(new ContentLoader) {
    addChild(m_loader);
    setMouseChildren(false);
    setHandCursor(handCursor);
    onResize(boxWidth, boxHeight);
    m_loader->onArrival([this] { onLoaded(); });
    m_loader->load(m_sourcePath);
}

void FooterAsset::onResize(double width, double height) {
    m_boxWidth = width;
    m_boxHeight = height;
    setHitArea(HitArea::rectangle(width, height));
    fit();
}

void FooterAsset::onLoaded() {
    fit();
    // The callback is moved out and cleared before it runs, so it may set a new one without that
    // being wiped afterwards.
    if (auto run = std::move(callback)) {
        callback = nullptr;
        run();
    }
}

bool FooterAsset::keepsAspectRatio() const {
    // The match is on the whole localized path, folders included, so renaming an asset can change
    // how it is fitted.
    return m_sourcePath.contains("time") || m_sourcePath.contains("right") || m_loader->isAnimatedAsset();
}

void FooterAsset::fit() {
    const double naturalWidth = m_loader->naturalWidth();
    const double naturalHeight = m_loader->naturalHeight();
    if (!m_loader->content() || naturalWidth <= 0)
        return;
    double width = naturalWidth;
    double height = naturalHeight;
    // A 200 x 100 picture in a 50 x 40 box becomes 50 x 25 here, but 50 x 40 in the other branch.
    if (keepsAspectRatio()) {
        // The height follows the box's width; a box without width leaves the
        // content's own height rather than collapsing it to nothing.
        if (m_boxHeight != 0 && m_boxWidth != 0)
            height = m_boxWidth * naturalHeight / naturalWidth;
        if (m_boxWidth != 0)
            width = m_boxWidth;
    } else {
        if (m_boxWidth != 0)
            width = m_boxWidth;
        if (m_boxHeight != 0)
            height = m_boxHeight;
    }
    m_loader->setDisplaySize(width, height);
    m_contentWidth = width;
    m_contentHeight = height;
}
