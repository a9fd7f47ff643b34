/*
 * Filters section requests before the data service passes them to the model. A request stops here
 * while a change is running, when its class reference is null, or when its class is already
 * displayed and it may not be multiple.
 */
#include "core/ChangeSectionCmd.h"

#include "core/ILoadAsynchDataService.h"
#include "core/ILoadDataService.h"
#include "core/SectionEngineModel.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"

ChangeSectionCmd::ChangeSectionCmd(Injector& injector, std::shared_ptr<SectionVO> sectionVO)
    : m_sectionVO(std::move(sectionVO)), m_model(injector.get<SectionEngineModel>()),
      m_dataService(injector.get<ILoadDataService>()),
      m_asynchDataService(injector.get<ILoadAsynchDataService>()) {}

void ChangeSectionCmd::execute() {
    m_asynchDataService->resetQueue();
    const QString stars(45, '*');
    Log::debug(stars);
    Log::debug("sectionName : " + m_sectionVO->sectionName);
    Log::debug(stars);

    if (m_model->isSectionChanging()) {
        Log::debug("Is already changing...");
        return;
    }
    const auto current = m_model->currentSection();
    // With no section displayed there is nothing to compare with, so the class checks are skipped
    // and the changing flag is not raised here.
    if (!current) {
        Log::debug("sectionVO.sectionName : " + m_sectionVO->sectionName);
        m_dataService->getData(m_sectionVO);
        return;
    }
    if (m_sectionVO->classRef.isNull()) {
        Log::debug("ClassRef param is null, impossible to load the section");
        return;
    }
    // The flag goes up before getData(), so further requests are already refused while this one is
    // handed over.
    if (!(m_sectionVO->classRef == current->classRef) || m_sectionVO->canBeMultiple) {
        m_model->setSectionChanging(true);
        Log::debug(" get >> dataService ");
        m_dataService->getData(m_sectionVO);
        return;
    }
    Log::debug("This section is already displayed");
}
