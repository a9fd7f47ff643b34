#include "engine/media/MpvHandle.h"

#include "engine/Log.h"
#include "engine/ProcessMemory.h"
#include "engine/media/SoundMixer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <future>
#include <mpv/client.h>
#include <mutex>
#include <thread>

namespace {
QString s_audioOutput;

// What FFmpeg may open for a core, in the stream libmpv opens and in what a demuxer opens
// from within a file: the media come over http, https and rtmp, which run over tcp and
// tls. Local files are libmpv's own and need none.
const QString ALLOWED_PROTOCOLS = QStringLiteral("protocol_whitelist=[http,https,tcp,tls,rtmp]");
const char* const FFMPEG_OPTIONS[] = {"stream-lavf-o", "demuxer-lavf-o"};

// Whatever FFmpeg options a player gives, the allowed protocols are among them.
void allowOnlyMediaProtocols(MpvHandle::Options& options) {
    for (const char* name : FFMPEG_OPTIONS) {
        const auto given = std::find_if(options.begin(), options.end(), [name](const auto& option) {
            return std::strcmp(option.first, name) == 0;
        });
        if (given == options.end())
            options.emplace_back(name, ALLOWED_PROTOCOLS);
        else
            given->second = ALLOWED_PROTOCOLS + ',' + given->second;
    }
}
#ifdef Q_OS_LINUX
// The sound servers and the kernel's own. libmpv's further fallbacks are left out: SDL's
// audio, probed by several players at once on a machine without sound, crashes or
// hangs a player's core for good.
const QString DEFAULT_AUDIO_OUTPUTS = QStringLiteral("pipewire,pulse,alsa");

// Whether a sound server or a sound card is there to be probed. Where none is, probing
// the outputs only fills the terminal with the sound libraries' complaints, which
// cannot be turned off from here.
bool soundCanBeHeard() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool server = qEnvironmentVariableIsSet("PULSE_SERVER") ||
                        (!runtime.isEmpty() && (QFileInfo::exists(runtime + "/pipewire-0") ||
                                                QFileInfo::exists(runtime + "/pulse/native")));
    return server || !QDir("/dev/snd").entryList({"pcm*"}, QDir::System).isEmpty();
}

QString defaultAudioOutputs() {
    static const QString outputs = soundCanBeHeard() ? DEFAULT_AUDIO_OUTPUTS : QStringLiteral("null");
    return outputs;
}
#else
// libmpv's own order of the platform's outputs.
QString defaultAudioOutputs() {
    return {};
}
#endif

// libmpv hands FFmpeg's messages to its own log only while the first core it made still
// lives: once that one is gone, the others' (a stream closed while still opening says it
// was not probed whole) reach standard error, where only the documentary's problems
// belong. So that core is shut down after every other one, and a core made then waits
// for the shutdown to end, so that it holds the log in its turn.
struct LogHolder {
    mpv_handle* core = nullptr;
    bool released = false; // its handle has gone; it waits for the others
    int cores = 0;         // the cores alive, this one included
    // The shutdown of the last holder and of the core before it.
    std::shared_future<void> gone;
};
LogHolder s_logHolder;
// Cores are made on any thread, and released on the main one.
std::mutex s_logHolderMutex;
// While no core lives, the one made next holds the messages: cores are then made one at a
// time, so that the holder is the one libmpv made first.
std::mutex s_firstCoreMutex;

bool noCoreLives() {
    const std::lock_guard lock(s_logHolderMutex);
    return !s_logHolder.core;
}

void awaitLogHolderGone() {
    std::shared_future<void> gone;
    {
        const std::lock_guard lock(s_logHolderMutex);
        gone = s_logHolder.gone;
    }
    if (gone.valid())
        gone.wait();
}

void coreMade(mpv_handle* core) {
    const std::lock_guard lock(s_logHolderMutex);
    if (!s_logHolder.core)
        s_logHolder.core = core;
    ++s_logHolder.cores;
}

void coreReleased(mpv_handle* core) {
    const std::lock_guard lock(s_logHolderMutex);
    const bool holder = core == s_logHolder.core;
    if (holder && s_logHolder.cores > 1) {
        s_logHolder.released = true;
        return;
    }
    --s_logHolder.cores;
    const bool holderWaits = s_logHolder.released && s_logHolder.cores == 1;
    if (!holder && !holderWaits) {
        std::thread([core] {
            mpv_terminate_destroy(core);
            ProcessMemory::returnFreedMemory();
        }).detach();
        return;
    }
    mpv_handle* const last = holderWaits ? s_logHolder.core : nullptr;
    s_logHolder = {};
    s_logHolder.gone = std::async(std::launch::async, [core, last] {
                           mpv_terminate_destroy(core);
                           if (last)
                               mpv_terminate_destroy(last);
                           ProcessMemory::returnFreedMemory();
                       }).share();
}
} // namespace

bool MpvHandle::mayOpen(const QString& address) {
    const qsizetype protocolEnd = address.indexOf(QLatin1String("://"));
    if (protocolEnd < 0)
        return !address.isEmpty();
    const QString protocol = address.left(protocolEnd).toLower();
    return protocol == "http" || protocol == "https" || protocol == "rtmp";
}

void MpvHandle::setAudioOutput(const QString& name) {
    s_audioOutput = name;
}

void MpvHandle::CoreDestroyer::operator()(mpv_handle* core) const {
    coreReleased(core);
}

MpvHandle::Core MpvHandle::makeCore(const Options& options) {
    awaitLogHolderGone();
    std::unique_lock alone(s_firstCoreMutex, std::defer_lock);
    if (noCoreLives()) {
        alone.lock();
        // Another was made first meanwhile: this one need not wait for the others.
        if (!noCoreLives())
            alone.unlock();
    }
    mpv_handle* core = mpv_create();
    if (!core) {
        Log::debug("media: libmpv could not be created (is LC_NUMERIC \"C\"?)");
        return nullptr;
    }
    // A core opens the one medium it is given: no file beside it (subtitles, cover art,
    // another sound), nothing a file refers to, no entry of a playlist fetched from the
    // network that is not on the network itself. And none of libmpv's own scripts: each
    // would run a Lua interpreter on a thread of its own in every core, for an on-screen
    // interface, statistics, a console and profiles that the documentary never shows or
    // uses.
    Options all = {
        {"idle", "yes"},
        {"terminal", "no"},
        {"config", "no"},
        {"input-default-bindings", "no"},
        {"ytdl", "no"},
        {"autoload-files", "no"},
        {"access-references", "no"},
        {"load-unsafe-playlists", "no"},
        {"osc", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
    };
    all.insert(all.end(), options.begin(), options.end());
    allowOnlyMediaProtocols(all);
    // Without a sound device, sounds and films still play, silently, and keep their
    // time: a sound that failed instead would never end its section.
    all.emplace_back("audio-fallback-to-null", "yes");
    const QString audioOutputs = s_audioOutput.isEmpty() ? defaultAudioOutputs() : s_audioOutput;
    if (!audioOutputs.isEmpty())
        all.emplace_back("ao", audioOutputs);
    for (const auto& [name, value] : all) {
        if (mpv_set_option_string(core, name, value.toUtf8().constData()) < 0)
            Log::debug(QString("media: libmpv refused option %1=%2").arg(name, value));
    }
    if (mpv_initialize(core) < 0) {
        Log::debug("media: libmpv could not be initialised");
        mpv_terminate_destroy(core);
        return nullptr;
    }
    coreMade(core);
    return Core(core);
}

MpvHandle::MpvHandle(const Options& options) : MpvHandle(makeCore(options)) {}

MpvHandle::MpvHandle(Core core) : m_handle(core.release()) {
    if (!m_handle)
        return;
    mpv_set_wakeup_callback(
        m_handle, [](void* self) { static_cast<MpvHandle*>(self)->wakeUp(); }, this);
    m_mixerListener = SoundMixer::volumeSgnl().add([this](double) { applyVolume(); });
    applyVolume();
}

MpvHandle::~MpvHandle() {
    if (!m_handle)
        return;
    SoundMixer::volumeSgnl().remove(m_mixerListener);
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    coreReleased(m_handle);
}

void MpvHandle::wakeUp() {
    // Any thread. One queued drain at a time is enough: it empties the whole queue.
    if (m_wakePending.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &MpvHandle::drainEvents, Qt::QueuedConnection);
}

void MpvHandle::drainEvents() {
    m_wakePending = false;
    while (m_handle) {
        mpv_event* event = mpv_wait_event(m_handle, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        if (onEvent)
            onEvent(*event);
    }
}

void MpvHandle::command(const QStringList& args) {
    sendCommand(args, 0);
}

unsigned long long MpvHandle::ticketedCommand(const QStringList& args) {
    static unsigned long long lastTicket = 0;
    sendCommand(args, ++lastTicket);
    return lastTicket;
}

void MpvHandle::sendCommand(const QStringList& args, unsigned long long ticket) {
    if (!m_handle)
        return;
    std::vector<QByteArray> bytes;
    bytes.reserve(args.size());
    for (const QString& arg : args)
        bytes.push_back(arg.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    argv.push_back(nullptr);
    mpv_command_async(m_handle, ticket, argv.data());
}

void MpvHandle::setFlag(const char* name, bool value) {
    if (!m_handle)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_handle, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvHandle::setDouble(const char* name, double value) {
    if (!m_handle)
        return;
    mpv_set_property_async(m_handle, 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvHandle::observe(const char* name, int format) {
    if (m_handle)
        mpv_observe_property(m_handle, 0, name, mpv_format(format));
}

void MpvHandle::setVolume(double volume) {
    m_volume = std::clamp(volume, 0.0, 1.0);
    applyVolume();
}

void MpvHandle::applyVolume() {
    setDouble("volume", m_volume * SoundMixer::volume() * 100);
}

QString MpvHandle::errorText(int error) {
    return QString::fromUtf8(mpv_error_string(error));
}

void MpvHandle::logCannotPlay(const QString& address, int error) {
    Log::problem(QString("Error: %1: %2").arg(address, errorText(error)));
}
