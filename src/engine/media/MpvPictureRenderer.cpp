#include "engine/media/MpvPictureRenderer.h"

#include "engine/Log.h"
#include "engine/media/MpvHandle.h"

#include <cstdlib>
#include <cstring>
#include <mpv/render.h>

namespace {

// libmpv's software renderer is fastest on 64-byte-aligned rows and pointers.
constexpr int ROW_ALIGNMENT = 64;

QImage alignedImage(int width, int height) {
    const qsizetype stride = (qsizetype(width) * 4 + ROW_ALIGNMENT - 1) / ROW_ALIGNMENT * ROW_ALIGNMENT;
    void* data = std::aligned_alloc(ROW_ALIGNMENT, stride * height);
    if (!data)
        return {};
    std::memset(data, 0, stride * height);
    return QImage(static_cast<uchar*>(data), width, height, stride, QImage::Format_RGB32, std::free, data);
}
} // namespace

MpvPictureRenderer::MpvPictureRenderer(MpvHandle& mpv, std::function<void()> frameReady)
    : m_mpv(mpv), m_frameReady(std::move(frameReady)) {
    if (!m_mpv.valid())
        return;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_render, m_mpv.handle(), params) < 0) {
        Log::debug("media: libmpv has no software renderer; video stays dark");
        m_render = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(
        m_render, [](void* self) { static_cast<MpvPictureRenderer*>(self)->scheduleRender(); }, this);
}

MpvPictureRenderer::~MpvPictureRenderer() {
    if (!m_render)
        return;
    // libmpv's render thread reads this until the update callback is gone.
    mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
    mpv_render_context_free(m_render);
}

void MpvPictureRenderer::stopTelling() {
    if (m_render)
        mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
    m_alive.reset();
}

void MpvPictureRenderer::scheduleRender() {
    // Any thread: libmpv calls this from its own. Rendering happens on the main thread;
    // the call queued goes with the core, or with this if it goes first.
    if (m_renderPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        &m_mpv,
        [this, alive = std::weak_ptr<bool>(m_alive)] {
            if (alive.expired())
                return;
            m_renderPending = false;
            m_frameReady();
        },
        Qt::QueuedConnection);
}

bool MpvPictureRenderer::render(bool force, int width, int height) {
    if (!m_render)
        return false;
    const uint64_t flags = mpv_render_context_update(m_render);
    if (!(flags & MPV_RENDER_UPDATE_FRAME) && !force)
        return false;
    // libmpv tells the picture's size only once its output has handed the first frame
    // over, and its output waits up to 200 ms for this render to take it: a frame of a
    // size not told yet is taken unseen, and drawn again at its size when that comes.
    if (width <= 0 || height <= 0) {
        QImage unseen = alignedImage(1, 1);
        if (!unseen.isNull())
            drawInto(unseen);
        return false;
    }
    if (m_picture.width() != width || m_picture.height() != height)
        m_picture = alignedImage(width, height);
    return !m_picture.isNull() && drawInto(m_picture);
}

bool MpvPictureRenderer::drawInto(QImage& picture) {
    int size[2] = {picture.width(), picture.height()};
    size_t stride = size_t(picture.bytesPerLine());
    int block = 0; // never wait for the frame's due time on the main thread
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, picture.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return mpv_render_context_render(m_render, params) >= 0;
}
