#pragma once

#include "core/SectionVO.h"
#include "engine/context/Command.h"

#include <memory>

class Injector;
class SectionEngineModel;
class ILoadDataService;
class ILoadAsynchDataService;

// Accepts or refuses one section request; an accepted one goes through the data
// service to the model. Clears the asynchronous queue either way.
class ChangeSectionCmd : public Command {
public:
    ChangeSectionCmd(Injector& injector, std::shared_ptr<SectionVO> sectionVO);
    void execute() override;

private:
    std::shared_ptr<SectionVO> m_sectionVO;
    std::shared_ptr<SectionEngineModel> m_model;
    std::shared_ptr<ILoadDataService> m_dataService;
    std::shared_ptr<ILoadAsynchDataService> m_asynchDataService;
};
