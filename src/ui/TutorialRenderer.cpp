/*
 * Loads one picture, scales it and tells its creator when it has arrived. The scale sits on the
 * child, so width() and height() multiply the natural size by the same ratio.
 */
#include "ui/TutorialRenderer.h"

#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "engine/display/ContentLoader.h"

TutorialRenderer::TutorialRenderer(const QString& picturePath,
                                   std::function<void(TutorialRenderer*)> onArrived)
    : m_picture(new ContentLoader), m_onArrived(std::move(onArrived)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_picture->setScale(DeviceUtils::ratioH);
    addChild(m_picture);
    m_picture->onArrival([this] { m_onArrived(this); });
    m_picture->load(ResourceManager::localize(picturePath).value_or(QString()));
}

// A natural width of 400 at a ratio of 0.5 gives 200.
double TutorialRenderer::width() const {
    return m_picture->naturalWidth() * DeviceUtils::ratioH;
}

double TutorialRenderer::height() const {
    return m_picture->naturalHeight() * DeviceUtils::ratioH;
}
