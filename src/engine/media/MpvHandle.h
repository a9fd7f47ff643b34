#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <utility>
#include <vector>

struct mpv_handle;
struct mpv_event;

// One libmpv player core, created with the given options and initialised. libmpv
// wakes it from its own threads; the wake-up only queues a call to the main thread,
// where every pending event is handed to onEvent, one after another, between
// display frames. Commands and property writes are asynchronous, so no call blocks
// the main thread on the player.
//
// Failure: when libmpv cannot be created (for instance under a non-C numeric
// locale) valid() is false, a line is logged, and every call does nothing.
// Destruction detaches the wake-up first, then the core is destroyed on a
// short-lived thread so that its shutdown never stalls the main thread.
class MpvHandle : public QObject {
    Q_OBJECT
public:
    using Options = std::vector<std::pair<const char*, QString>>;

    explicit MpvHandle(const Options& options);
    ~MpvHandle() override;

    bool valid() const { return m_handle != nullptr; }
    mpv_handle* handle() const { return m_handle; }

    // The reply (MPV_EVENT_COMMAND_REPLY) carries replyId.
    void command(const QStringList& args, unsigned long long replyId = 0);
    void setFlag(const char* name, bool value);
    void setDouble(const char* name, double value);
    // Asks for MPV_EVENT_PROPERTY_CHANGE events of a property, in the given format.
    void observe(const char* name, int format);

    // Called on the main thread for every event (never MPV_EVENT_NONE).
    std::function<void(const mpv_event&)> onEvent;
    // Called on the main thread before the core goes away (the render context must
    // be freed first).
    std::function<void()> onShutdown;

    // Test and benchmark hook: the audio output of cores created from now on ("null"
    // where there is no sound device). Empty: libmpv's choice.
    static void setAudioOutput(const QString& name);

private:
    void wakeUp();
    void drainEvents();

    mpv_handle* m_handle = nullptr;
    std::atomic<bool> m_wakePending{false};
};
