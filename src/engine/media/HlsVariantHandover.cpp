#include "engine/media/HlsVariantHandover.h"

#include "engine/media/HlsVariantStandby.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/MpvPictureRenderer.h"

namespace {
// A core let go while its own events may be under way: its pictures go at once, the core
// once the event loop is back.
void retire(std::unique_ptr<MpvHandle> core, std::unique_ptr<MpvPictureRenderer> renderer) {
    // Its output waits up to 200 ms for a frame to be taken before it can be let go, and
    // the main thread with it: it is paused, so that it makes no other, and the frame it
    // holds is taken unseen first.
    core->setFlag("pause", true);
    renderer->render(true, 0, 0);
    renderer.reset();
    core->onEvent = nullptr;
    core.release()->deleteLater();
}
} // namespace

HlsVariantHandover::HlsVariantHandover(Player player) : m_player(std::move(player)) {}

HlsVariantHandover::~HlsVariantHandover() = default;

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

void HlsVariantHandover::onFailed() {
    const int index = m_standby->renditionIndex();
    m_standby.reset();
    m_player.failed(index);
}

void HlsVariantHandover::drop() {
    m_standby.reset();
}
