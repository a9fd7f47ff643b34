#pragma once

#include "engine/context/Mediator.h"

class DocView;
class Injector;

// Relays between the documentary screen and the application; registers the view.
class DocMediator : public Mediator {
public:
    DocMediator(DocView* view, Injector& injector);
    void onRegister() override;

private:
    DocView* m_view;
};
