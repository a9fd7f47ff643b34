#pragma once

#include "core/SectionEngineModel.h"
#include "engine/context/Command.h"
#include "engine/context/Injector.h"

// Goes back in the history (to its first entry when asked), unless a change runs.
class BackInHistoryCmd : public Command {
public:
    BackInHistoryCmd(Injector& injector, bool isBackHome)
        : m_model(injector.get<SectionEngineModel>()), m_isBackHome(isBackHome) {}
    void execute() override {
        if (!m_model->isSectionChanging())
            m_model->backInHistory(m_isBackHome);
    }

private:
    std::shared_ptr<SectionEngineModel> m_model;
    bool m_isBackHome;
};
