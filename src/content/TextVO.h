#pragma once

#include "content/CurtainElementVO.h"
#include "content/ITimedElement.h"

// A line of text overlay; `isLast` marks the last of a series (drawn larger).
class TextVO : public CurtainElementVO, public ITimedElement {
public:
    static inline const QString ELEMENT_NAME = QStringLiteral("text");

    TextVO(QString id, const QString& value);

    ITimedElement* asTimed() override { return this; }

    QString value;
    bool isLast = false;
};
