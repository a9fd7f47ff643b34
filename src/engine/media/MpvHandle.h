#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct mpv_handle;
struct mpv_event;

// One libmpv player core, created with the given options and those every player of
// the documentary shares (idle between files, no terminal, configuration, key bindings
// or web-page helper; FFmpeg opening only the protocols of http, https and rtmp, and
// nothing beside or within the medium it is given), and initialised. libmpv
// wakes it from its own threads; the wake-up only queues a call to the main thread,
// where every pending event is handed to onEvent, one after another, between
// display frames. Commands and property writes are asynchronous, so no call blocks
// the main thread on the player.
//
// Making a core (creating and initialising it) takes some 10 ms: makeCore() does it on
// any thread, and the handle then takes the core on the main thread.
//
// Failure: when libmpv cannot be created (for instance under a non-C numeric
// locale) valid() is false, a line is logged, and every call does nothing.
// Destruction detaches the wake-up first, then the core is destroyed on a
// short-lived thread so that its shutdown never stalls the main thread; a render
// context made on the core must be freed before. The core libmpv made first, which
// holds FFmpeg's messages for every core, is kept until the others are gone; a core made
// while it shuts down waits for it.
class MpvHandle : public QObject {
    Q_OBJECT
public:
    using Options = std::vector<std::pair<const char*, QString>>;

    // A core made and initialised, not yet taken by a handle; destroyed if never taken.
    struct CoreDestroyer {
        void operator()(mpv_handle* core) const;
    };
    using Core = std::unique_ptr<mpv_handle, CoreDestroyer>;

    // Makes a core with the options every player shares and `options`: any thread, several
    // at once; none when libmpv cannot (logged). The first the process makes holds
    // FFmpeg's messages (see above): while no core lives, cores are made one at a time. A
    // core made while the last holder shuts down waits for it.
    static Core makeCore(const Options& options);
    // Makes the core here.
    explicit MpvHandle(const Options& options);
    // Takes a core made by makeCore. Main thread.
    explicit MpvHandle(Core core);
    ~MpvHandle() override;

    bool valid() const { return m_handle != nullptr; }

    // Whether a player may give a core `address` to open: an http, https or rtmp address,
    // or a local file's path. libmpv opens its own protocols (file://, memory://, edl://,
    // bd://...) whatever FFmpeg is allowed: an address with any other is never loaded.
    static bool mayOpen(const QString& address);
    // What a player says of an address it may not open.
    static inline const QString NOT_OPENED =
        QStringLiteral("not an http, https or rtmp address nor a local file: it is not opened");

    // Logs "Error: " with the medium's address and libmpv's reason, as every medium that
    // cannot be opened is logged.
    static void logCannotPlay(const QString& address, int error);
    // libmpv's words for an error code.
    static QString errorText(int error);
    mpv_handle* handle() const { return m_handle; }

    // Sends a command; its reply (MPV_EVENT_COMMAND_REPLY) carries no ticket.
    void command(const QStringList& args);
    // Sends a command and returns the ticket its reply carries: every ticket is new, on
    // every core, so that a reply is never taken for a later command's.
    unsigned long long ticketedCommand(const QStringList& args);
    void setFlag(const char* name, bool value);
    void setDouble(const char* name, double value);
    // Asks for MPV_EVENT_PROPERTY_CHANGE events of a property, in the given format.
    void observe(const char* name, int format);
    // The core's own volume, 0 to 1 (clamped); what it plays at is that times the
    // global volume (SoundMixer), followed as it changes.
    void setVolume(double volume);
    double volume() const { return m_volume; }

    // Called on the main thread for every event (never MPV_EVENT_NONE).
    std::function<void(const mpv_event&)> onEvent;

    // Test and benchmark hook: the audio output of cores created from now on ("null"
    // where there is no sound device). Empty: libmpv's choice.
    static void setAudioOutput(const QString& name);

private:
    void sendCommand(const QStringList& args, unsigned long long ticket);
    void wakeUp();
    void drainEvents();
    void applyVolume();

    mpv_handle* m_handle = nullptr;
    double m_volume = 1;
    std::uint64_t m_mixerListener = 0; // on SoundMixer::volumeSgnl()
    std::atomic<bool> m_wakePending{false};
};
