#pragma once

#include "common/ActionVocabulary.h"

#include <QString>

// One name of the action vocabulary, typed by its payload (void for none). Declaring
// the constant defines the name in ActionVocabulary, so the name and its payload type
// are written once, side by side. Reads as the name's text wherever a QString is
// expected.
template <class Payload> class ActionName {
public:
    using PayloadType = Payload;

    explicit ActionName(const char* name) : m_name(QString::fromLatin1(name)) {
        ActionVocabulary::define(m_name, typeid(Payload));
    }

    const QString& name() const { return m_name; }
    operator const QString&() const { return m_name; }

private:
    QString m_name;
};
