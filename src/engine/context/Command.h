#pragma once

// A unit of work created for one signal dispatch: constructed with the injector and
// the payload (it takes its dependencies from the injector there), executed once,
// then dropped.
class Command {
public:
    virtual ~Command() = default;
    virtual void execute() = 0;
};
