#pragma once

#include <QString>
#include <any>

// A typed notice: `type` names it, `data` carries any value.
//
// Records of this family travel on DirectChangeDataSgnl as
// std::shared_ptr<AbstractSgnlVO>; listeners recover the concrete record with
// std::dynamic_pointer_cast.
class AbstractSgnlVO {
public:
    AbstractSgnlVO(QString type, std::any data = {}) : type(std::move(type)), data(std::move(data)) {}
    virtual ~AbstractSgnlVO() = default;

    QString type;
    std::any data;
};
