/*
 * Reads the list line by line and builds the cue-point document in memory, with one CuePoint
 * element per accepted line in list order. The output path is touched only after the whole list
 * has passed. Names are single words, since fields are split at blanks.
 */
#include "CuePointFileWriter.h"

#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

bool CuePointFileWriter::write(const std::string& listPath, const std::string& outputPath) {
    m_error.clear();
    std::ifstream list(listPath);
    if (!list) {
        m_error = "cannot read " + listPath;
        return false;
    }
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto root = document.append_child("CuePoints");

    std::string line;
    for (int lineNumber = 1; std::getline(list, line); ++lineNumber) {
        std::istringstream fields(line);
        std::string name;
        std::string timeText;
        if (!(fields >> name) || name.front() == '#')
            continue;
        std::string rest;
        size_t parsed = 0;
        double seconds = -1;
        // A missing or unreadable time leaves parsed at 0, which the check below refuses.
        if (fields >> timeText) {
            try {
                seconds = std::stod(timeText, &parsed);
            } catch (const std::exception&) {
                parsed = 0;
            }
        }
        // The whole field must be a number: "12.48s" parses 5 of 6 characters and is refused. The
        // negated comparison also catches NaN, and a third field is an error.
        if (parsed == 0 || parsed != timeText.size() || !(seconds >= 0) || (fields >> rest)) {
            m_error = listPath + ":" + std::to_string(lineNumber) + ": expected a name and a time in seconds";
            return false;
        }
        auto cuePoint = root.append_child("CuePoint");
        // Times are stored in whole milliseconds: 12.48 becomes 12480.
        cuePoint.append_child("Time").text() = static_cast<long long>(std::llround(seconds * 1000));
        cuePoint.append_child("Type").text() = "navigation";
        cuePoint.append_child("Name").text() = name.c_str();
    }
    if (!document.save_file(outputPath.c_str(), "  ", pugi::format_default | pugi::format_write_bom,
                            pugi::encoding_utf8)) {
        m_error = "cannot write " + outputPath;
        return false;
    }
    return true;
}
