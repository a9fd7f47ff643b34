#pragma once

#include "core/SectionVO.h"

#include <any>
#include <memory>
#include <vector>

// A parser a data service may use to enrich a section request.
class IDataParser {
public:
    virtual ~IDataParser() = default;
    virtual void parse(const std::shared_ptr<SectionVO>& sectionVO, const std::vector<std::any>& rest) = 0;
};
