#pragma once

#include <cstdint>

// Plain decimals ("-12.75", "1000") are most of what the data files hold. With at
// most 15 digits the mantissa and the power of ten are exact doubles, so one
// division gives the correctly rounded value, as the general parser would. Anything
// else (exponents, long numbers) is left to it. Inline: it runs for every number of
// every file, and a call would cost as much as the reading.
class PlainDecimal {
public:
    // Reads the number at `begin`; it ends at the first character that cannot continue
    // it, which the text must hold (a NUL, a closing quote). False, with nothing
    // written, when the text does not start with a plain decimal.
    [[gnu::always_inline]] static bool read(const char* begin, const char** used, double* value) {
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
        // A division takes as long as the rest of the reading: whole numbers skip it.
        const double magnitude =
            fractionDigits == 0 ? double(mantissa) : double(mantissa) / POWERS_OF_TEN[fractionDigits];
        *value = negative ? -magnitude : magnitude;
        *used = at;
        return true;
    }

private:
    static bool isDigit(char c) { return unsigned(c - '0') <= 9; }
};
