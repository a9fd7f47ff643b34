#pragma once

#include "engine/context/Injector.h"
#include "engine/context/MediatorMap.h"
#include "engine/context/SignalCommandMap.h"

class Sprite;

// The wiring of one application: shared objects, signal-to-command and
// view-to-mediator maps, and the one-shot "startupComplete" notice. Subclasses
// register their mappings in startup() and call startupComplete() last.
class Context {
public:
    explicit Context(Sprite* contextView) : m_contextView(contextView) {}
    virtual ~Context() = default;

    Injector& injector() { return m_injector; }
    SignalCommandMap& signalCommandMap() { return m_signalCommandMap; }
    MediatorMap& mediatorMap() { return m_mediatorMap; }
    Sprite* contextView() const { return m_contextView; }

    // Runs CommandT(injector) once, on the first startupComplete().
    template <class CommandT> void mapStartupCommand() {
        Injector& injector = m_injector;
        m_startupCommand = [&injector] {
            CommandT command(injector);
            command.execute();
        };
    }

protected:
    virtual void startup() = 0;
    void startupComplete() {
        auto command = std::move(m_startupCommand);
        m_startupCommand = nullptr;
        if (command)
            command();
    }

private:
    Sprite* m_contextView;
    Injector m_injector;
    SignalCommandMap m_signalCommandMap{m_injector};
    MediatorMap m_mediatorMap{m_injector};
    std::function<void()> m_startupCommand;
};
