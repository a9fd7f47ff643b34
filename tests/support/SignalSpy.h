/*
 * Listens to a signal for as long as it lives and keeps a copy of each payload.
 */
#pragma once

#include "engine/signal.h"

#include <tuple>
#include <vector>

// Records every dispatch of a signal while it lives, with its payload.
template <typename... Args> class SignalSpy {
public:
    explicit SignalSpy(Signal<Args...>& signal) : m_signal(signal) {
        // The listener holds this spy's address, so the spy cannot be copied and the signal must
        // outlive it.
        m_id = signal.add([this](Args... args) { m_calls.emplace_back(args...); });
    }
    ~SignalSpy() { m_signal.remove(m_id); }
    SignalSpy(const SignalSpy&) = delete;
    SignalSpy& operator=(const SignalSpy&) = delete;

    std::size_t count() const { return m_calls.size(); }
    const std::vector<std::tuple<std::decay_t<Args>...>>& calls() const { return m_calls; }
    // Needs at least one recorded call, as back() on an empty vector is undefined.
    const std::tuple<std::decay_t<Args>...>& last() const { return m_calls.back(); }
    void clear() { m_calls.clear(); }

private:
    Signal<Args...>& m_signal;
    typename Signal<Args...>::ListenerId m_id;
    std::vector<std::tuple<std::decay_t<Args>...>> m_calls;
};
