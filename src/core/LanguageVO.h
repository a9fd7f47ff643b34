#pragma once

#include <QString>

// One language the application offers: its display name and its code.
struct LanguageVO {
    LanguageVO(QString name, QString abbr) : name(std::move(name)), abbr(std::move(abbr)) {}
    QString name;
    QString abbr;
};
