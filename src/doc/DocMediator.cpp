#include "doc/DocMediator.h"

#include "doc/DocView.h"

DocMediator::DocMediator(DocView* view, Injector&) : m_view(view) {}

void DocMediator::onRegister() {
    m_view->onRegister();
}
