#pragma once

// Shared by the benchmarks that run the player on settings of their own. Header only:
// bench/ builds one executable from each folder that holds sources, and this folder
// holds none.
#include <QDir>
#include <QFile>
#include <QString>
#include <pugixml.hpp>
#include <utility>
#include <vector>

// The shipped options file with some of its values replaced, written into a documents
// folder, where the player reads it instead of the shipped one. Every other option
// keeps its shipped value, as the player reads a replacement file whole.
class ShippedOptions {
public:
    using Values = std::vector<std::pair<const char*, QString>>;

    // False when the shipped file cannot be read or the copy cannot be written.
    static bool writeWith(const QString& shippedFile, const Values& values, const QString& documentsFolder) {
        pugi::xml_document options;
        if (!options.load_file(QFile::encodeName(shippedFile).constData(), pugi::parse_default,
                               pugi::encoding_utf8) ||
            !QDir().mkpath(documentsFolder))
            return false;
        pugi::xml_node root = options.document_element();
        for (const auto& [name, value] : values) {
            pugi::xml_node element = root.child(name) ? root.child(name) : root.append_child(name);
            element.text().set(value.toUtf8().constData());
        }
        return options.save_file(QFile::encodeName(documentsFolder + "/qel-options.xml").constData());
    }
};
