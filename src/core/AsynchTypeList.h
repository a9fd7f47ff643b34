#pragma once

#include <QString>

// The request types the asynchronous data service serves.
struct AsynchTypeList {
    static inline const QString SAMPLE = QStringLiteral("Sample");
};
