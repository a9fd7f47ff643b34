#pragma once

#include <QImage>
#include <QtWidgets/qtwidgetsglobal.h>

// Qt Widgets' own blur (the one behind QGraphicsBlurEffect), exported for effects.
// It blurs the picture in place; the picture must be premultiplied ARGB32.
Q_WIDGETS_EXPORT void qt_blurImage(QImage& blurImage, qreal radius, bool quality, int transposed = 0);
