#pragma once

#include "engine/context/Injector.h"
#include "engine/signal.h"

#include <functional>
#include <memory>
#include <vector>

// Maps a signal type to a command type: every dispatch of the shared signal creates
// a fresh command as CommandT(injector, payload...), runs execute() and drops it.
// Keeps the mapped signals alive and unmaps them when destroyed. Main thread only.
class SignalCommandMap {
public:
    explicit SignalCommandMap(Injector& injector) : m_injector(injector) {}
    ~SignalCommandMap() {
        for (auto& unmap : m_unmaps)
            unmap();
    }

    template <class SignalT, class CommandT> void mapSignalClass() {
        auto signal = m_injector.getOrCreate<SignalT>();
        bind<CommandT>(*signal, signal);
    }

private:
    template <class CommandT, class... Args>
    void bind(Signal<Args...>& signal, std::shared_ptr<void> keepAlive) {
        Injector& injector = m_injector;
        const auto id = signal.add([&injector](Args... payload) {
            CommandT command(injector, payload...);
            command.execute();
        });
        m_unmaps.push_back([keepAlive, &signal, id] { signal.remove(id); });
    }

    Injector& m_injector;
    std::vector<std::function<void()>> m_unmaps;
};
