/*
 * Stores the text with written backslash-n pairs as real line breaks.
 */
#include "content/TextVO.h"

#include "common/XmlValues.h"

TextVO::TextVO(QString id, const QString& value)
    : CurtainElementVO(std::move(id)), value(XmlValues::withLineBreaks(value)) {}
