#pragma once

#include <QImage>
#include <atomic>
#include <functional>
#include <memory>

class MpvHandle;
struct mpv_render_context;

// The pictures of one libmpv core (vo=libmpv), drawn through libmpv's software render
// API into a 64-byte-aligned RGB32 image on the main thread, without waiting for the
// frame's due time. libmpv says from its own threads that a frame is ready; that is
// handed to the main thread, where `frameReady` is called, once for any number of
// notices in between.
//
// Without a software renderer (a core that could not be made, say) it logs a line and
// never draws. The core must outlive it: the render context is freed when it goes.
// Main thread only, but for libmpv's notice, and for what follows stopTelling().
class MpvPictureRenderer {
public:
    MpvPictureRenderer(MpvHandle& mpv, std::function<void()> frameReady);
    ~MpvPictureRenderer();
    MpvPictureRenderer(const MpvPictureRenderer&) = delete;
    MpvPictureRenderer& operator=(const MpvPictureRenderer&) = delete;

    // Draws libmpv's frame into picture() at width x height, if libmpv has a new one or
    // `force`; true when picture() holds it. A frame before its size is known (width or
    // height 0) is taken unseen, and false.
    bool render(bool force, int width, int height);
    // Whom libmpv's frames are told to from now on (a core taken over by another player).
    void setFrameReady(std::function<void()> frameReady) { m_frameReady = std::move(frameReady); }
    // No frame is told from now on, not even one already on its way: this may then be
    // used and destroyed on one other thread, its render context freed there (freeing it
    // waits for libmpv to shut the core's video output down).
    void stopTelling();
    // The picture last drawn; null before the first.
    const QImage& picture() const { return m_picture; }

private:
    void scheduleRender();
    bool drawInto(QImage& picture);

    // Held by the calls to the main thread on their way (this may go before its core).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    MpvHandle& m_mpv;
    std::function<void()> m_frameReady;
    mpv_render_context* m_render = nullptr;
    std::atomic<bool> m_renderPending{false};
    QImage m_picture;
};
