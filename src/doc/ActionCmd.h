#pragma once

#include "common/ActionSgnlVO.h"
#include "engine/context/Command.h"

#include <memory>

class Injector;
class DocModel;

// Runs for every dispatch of ActionSgnl: turns the action into a call on the
// DocModel, or passes it on unchanged to the screen. Keeps no state. Does nothing
// when no DocModel is registered.
class ActionCmd : public Command {
public:
    ActionCmd(Injector& injector, std::shared_ptr<ActionSgnlVO> data);
    void execute() override;

private:
    std::shared_ptr<ActionSgnlVO> m_data;
    std::shared_ptr<DocModel> m_docModel;
};
