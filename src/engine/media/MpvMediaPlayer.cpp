#include "engine/media/MpvMediaPlayer.h"

#include "engine/Log.h"
#include "engine/media/HlsVariantChecks.h"
#include "engine/media/MpvHandle.h"
#include "engine/media/MpvPictureRenderer.h"
#include "engine/time/FrameDriver.h"

#include <QFileInfo>
#include <algorithm>
#include <mpv/client.h>
#include <utility>

namespace {

const QString NOT_A_PLAYLIST = QStringLiteral("not an HLS playlist");

// The options of one open of an HLS master playlist. It is read by FFmpeg's HLS reader
// only: libmpv's own playlist reader would take any other text for a list of addresses
// to open one after another. That reader opens the variant playlists and the segments
// the master names, which every other medium is kept from (MpvHandle), within the
// protocols FFmpeg is allowed. The variant played is the rendition's (libmpv takes the
// richest variant whose advertised bandwidth is at most hls-bitrate, the poorest when
// none is).
QString hlsOptionsOf(const MediaSource& source, int renditionIndex) {
    return "demuxer=lavf,demuxer-lavf-format=hls,access-references=yes,hls-bitrate=" +
           QString::number(source.variantBandwidthCeilingOf(renditionIndex));
}

const MpvHandle::Options PLAYER_OPTIONS = {
    {"vo", "libmpv"},
    {"hwdec", "no"},
    {"keep-open", "yes"},
    {"hr-seek", "yes"},
    // How far ahead an RTMP server sends. Far enough to ride out a short stall; not so
    // far that nginx's RTMP module has sent a short film whole, its end included, when a
    // seek comes: a seek then lands at the end of the film. And no Nagle's algorithm on
    // the connection: each small command (connect, play, seek) otherwise waits for the
    // server's delayed acknowledgement of the one before, about 40 ms a round trip
    // (FFmpeg's RTMP hands the option on to its TCP connection).
    {"stream-lavf-o", "rtmp_buffer=10000,tcp_nodelay=1"},
    {"osc", "no"},
};

// `core`, its properties observed as a player's.
std::unique_ptr<MpvHandle> observed(std::unique_ptr<MpvHandle> core) {
    for (const char* name : {"time-pos", "duration"})
        core->observe(name, MPV_FORMAT_DOUBLE);
    for (const char* name : {"seekable", "paused-for-cache", "eof-reached"})
        core->observe(name, MPV_FORMAT_FLAG);
    for (const char* name : {"dwidth", "dheight", "cache-speed"})
        core->observe(name, MPV_FORMAT_INT64);
    return core;
}

} // namespace

MpvMediaPlayer::MpvMediaPlayer() : MpvMediaPlayer(std::make_unique<MpvHandle>(PLAYER_OPTIONS)) {}

MpvMediaPlayer::MpvMediaPlayer(MpvHandle::Core core)
    : MpvMediaPlayer(std::make_unique<MpvHandle>(std::move(core))) {}

MpvHandle::Core MpvMediaPlayer::makeCore() {
    return MpvHandle::makeCore(PLAYER_OPTIONS);
}

MpvMediaPlayer::MpvMediaPlayer(std::unique_ptr<MpvHandle> mpv)
    : m_mpv(observed(std::move(mpv))),
      m_renderer(std::make_unique<MpvPictureRenderer>(*m_mpv, [this] { render(false); })),
      m_handover(makeHandover()) {
    m_restartWatch.tickSgnl.add([this] { onRestartTooSlow(); });
    m_mpv->onEvent = [this](const mpv_event& event) {
        handleEvent(event);
    };
}

MpvMediaPlayer::~MpvMediaPlayer() {
    m_handover.reset();
    // The render context must be freed before its core is destroyed.
    m_renderer.reset();
    m_mpv.reset();
}

void MpvMediaPlayer::render(bool force) {
    if (!m_renderer->render(force, int(m_width), int(m_height)))
        return;
    if (!m_position.restarting())
        m_pictureCurrent = true;
    // The start-up benchmark reads when a film first moves on screen.
    if (m_pictureCurrent && !m_paused && !std::exchange(m_movingPictureTold, true))
        Log::moment("media: " + m_source.addressOf(m_streamIndex) + ": first moving picture");
    pictureSgnl.dispatch();
}

QImage MpvMediaPlayer::picture() const {
    return m_renderer->picture();
}

void MpvMediaPlayer::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        if (!m_loadTaken)
            break;
        m_loaded = true;
        if (m_pendingSwitch) {
            m_pendingSwitch = false;
            switchSgnl.dispatch(m_streamIndex);
        }
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (event.reply_userdata == m_loadCommand)
            m_loadTaken = true;
        if (event.reply_userdata != m_positionCommand)
            break;
        m_positionCommandTaken = true;
        if (event.error < 0) {
            // No restart will follow a command that failed.
            m_position.restarted();
            updateBuffering();
        }
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (end->reason != MPV_END_FILE_REASON_ERROR || !m_loadTaken)
            break;
        onOpenFailed(end->error);
        break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        if (!m_positionCommandTaken || !m_loadTaken)
            break;
        m_playbackStarted = true;
        if (m_resumeAt >= 0 && m_source.kind == MediaSource::Kind::Hls)
            m_resumeAt = -1;
        if (m_resumeAt >= 0) {
            positionCommand({"seek", QString::number(m_resumeAt, 'f', 3), "absolute+exact"}, m_resumeAt);
            m_resumeAt = -1;
            break;
        }
        m_position.restarted();
        m_restartWatch.reset();
        if (m_reconnecting) {
            m_reconnecting = false;
            m_reconnect.reset();
            Log::debug(QString("media: %1 goes on at %2 s")
                           .arg(m_source.addressOf(m_streamIndex))
                           .arg(m_position.position()));
        }
        render(true);
        m_pictureCurrent = !m_renderer->picture().isNull();
        updateBuffering();
        // Last: a listener may seek at once.
        updateCanSeek();
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        handleProperty(property->name, property->data, property->format);
        break;
    }
    default:
        break;
    }
}

void MpvMediaPlayer::handleProperty(const char* name, const void* data, int format) {
    if (format == MPV_FORMAT_NONE || !data)
        return;
    const auto flag = [data] {
        return *static_cast<const int*>(data) != 0;
    };
    const auto real = [data] {
        return *static_cast<const double*>(data);
    };
    const auto integer = [data] {
        return double(*static_cast<const int64_t*>(data));
    };
    const QByteArray property(name);
    const bool dynamic = m_source.hasRenditions();
    if (property == "time-pos") {
        // Positions reported before a seek, switch or reconnection has landed are stale,
        // and so is one that playback did not reach by playing.
        if (m_reconnecting || !m_position.report(real()))
            return;
        timeSgnl.dispatch(m_position.position());
        m_handover->positionPlayed();
        if (dynamic && !m_paused) {
            const int next = m_switcher.update(FrameDriver::current().now(), !m_waitingForData);
            if (next != RenditionSwitcher::NO_SWITCH)
                switchRendition(next);
        }
    } else if (property == "duration") {
        m_duration = real();
        updateCanSeek();
    } else if (property == "seekable") {
        m_seekable = flag();
        updateCanSeek();
    } else if (property == "paused-for-cache") {
        m_waitingForData = flag();
        updateBuffering();
        if (m_waitingForData && dynamic && !m_paused && !m_position.restarting() && !m_reconnecting) {
            const int next = m_switcher.stalled(FrameDriver::current().now());
            if (next != RenditionSwitcher::NO_SWITCH)
                switchRendition(next);
        }
    } else if (property == "eof-reached") {
        if (flag() && !m_ended && m_loaded)
            onEndReached();
    } else if (property == "dwidth" || property == "dheight") {
        (property == "dwidth" ? m_width : m_height) = integer();
        // The size may be told after playback restarted: the picture comes now.
        if (!m_position.restarting() && m_loaded && !m_pictureCurrent) {
            render(true);
            m_pictureCurrent = !m_renderer->picture().isNull();
        }
    } else if (property == "cache-speed") {
        RenditionSwitcher::recordThroughput(integer() * 8 / 1000);
    }
}

void MpvMediaPlayer::setBufferTime(double seconds) {
    m_bufferTime = seconds;
    m_mpv->setDouble("cache-pause-wait", seconds);
}

void MpvMediaPlayer::setAutoPlay(bool autoPlay) {
    m_autoPlay = autoPlay;
    // Applies at once only while the medium is still opening. Once it has loaded, the new value
    // waits for the next load.
    if (!m_loaded && m_streamIndex >= 0) {
        m_paused = !autoPlay;
        m_mpv->setFlag("pause", m_paused);
    }
}

void MpvMediaPlayer::load(const MediaSource& source) {
    reset();
    m_source = source;
    m_switcher.reset(source.renditions);
    const double now = FrameDriver::current().now();
    m_streamIndex = source.hasRenditions() ? m_switcher.start(now) : 0;
    const QString address = m_source.addressOf(m_streamIndex);
    if (address.isEmpty()) {
        Log::debug("media: nothing to play");
        failBeforeOpening("no address to play");
        return;
    }
    if (!MpvHandle::mayOpen(address)) {
        sayProblem("Error: " + address + ": " + MpvHandle::NOT_OPENED);
        failBeforeOpening(address + ": " + MpvHandle::NOT_OPENED);
        return;
    }
    m_paused = !m_autoPlay;
    m_mpv->setFlag("pause", m_paused);
    if (source.kind == MediaSource::Kind::Hls) {
        m_variantCheck = HlsVariantChecks::ask(
            source, [this](const std::map<int, QUrl>& missing) { onVariantsMissing(missing); });
    }
    m_mpv->setDouble("hr-seek-demuxer-offset",
                     source.hasRenditions() ? STREAM_SEEK_LEAD_SECONDS : FILE_SEEK_LEAD_SECONDS);
    open();
    postBufferingUpdate();
}

QString MpvMediaPlayer::whyUnplayable(const MediaSource& source) const {
    if (const QString address = source.addressOf(0); !address.isEmpty() && !MpvHandle::mayOpen(address))
        return address + ": " + MpvHandle::NOT_OPENED;
    if (source.onNetwork())
        return {};
    const QFileInfo file(source.url);
    if (!file.exists())
        return source.url + ": no such file";
    return file.size() == 0 ? source.url + ": the file is empty" : QString();
}

void MpvMediaPlayer::positionCommand(const QStringList& args, double target) {
    m_positionCommandTaken = false;
    m_position.moveTo(target);
    m_pictureCurrent = false;
    m_positionCommand = m_mpv->ticketedCommand(args);
    m_restartWatch.reset();
    if (m_source.hasRenditions() && !m_paused)
        m_restartWatch.start();
}

// A rendition that cannot even restart in time is a stall of its own: one too rich for
// the link, chosen just before it slowed down.
void MpvMediaPlayer::onRestartTooSlow() {
    if (!m_position.restarting() || m_reconnecting || m_paused)
        return;
    const int next = m_switcher.stalled(FrameDriver::current().now());
    if (next == RenditionSwitcher::NO_SWITCH)
        return;
    Log::debug(QString("media: %1 has not restarted in %2 s")
                   .arg(m_source.addressOf(m_streamIndex))
                   .arg(RESTART_STALL_SECONDS));
    switchRendition(next);
}

QStringList MpvMediaPlayer::loadCommandOf(int index, double start) const {
    QStringList command = {"loadfile", m_source.addressOf(index), "replace"};
    if (m_source.kind != MediaSource::Kind::Hls)
        return command;
    QString options = hlsOptionsOf(m_source, index);
    if (start >= 0)
        options += ",start=" + QString::number(start, 'f', 3);
    return command << options;
}

void MpvMediaPlayer::open() {
    // libmpv pauses at the end of a file it keeps open, and a stream that broke off
    // ended so: the reopen plays, or not, as the player does.
    m_mpv->setFlag("pause", m_paused);
    // A reopen keeps the position it goes on at: over HLS the open starts there, over
    // RTMP the seek after the load reaches it.
    positionCommand(loadCommandOf(m_streamIndex, m_resumeAt), std::max(m_resumeAt, 0.0));
    m_loadCommand = m_positionCommand;
    m_loadTaken = false;
}

void MpvMediaPlayer::switchRendition(int index) {
    const int from = m_handover->underWay() ? m_handover->renditionIndex() : m_streamIndex;
    Log::debug(QString("media: %1: rendition %2 -> %3 kbit/s, throughput %4 kbit/s")
                   .arg(m_source.addressOf(m_streamIndex))
                   .arg(m_source.bitrateOf(from))
                   .arg(m_source.bitrateOf(index))
                   .arg(RenditionSwitcher::measuredThroughput()));
    changeRendition(index);
}

void MpvMediaPlayer::changeRendition(int index) {
    if (m_source.kind == MediaSource::Kind::Hls && m_playbackStarted && !m_reconnecting) {
        // A playback that waits changes where it waits; one that plays, a lead further on.
        m_handover->begin(index, m_waitingForData || m_position.restarting() || m_paused);
        return;
    }
    m_streamIndex = index;
    m_pendingSwitch = true;
    m_resumeAt = m_position.position();
    open();
    updateBuffering();
}

void MpvMediaPlayer::onVariantsMissing(const std::map<int, QUrl>& missing) {
    std::vector<int> withdrawn;
    for (const auto& [index, playlist] : missing) {
        Log::debug(QString("media: %1: no variant playlist for %2 kbit/s (%3): that rendition is left out")
                       .arg(m_source.url)
                       .arg(m_source.bitrateOf(index))
                       .arg(playlist.toString()));
        withdrawn.push_back(index);
    }
    const int next = m_switcher.withdraw(withdrawn);
    // A change of variant under way to one withdrawn goes no further.
    if (m_handover->underWay() && m_handover->renditionIndex() != next)
        m_handover->drop();
    const int playing = m_handover->underWay() ? m_handover->renditionIndex() : m_streamIndex;
    if (next == playing)
        return;
    Log::debug(QString("media: %1: rendition %2 -> %3 kbit/s, its variant playlist missing")
                   .arg(m_source.url)
                   .arg(m_source.bitrateOf(playing))
                   .arg(m_source.bitrateOf(next)));
    if (m_reconnecting) {
        // The next open after the wait is of that rendition.
        m_streamIndex = next;
        m_pendingSwitch = true;
        return;
    }
    changeRendition(next);
}

std::unique_ptr<HlsVariantHandover> MpvMediaPlayer::makeHandover() {
    HlsVariantHandover::Player player;
    player.makeCore = [this] {
        auto core = observed(std::make_unique<MpvHandle>(PLAYER_OPTIONS));
        core->setVolume(m_mpv->volume());
        core->setDouble("cache-pause-wait", m_bufferTime);
        core->setDouble("hr-seek-demuxer-offset", STREAM_SEEK_LEAD_SECONDS);
        return core;
    };
    player.loadCommandOf = [this](int index, double at) {
        return loadCommandOf(index, at);
    };
    player.position = [this] {
        return m_position.position();
    };
    player.paused = [this] {
        return m_paused;
    };
    player.takeCore = [this](HlsVariantHandover::Variant& variant) {
        takeCore(variant);
    };
    player.goOnWith = [this](const HlsVariantHandover::Variant& variant) {
        goOnWith(variant);
    };
    player.failed = [this](int index) {
        onVariantFailed(index);
    };
    return std::make_unique<HlsVariantHandover>(std::move(player));
}

void MpvMediaPlayer::takeCore(HlsVariantHandover::Variant& variant) {
    std::swap(m_mpv, variant.core);
    std::swap(m_renderer, variant.renderer);
    m_mpv->onEvent = [this](const mpv_event& event) {
        handleEvent(event);
    };
    m_renderer->setFrameReady([this] { render(false); });
}

void MpvMediaPlayer::goOnWith(const HlsVariantHandover::Variant& variant) {
    m_mpv->setFlag("pause", m_paused);
    m_streamIndex = variant.renditionIndex;
    m_width = variant.width;
    m_height = variant.height;
    m_position.moveTo(variant.at);
    m_position.restarted();
    m_positionCommandTaken = true;
    m_loadTaken = true;
    m_waitingForData = false;
    m_restartWatch.reset();
    m_pictureCurrent = true;
    Log::debug(QString("media: %1 goes on at %2 s at %3 kbit/s")
                   .arg(m_source.addressOf(m_streamIndex))
                   .arg(variant.at)
                   .arg(m_source.bitrateOf(m_streamIndex)));
    pictureSgnl.dispatch();
    updateBuffering();
    switchSgnl.dispatch(m_streamIndex);
}

void MpvMediaPlayer::onVariantFailed(int index) {
    Log::debug(QString("media: %1: the variant of %2 kbit/s cannot be opened: staying at %3 kbit/s")
                   .arg(m_source.addressOf(m_streamIndex))
                   .arg(m_source.bitrateOf(index))
                   .arg(m_source.bitrateOf(m_streamIndex)));
    m_switcher.keep(m_streamIndex, FrameDriver::current().now());
}

void MpvMediaPlayer::abandonHandover() {
    if (!m_handover->underWay())
        return;
    m_streamIndex = m_handover->renditionIndex();
    m_pendingSwitch = true;
    m_handover->drop();
}

void MpvMediaPlayer::play() {
    m_paused = false;
    m_mpv->setFlag("pause", false);
}

void MpvMediaPlayer::pause() {
    m_paused = true;
    m_mpv->setFlag("pause", true);
}

void MpvMediaPlayer::stop() {
    m_loadTaken = false;
    m_loadCommand = m_mpv->ticketedCommand({"stop"});
    reset();
    postBufferingUpdate();
}

void MpvMediaPlayer::reset() {
    m_handover->drop();
    m_variantCheck.reset();
    m_source = {};
    m_loaded = false;
    m_canSeek = false;
    m_position = {};
    m_pendingSwitch = false;
    m_resumeAt = -1;
    m_seekable = false;
    m_playbackStarted = false;
    m_waitingForData = false;
    m_ended = false;
    m_reconnecting = false;
    m_reconnect.reset();
    m_failure.clear();
    m_duration = 0;
    m_streamIndex = -1;
    m_pictureCurrent = false;
    m_movingPictureTold = false;
}

void MpvMediaPlayer::seek(double seconds) {
    if (!m_loaded)
        return;
    m_ended = false;
    if (m_reconnecting) {
        // The stream goes on there once it is open again.
        m_resumeAt = seconds;
        m_position.moveTo(seconds);
        return;
    }
    if (m_handover->underWay()) {
        abandonHandover();
        m_resumeAt = seconds;
        open();
    } else {
        positionCommand({"seek", QString::number(seconds, 'f', 3), "absolute+exact"}, seconds);
        m_resumeAt = -1;
    }
    postBufferingUpdate();
}

// libmpv tells the end of the file, which is one only where playing reached it.
void MpvMediaPlayer::onEndReached() {
    if (m_position.reached(m_duration, EARLY_END_SECONDS)) {
        m_ended = true;
        completeSgnl.dispatch();
    } else if (m_source.onNetwork()) {
        reconnectLater();
    } else {
        m_ended = true;
        fail(QString("it stops at %1 s of its %2 s").arg(m_position.position()).arg(m_duration));
        sayProblem("Error: " + m_failure);
    }
}

void MpvMediaPlayer::sayProblem(const QString& line) const {
    if (m_warming)
        Log::debug("media: while warming: " + line);
    else
        Log::problem(line);
}

void MpvMediaPlayer::onOpenFailed(int error) {
    // FFmpeg's HLS reader alone reads the playlist: an answer it cannot read as one is no
    // outage, and no wait for the server mends it.
    const bool notPlaylist = m_source.kind == MediaSource::Kind::Hls && error == MPV_ERROR_UNKNOWN_FORMAT;
    const QString reason =
        notPlaylist ? NOT_A_PLAYLIST + " (" + MpvHandle::errorText(error) + ")" : MpvHandle::errorText(error);
    sayProblem("Error: " + m_source.addressOf(m_streamIndex) + ": " + reason);
    m_position.restarted();
    if (m_source.onNetwork() && !notPlaylist) {
        reconnectLater();
        return;
    }
    m_loaded = false;
    fail(reason);
}

void MpvMediaPlayer::fail(const QString& reason) {
    m_pendingSwitch = false;
    m_failure = m_source.addressOf(m_streamIndex) + ": " + reason;
    updateBuffering();
    // Last: a listener may load again at once.
    failedSgnl.dispatch();
}

void MpvMediaPlayer::failBeforeOpening(const QString& failure) {
    // Whatever played before must not go on as if it were this load.
    stop();
    m_failure = failure;
    // Told between frames like a failure libmpv reports, unless a later load or stop
    // has taken its place.
    const unsigned long long failedLoad = m_loadCommand;
    QMetaObject::invokeMethod(
        m_mpv.get(),
        [this, failedLoad] {
            if (m_loadCommand == failedLoad)
                failedSgnl.dispatch();
        },
        Qt::QueuedConnection);
}

void MpvMediaPlayer::reconnectLater() {
    abandonHandover();
    const QString address = m_source.addressOf(m_streamIndex);
    if (!m_reconnecting) {
        m_reconnecting = true;
        // A rendition switch under way already keeps where it goes on.
        if (m_resumeAt < 0 && m_position.position() > 0)
            m_resumeAt = m_position.position();
        if (m_playbackStarted) {
            Log::debug(QString("media: %1 broke off at %2 s").arg(address).arg(std::max(m_resumeAt, 0.0)));
            // Over HLS the break shows only where what was read ahead runs out, maybe
            // after the server came back: it is opened again at once first.
            updateBuffering();
            Log::debug(QString("media: opening %1 again at once").arg(address));
            open();
            return;
        }
        Log::debug(QString("media: %1 cannot be opened: waiting for its server").arg(address));
    }
    updateBuffering();
    const double delay = m_reconnect.schedule([this] { open(); }, address);
    Log::debug(QString("media: opening %1 again in %2 s").arg(address).arg(delay));
}

void MpvMediaPlayer::updateCanSeek() {
    // During a rendition switch the media stays seekable, as it was.
    const bool canSeek = m_canSeek || (m_seekable && m_playbackStarted && m_duration > 0);
    if (canSeek == m_canSeek)
        return;
    m_canSeek = canSeek;
    canSeekSgnl.dispatch(canSeek);
}

void MpvMediaPlayer::postBufferingUpdate() {
    // The change is told between frames, like every other notification.
    QMetaObject::invokeMethod(
        m_mpv.get(), [this] { updateBuffering(); }, Qt::QueuedConnection);
}

void MpvMediaPlayer::updateBuffering() {
    const bool buffering =
        m_streamIndex >= 0 && (m_position.restarting() || m_waitingForData || m_reconnecting);
    if (buffering == m_buffering)
        return;
    m_buffering = buffering;
    bufferingSgnl.dispatch(buffering);
}

void MpvMediaPlayer::setVolume(double volume) {
    m_mpv->setVolume(volume);
}

double MpvMediaPlayer::volume() const {
    return m_mpv->volume();
}
