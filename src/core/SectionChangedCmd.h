#pragma once

#include "core/SectionEngineModel.h"
#include "engine/context/Command.h"
#include "engine/context/Injector.h"

// Ends a section change: the next request can be accepted.
class SectionChangedCmd : public Command {
public:
    explicit SectionChangedCmd(Injector& injector) : m_model(injector.get<SectionEngineModel>()) {}
    void execute() override { m_model->setSectionChanging(false); }

private:
    std::shared_ptr<SectionEngineModel> m_model;
};
