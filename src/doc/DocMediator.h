#pragma once

#include "engine/context/Mediator.h"
#include "engine/signal.h"

#include <any>
#include <memory>

class ActionSgnl;
class ActionSgnlVO;
class DirectChangeDataSgnl;
class DocModel;
class DocView;
class Injector;

// Connects the documentary screen to the application: relays every action of the
// screen's parts to ActionSgnl unchanged, and turns the model's actions and the
// network notices that come down DirectChangeDataSgnl into calls on the screen. At
// registration it builds the screen, shows the first section and asks for the
// programme's total duration. Keeps nothing but its references; main thread only.
class DocMediator : public Mediator {
public:
    DocMediator(DocView* view, Injector& injector);
    ~DocMediator() override;
    void onRegister() override;
    void preRemove() override;

private:
    void onDirectData(const std::any& value);
    void onAction(const ActionSgnlVO& action);

    DocView* m_view;
    std::shared_ptr<ActionSgnl> m_actionSgnl;
    std::shared_ptr<DirectChangeDataSgnl> m_directChangeDataSgnl;
    std::shared_ptr<DocModel> m_docModel;
    Signal<std::any>::ListenerId m_directDataListener = 0;
};
