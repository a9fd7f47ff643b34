/*
 * Stores the title with written backslash-n pairs as real line breaks, and both fade timings
 * unchanged.
 */
#include "content/TitleVO.h"

#include "common/XmlValues.h"

TitleVO::TitleVO(QString id, const QString& value, double textFadeDelay, double textFadeDuration)
    : CurtainElementVO(std::move(id)), value(XmlValues::withLineBreaks(value)), textFadeDelay(textFadeDelay),
      textFadeDuration(textFadeDuration) {}
