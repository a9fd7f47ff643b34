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

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Plain decimals ("-12.75", "1000") are most of what the data files hold. With at
// most 15 digits the mantissa and the power of ten are exact doubles, so one
// division or multiplication gives the correctly rounded value, as the general
// parser would. Anything else (exponents, long numbers) is left to it.
bool parsePlainDecimal(const char* begin, const char* end, const char** used, double* value) {
    const char* at = begin;
    const bool negative = at < end && *at == '-';
    if (negative)
        ++at;
    static constexpr double POWERS_OF_TEN[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::int64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; at < end; ++at) {
        if (*at >= '0' && *at <= '9') {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (*at - '0');
            fractionDigits += inFraction ? 1 : 0;
        } else if (*at == '.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (digits == 0 || (at < end && (*at == 'e' || *at == 'E')))
        return false;
    const double magnitude = double(mantissa) / POWERS_OF_TEN[fractionDigits];
    *value = negative ? -magnitude : magnitude;
    *used = at;
    return true;
}

// Parses a decimal number at the start of [begin, end); `used` tells how much it took.
double parsePrefix(const char* begin, const char* end, const char** used) {
    double plain = 0;
    if (parsePlainDecimal(begin, end, used, &plain))
        return plain;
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
} // namespace

double XmlValues::number(const char* text) {
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    if (begin == end)
        return 0;
    const char* used = nullptr;
    const double value = parsePrefix(begin, end, &used);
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
