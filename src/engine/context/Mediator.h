#pragma once

// Lives beside one view while that view is in the display tree: created (with the
// view and the injector) when the view enters it, told onRegister() at once, told
// preRemove() when the view leaves, then destroyed.
class Mediator {
public:
    virtual ~Mediator() = default;
    virtual void onRegister() {}
    virtual void preRemove() {}
};
