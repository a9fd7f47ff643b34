#pragma once

#include "common/PlainDecimal.h"

#include <QString>

namespace pugi {
class xml_node;
}

// How data files read their values, shared by every reader: texts, decimal numbers
// and where in a file a node sits. Locale-independent; any thread.
class XmlValues {
public:
    // Absent or blank reads as 0; text that is not wholly a decimal number as NaN.
    static double number(const char* text);
    // The same for [begin, end), where the character at `end` (a NUL, a closing quote)
    // cannot continue a number. Inline for the common case, a plain decimal that fills
    // the text: readers call it for every value of files of tens of thousands of points.
    static double number(const char* begin, const char* end) {
        const char* used = nullptr;
        double value = 0;
        if (PlainDecimal::read(begin, &used, &value) && used == end)
            return value;
        return numberAmidBlanks(begin, end);
    }
    // The longest leading decimal number (leading blanks skipped), NaN without one.
    static double leadingNumber(const QString& text);
    static QString text(const char* text) { return QString::fromUtf8(text); }
    // Replaces each two-character sequence backslash-n by a line break.
    static QString withLineBreaks(const QString& text);

private:
    static double numberAmidBlanks(const char* begin, const char* end);
};
