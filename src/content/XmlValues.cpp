#include "content/XmlValues.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace {
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Most characters tested are digits: one comparison settles them.
bool isBlank(char c) {
    return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

bool isDigit(char c) {
    return unsigned(c - '0') <= 9;
}

// Plain decimals ("-12.75", "1000") are most of what the data files hold. With at
// most 15 digits the mantissa and the power of ten are exact doubles, so one
// division or multiplication gives the correctly rounded value, as the general
// parser would. Anything else (exponents, long numbers) is left to it. `begin` is
// NUL-terminated text; the number ends at the first character that cannot continue it.
// Inlined into its callers: it runs for every number of every file.
[[gnu::always_inline]] inline bool parsePlainDecimal(const char* begin, const char** used, double* value) {
    static constexpr int MAX_DIGITS = 15;
    static constexpr double POWERS_OF_TEN[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* at = begin;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    // Unsigned: a number too long for the plain reading may wrap before it is refused.
    std::uint64_t mantissa = 0;
    const char* digitsStart = at;
    for (; isDigit(*at); ++at)
        mantissa = mantissa * 10 + std::uint64_t(*at - '0');
    int digits = int(at - digitsStart);
    int fractionDigits = 0;
    if (*at == '.') {
        const char* fractionStart = ++at;
        for (; isDigit(*at); ++at)
            mantissa = mantissa * 10 + std::uint64_t(*at - '0');
        fractionDigits = int(at - fractionStart);
        digits += fractionDigits;
    }
    if (digits == 0 || digits > MAX_DIGITS || *at == 'e' || *at == 'E')
        return false;
    const double magnitude = double(mantissa) / POWERS_OF_TEN[fractionDigits];
    *value = negative ? -magnitude : magnitude;
    *used = at;
    return true;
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
    if (parsePlainDecimal(begin, used, &plain))
        return plain;
    return parseGeneral(begin, end, used);
}
} // namespace

double XmlValues::number(const char* text) {
    const char* begin = text;
    while (isBlank(*begin))
        ++begin;
    if (!*begin)
        return 0;
    // The common case in one pass, without measuring the text first.
    const char* used = nullptr;
    double value = 0;
    if (parsePlainDecimal(begin, &used, &value)) {
        while (isBlank(*used))
            ++used;
        return *used ? NOT_A_NUMBER : value;
    }
    const char* end = begin + std::strlen(begin);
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

int XmlValues::lineAt(const QByteArray& source, std::ptrdiff_t offset) {
    if (offset < 0 || offset > source.size())
        return 0;
    return 1 + int(std::count(source.constData(), source.constData() + offset, '\n'));
}

int XmlValues::lineOf(const QByteArray& source, const pugi::xml_node& node) {
    return lineAt(source, node.offset_debug());
}
