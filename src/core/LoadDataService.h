#pragma once

#include "core/ILoadDataService.h"

class Injector;
class SectionEngineModel;

// Attaches the section's interface texts when the language module has them, then
// hands the request to the section engine model. Main thread only.
class LoadDataService : public ILoadDataService {
public:
    explicit LoadDataService(Injector& injector);
    void setDB() override {}
    void getData(const std::shared_ptr<SectionVO>& request) override;

private:
    Injector& m_injector;
};
