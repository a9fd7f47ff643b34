#include "core/LoadDataService.h"

#include "core/LanguageMod.h"
#include "core/SectionEngineModel.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"

LoadDataService::LoadDataService(Injector& injector) : m_injector(injector) {}

void LoadDataService::getData(const std::shared_ptr<SectionVO>& request) {
    Log::debug("++++> get DATA" + request->sectionName);
    if (LanguageMod::isReady) {
        if (!request->viewVO)
            request->viewVO = std::make_shared<ViewVO>();
        request->viewVO->language = LanguageMod::getSectionLanguage(request->sectionName);
    }
    // Looked up here, not at construction: the model is registered before this
    // service but the service must not depend on that order.
    m_injector.get<SectionEngineModel>()->changeSection(request);
}
