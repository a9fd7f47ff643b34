#include "engine/media/HlsVariantHandover.h"

#include "engine/media/HlsVariantStandby.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/MpvPictureRenderer.h"

HlsVariantHandover::HlsVariantHandover(Player player) : m_player(std::move(player)) {}

HlsVariantHandover::~HlsVariantHandover() {
    // No thread is left to tell this; the word on its way goes with the context. A core
    // may be in the midst of handing its events over: it goes once the event loop is back.
    for (Retiring& retiring : m_retiring) {
        retiring.picturesFreed.wait();
        retiring.core.release()->deleteLater();
    }
    m_context.reset();
}

int HlsVariantHandover::renditionIndex() const {
    return m_standby ? m_standby->renditionIndex() : -1;
}

void HlsVariantHandover::begin(int index, bool waiting) {
    const double at = m_player.position() + (waiting ? 0 : LEAD_SECONDS);
    m_standby = std::make_unique<HlsVariantStandby>(m_player.makeCore(), index,
                                                    m_player.loadCommandOf(index, at), at);
    m_standby->readySgnl.add([this] { onReady(); });
    m_standby->failedSgnl.add([this] { onFailed(); });
}

void HlsVariantHandover::onReady() {
    positionPlayed();
}

void HlsVariantHandover::positionPlayed() {
    if (!m_standby || !m_standby->ready() || m_player.paused())
        return;
    const double now = m_player.position();
    if (now > m_standby->at() + LATE_SECONDS)
        m_standby->moveTo(now + LEAD_SECONDS);
    else if (now >= m_standby->at() - HALF_FRAME_SECONDS)
        takeOver();
}

void HlsVariantHandover::takeOver() {
    const std::unique_ptr<HlsVariantStandby> standby = std::move(m_standby);
    Variant variant{standby->takeCore(), standby->takeRenderer(), standby->renditionIndex(),
                    standby->at(),       standby->width(),        standby->height()};
    m_player.takeCore(variant);
    retire(std::move(variant.core), std::move(variant.renderer));
    m_player.goOnWith(variant);
}

void HlsVariantHandover::retire(std::unique_ptr<MpvHandle> core,
                                std::unique_ptr<MpvPictureRenderer> renderer) {
    // Paused, its output makes no other frame to wait on; the one it holds is taken
    // unseen before the pictures go, so that it waits no longer.
    core->setFlag("pause", true);
    core->onEvent = nullptr;
    renderer->stopTelling();
    m_retiring.push_back({std::move(core), {}});
    const auto retiring = std::prev(m_retiring.end());
    retiring->picturesFreed =
        std::async(std::launch::async, [this, retiring, renderer = std::move(renderer)]() mutable {
            renderer->render(true, 0, 0);
            renderer.reset();
            QMetaObject::invokeMethod(
                m_context.get(), [this, retiring] { m_retiring.erase(retiring); }, Qt::QueuedConnection);
        });
}

void HlsVariantHandover::onFailed() {
    const int index = m_standby->renditionIndex();
    m_standby.reset();
    m_player.failed(index);
}

void HlsVariantHandover::drop() {
    m_standby.reset();
}
