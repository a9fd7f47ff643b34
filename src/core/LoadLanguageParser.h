#pragma once

#include "core/ILoadLanguageParser.h"

// Reads language data as a YAML document whose top-level mapping becomes the
// dictionary; nested mappings become nested dictionaries, scalars texts.
class LoadLanguageParser : public ILoadLanguageParser {
public:
    QVariantMap parseData(const QString& text) override;
};
