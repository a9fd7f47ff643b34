#pragma once

#include "content/CurtainElementVO.h"
#include "content/ITimedElement.h"

#include <optional>

// A full-stage photo overlay.
class PhotoVO : public CurtainElementVO, public ITimedElement {
public:
    static inline const QString ELEMENT_NAME = QStringLiteral("photo");

    // The image name goes through the language substitution; empty is stored as none.
    PhotoVO(QString id, const QString& imageName);

    ITimedElement* asTimed() override { return this; }

    // The image address under the current media settings.
    QString src() const;

private:
    std::optional<QString> m_imageName;
};
