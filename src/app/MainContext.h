#pragma once

#include "engine/context/Context.h"

// The application's wiring: registers the shared objects, maps every signal to its
// command and every section view to its mediator, starts the options load and
// runs the start-up command. Constructing it starts it. Lives until the
// application exits; owns the shared objects through its injector. Main thread only.
class MainContext : public Context {
public:
    explicit MainContext(Sprite* contextView);

protected:
    void startup() override;

private:
    void mapSharedObjects();
    void mapCommands();
    void mapMediators();
};
