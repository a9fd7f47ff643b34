#pragma once

#include <QString>

// Base of every element a section lists. One record per definition in the content
// file, shared by every section that names it; lives for the whole run.
class ElementVO {
public:
    explicit ElementVO(QString id) : id(std::move(id)) {}
    virtual ~ElementVO() = default;

    QString id;
};
