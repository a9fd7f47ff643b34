#pragma once

#include "core/ViewClassRef.h"
#include "core/ViewVO.h"
#include "engine/time/Easing.h"

#include <memory>
#include <optional>

// One request to the section engine. The accepted request becomes the current
// section and, when historicable, a history entry (the same object, not a copy).
struct SectionVO {
    explicit SectionVO(ViewClassRef classRef, QString sectionName = {}, std::shared_ptr<ViewVO> viewVO = {},
                       bool canBeMultiple = false, bool isHistoricable = false, QString transitionType = {},
                       double duration = -1, std::optional<Easing> easing = {})
        : classRef(std::move(classRef)), sectionName(std::move(sectionName)), viewVO(std::move(viewVO)),
          canBeMultiple(canBeMultiple), isHistoricable(isHistoricable),
          transitionType(std::move(transitionType)), duration(duration), easing(easing) {}

    ViewClassRef classRef;
    QString sectionName;
    std::shared_ptr<ViewVO> viewVO;
    bool canBeMultiple;
    bool isHistoricable;
    QString transitionType;
    double duration;
    // Carried along; the transitions use their own easing.
    std::optional<Easing> easing;
};
