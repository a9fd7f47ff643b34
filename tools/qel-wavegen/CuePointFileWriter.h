#pragma once
// Turns a list of named instants into a cue-point file. The list is text, one cue point per
// line: a name, blanks, a time in seconds ("12.48"); blank lines and lines starting with '#'
// are skipped. The file starts with a UTF-8 byte-order mark, like the files the player ships.
// A malformed line or an unwritable file makes write() return false with error() naming it;
// nothing is written then.
#include <string>

class CuePointFileWriter {
public:
    bool write(const std::string& listPath, const std::string& outputPath);
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
};
