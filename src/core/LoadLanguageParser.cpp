/*
 * Parses the YAML text, then converts the node tree recursively into Qt variants. Anything that
 * fails on the way yields an empty dictionary, never a partial one.
 */
#include "core/LoadLanguageParser.h"

#include "engine/Log.h"

#include <QVariantList>
#include <yaml-cpp/yaml.h>

namespace {
QVariant toVariant(const YAML::Node& node) {
    if (node.IsMap()) {
        QVariantMap map;
        for (const auto& entry : node)
            map[QString::fromStdString(entry.first.as<std::string>())] = toVariant(entry.second);
        return map;
    }
    if (node.IsSequence()) {
        QVariantList list;
        for (const auto& item : node)
            list.push_back(toVariant(item));
        return list;
    }
    // Scalars stay texts whatever they look like: 12 becomes "12".
    if (node.IsScalar())
        return QString::fromStdString(node.Scalar());
    return {};
}
} // namespace

QVariantMap LoadLanguageParser::parseData(const QString& text) {
    // Covers the conversion as well as the parsing: a list used as a mapping key throws inside
    // toVariant().
    try {
        const YAML::Node root = YAML::Load(text.toStdString());
        // An empty text loads as a null node, so it ends here too.
        if (!root.IsMap()) {
            Log::debug("language data is not a mapping");
            return {};
        }
        return toVariant(root).toMap();
    } catch (const YAML::Exception& error) {
        Log::debug(QString("language data unreadable: ") + error.what());
        return {};
    }
}
