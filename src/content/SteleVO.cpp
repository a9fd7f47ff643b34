/*
 * Stores the three texts with each written backslash-n pair turned into a real line break; the
 * delay is kept as given.
 */
#include "content/SteleVO.h"

#include "common/XmlValues.h"

SteleVO::SteleVO(QString id, const QString& title, const QString& caption, const QString& secondCaption,
                 double secondCaptionDelay)
    : CurtainElementVO(std::move(id)), title(XmlValues::withLineBreaks(title)),
      caption(XmlValues::withLineBreaks(caption)), secondCaption(XmlValues::withLineBreaks(secondCaption)),
      secondCaptionDelay(secondCaptionDelay) {}
