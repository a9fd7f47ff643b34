#pragma once

#include "engine/context/Command.h"

#include <memory>

class AppModel;
class DocModel;
class Injector;
class MainContext;

// Brings the application to its first screen: the section container, the
// reference layout, the persisted record and options, the analytics client (which
// keeps its visitor id in that record), the language, the content load and the
// splash request, in that order.
class StartupCommand : public Command {
public:
    explicit StartupCommand(Injector& injector);
    void execute() override;

private:
    std::shared_ptr<MainContext> m_context;
    std::shared_ptr<AppModel> m_appModel;
    std::shared_ptr<DocModel> m_docModel;
};
