#include "common/XmlValues.h"

#include "common/PlainDecimal.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace {
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Most characters tested are digits: one comparison settles them.
bool isBlank(char c) {
    return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

// What the plain reading leaves: exponents, long numbers, a leading '+'.
double parseGeneral(const char* begin, const char* end, const char** used) {
    const char* start = begin < end && *begin == '+' ? begin + 1 : begin;
    double value = 0;
    const auto [rest, error] = std::from_chars(start, end, value, std::chars_format::general);
    if (error != std::errc() || (start != begin && start < end && *start == '-')) {
        *used = begin;
        return NOT_A_NUMBER;
    }
    *used = rest;
    return value;
}

// Parses a decimal number at the start of [begin, end), NUL-terminated; `used` tells
// how much it took.
double parsePrefix(const char* begin, const char* end, const char** used) {
    double plain = 0;
    if (PlainDecimal::read(begin, used, &plain))
        return plain;
    return parseGeneral(begin, end, used);
}
} // namespace

double XmlValues::number(const char* text) {
    return number(text, text + std::strlen(text));
}

// A number with blanks around it, or one the plain reading leaves to the general one.
double XmlValues::numberAmidBlanks(const char* begin, const char* end) {
    while (begin < end && isBlank(*begin))
        ++begin;
    if (begin == end)
        return 0;
    const char* used = nullptr;
    double value = 0;
    if (PlainDecimal::read(begin, &used, &value)) {
        while (used < end && isBlank(*used))
            ++used;
        return used == end ? value : NOT_A_NUMBER;
    }
    while (end > begin && isBlank(end[-1]))
        --end;
    value = parseGeneral(begin, end, &used);
    return used == end ? value : NOT_A_NUMBER;
}

double XmlValues::leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toUtf8();
    const char* used = nullptr;
    const double value = parsePrefix(bytes.constData(), bytes.constData() + bytes.size(), &used);
    return used == bytes.constData() ? NOT_A_NUMBER : value;
}

QString XmlValues::withLineBreaks(const QString& text) {
    QString converted = text;
    return converted.replace(QLatin1String("\\n"), QLatin1String("\n"));
}
