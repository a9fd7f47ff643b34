#pragma once

#include "content/CurtainElementVO.h"

// A chapter title overlay; titles never prevent a section's waveforms.
class TitleVO : public CurtainElementVO {
public:
    static inline const QString ELEMENT_NAME = QStringLiteral("title");

    TitleVO(QString id, const QString& value, double textFadeDelay = 3, double textFadeDuration = 1);

    TitleVO* asTitle() override { return this; }

    QString value;
    double textFadeDelay;
    double textFadeDuration;
};
