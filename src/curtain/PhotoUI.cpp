/*
 * Loads the photo of a record and scales it to cover the stage. Each build numbers its load, and
 * only the latest may add a bitmap; that arrival runs the layout itself, because layouts asked for
 * earlier had nothing to place.
 */
#include "curtain/PhotoUI.h"

#include "engine/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/io/Loader.h"

#include <QPointer>
#include <algorithm>

void PhotoUI::build(const PhotoVO& photo) {
    m_bitmap = nullptr;
    setOpacity(0);
    const QString address = photo.src();
    const quint64 load = ++m_loads;
    QPointer<PhotoUI> self(this);
    Loader::loadImage(address, [self, load, address](const QImage& image, const LoadResult& result) {
        // The view is tested first because the other tests read it. After two builds in a row, the
        // first load carries 1, finds m_loads at 2 and is dropped, failure message included.
        if (!self || self->m_loads != load || !self->record())
            return;
        if (!result.ok) {
            Log::problem("Error: " + address);
            return;
        }
        self->onLoaded(image);
    });
}

void PhotoUI::onLoaded(const QImage& image) {
    m_bitmap = new Bitmap(image);
    m_bitmap->setSmoothing(true);
    addChild(m_bitmap);
    layout();
}

void PhotoUI::layout() {
    if (!m_bitmap || m_bitmap->isEmpty())
        return;
    const double width = m_bitmap->displayWidth();
    const double height = m_bitmap->displayHeight();
    // The factor applies to the size now displayed: 1000x500 on a 1920x1080 stage grows by 2.16 to
    // 2160x1080, and a later 960x540 stage halves that.
    const double factor = std::max(stageW() / width, stageH() / height);
    m_bitmap->setDisplaySize(width * factor, height * factor);
    m_bitmap->setPos((stageW() - width * factor) / 2, (stageH() - height * factor) / 2);
}

void PhotoUI::appear(double duration, double delay, Easing easing) {
    fade(*this, 1, duration, delay, easing);
}

void PhotoUI::disappear(double duration, double delay, Easing easing) {
    fade(*this, 0, duration, delay, easing);
}
