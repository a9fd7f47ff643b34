#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A typed multicast list of listeners.
//
// dispatch() calls every listener synchronously, in subscription order, and returns
// only after all of them have run. It is re-entrant: a listener may dispatch again,
// add listeners (they are called from the next dispatch on) or remove listeners (a
// listener removed during a dispatch is not called later in that dispatch). A listener
// may also destroy the signal (its owner): the dispatch then calls no further listener.
// Single-threaded: call from the main thread only.
template <typename... Args> class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    virtual ~Signal() { removeAll(); }

    ListenerId add(Listener listener) { return insert(std::move(listener), false); }

    // The listener is removed before it is called, so it runs at most once.
    ListenerId addOnce(Listener listener) { return insert(std::move(listener), true); }

    void remove(ListenerId id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                m_entries.erase(it);
                return;
            }
        }
    }

    void removeAll() {
        for (auto& entry : m_entries)
            entry->alive = false;
        m_entries.clear();
    }

    std::size_t numListeners() const { return m_entries.size(); }

    void dispatch(Args... args) {
        const auto snapshot = m_entries;
        for (const auto& entry : snapshot) {
            if (!entry->alive)
                continue;
            if (entry->once)
                remove(entry->id);
            entry->listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool once;
        bool alive = true;
    };

    ListenerId insert(Listener listener, bool once) {
        const ListenerId id = ++m_lastId;
        m_entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), once}));
        return id;
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    ListenerId m_lastId = 0;
};
