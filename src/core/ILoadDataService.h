#pragma once

#include "core/SectionVO.h"

#include <memory>

// Between an accepted section request and the section engine model.
class ILoadDataService {
public:
    virtual ~ILoadDataService() = default;
    virtual void setDB() = 0;
    // Hands the request, possibly enriched with its section texts, to the model
    // before returning.
    virtual void getData(const std::shared_ptr<SectionVO>& request) = 0;
};
