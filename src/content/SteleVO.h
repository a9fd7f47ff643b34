#pragma once

#include "content/CurtainElementVO.h"

#include <limits>

// A memorial stele overlay: a title and two captions appearing one after another.
class SteleVO : public CurtainElementVO {
public:
    static inline const QString ELEMENT_NAME = QStringLiteral("stele");

    SteleVO(QString id, const QString& title, const QString& caption, const QString& secondCaption,
            double secondCaptionDelay);

    QString title;
    QString caption;
    QString secondCaption;
    double titleDelay = 1;
    double captionDelay = 2.5;
    double secondCaptionDelay = std::numeric_limits<double>::quiet_NaN();
};
