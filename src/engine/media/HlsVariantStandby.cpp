/*
 * Opens a variant on its own paused core and follows the core's events until the picture of the
 * wanted moment is drawn. A command goes out with a ticket; its reply, then the playback restart,
 * then a drawn picture lead to ready, and an error on the way leads to failure. Both outcomes are
 * queued to the event loop, and moveTo() runs the same sequence again for another moment.
 */
#include "engine/media/HlsVariantStandby.h"

#include "engine/media/MpvHandle.h"
#include "engine/media/MpvPictureRenderer.h"

#include <mpv/client.h>

HlsVariantStandby::HlsVariantStandby(std::unique_ptr<MpvHandle> core, int renditionIndex,
                                     const QStringList& loadCommand, double at)
    : m_core(std::move(core)), m_renditionIndex(renditionIndex), m_at(at) {
    m_renderer = std::make_unique<MpvPictureRenderer>(*m_core, [this] { drawPicture(); });
    m_core->onEvent = [this](const mpv_event& event) {
        handleEvent(event);
    };
    // Set before the load, so that playback does not run on past the moment once the file opens.
    m_core->setFlag("pause", true);
    m_command = m_core->ticketedCommand(loadCommand);
}

HlsVariantStandby::~HlsVariantStandby() {
    // The render context goes before its core.
    m_renderer.reset();
    // Null once takeCore() has handed the core over.
    if (!m_core)
        return;
    m_core->onEvent = nullptr;
    m_core.release()->deleteLater();
}

void HlsVariantStandby::tellLater(Signal<>& signal) {
    // The core is the context, so the notice lapses with it; the weak pointer covers the other
    // case, a core that outlives this object and its signals.
    QMetaObject::invokeMethod(
        m_core.get(),
        [alive = std::weak_ptr<bool>(m_alive), &signal] {
            if (!alive.expired())
                signal.dispatch();
        },
        Qt::QueuedConnection);
}

// A ready notice already queued still arrives after this, so a listener has to check ready()
// again.
void HlsVariantStandby::moveTo(double at) {
    m_at = at;
    m_ready = false;
    m_restarted = false;
    m_commandTaken = false;
    m_command = m_core->ticketedCommand({"seek", QString::number(at, 'f', 3), "absolute+exact"});
}

std::unique_ptr<MpvHandle> HlsVariantStandby::takeCore() {
    m_core->onEvent = nullptr;
    return std::move(m_core);
}

std::unique_ptr<MpvPictureRenderer> HlsVariantStandby::takeRenderer() {
    return std::move(m_renderer);
}

void HlsVariantStandby::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata != m_command)
            break;
        m_commandTaken = true;
        if (event.error < 0)
            tellLater(failedSgnl);
        break;
    case MPV_EVENT_END_FILE:
        // The reply to a load only says that libmpv accepted it; a file that then fails to open is
        // told here.
        if (static_cast<const mpv_event_end_file*>(event.data)->reason == MPV_END_FILE_REASON_ERROR &&
            m_commandTaken)
            tellLater(failedSgnl);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (!m_commandTaken)
            break;
        m_restarted = true;
        drawPicture();
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (property->format != MPV_FORMAT_INT64 || !property->data)
            break;
        const QByteArray name(property->name);
        const double value = double(*static_cast<const int64_t*>(property->data));
        if (name == "dwidth")
            m_width = value;
        else if (name == "dheight")
            m_height = value;
        else
            break;
        // The size may be told after playback restarted: the picture comes now.
        drawPicture();
        break;
    }
    default:
        break;
    }
}

void HlsVariantStandby::drawPicture() {
    if (!m_renderer)
        return;
    const bool drawn = m_renderer->render(m_restarted, int(m_width), int(m_height));
    // Pictures from before the restart may show another moment and do not count. m_ready keeps
    // later redraws from telling again.
    if (!drawn || !m_restarted || m_ready)
        return;
    m_ready = true;
    tellLater(readySgnl);
}
