#pragma once

#include "content/DocumentSectionVO.h"

#include <QString>
#include <memory>
#include <vector>

// A chapter of the documentary; owns its sections.
struct DocumentChapterVO {
    QString id;
    QString name;
    std::vector<std::shared_ptr<DocumentSectionVO>> sections;
};
