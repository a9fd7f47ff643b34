#include "waveform_data/WaveDataScanner.h"

#include "common/PlainDecimal.h"
#include "common/XmlValues.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

// The reading functions take the position by reference: inlined into the loop over
// the points, it stays in a register, which matters at tens of thousands of points.
// Those of a point are inlined whatever the compiler would choose, for the same reason.
namespace {
// A table: blanks are most of what the loop over the points skips.
constexpr std::array<bool, 256> BLANKS = [] {
    std::array<bool, 256> blanks{};
    for (const unsigned char c : {' ', '\n', '\t', '\r'})
        blanks[c] = true;
    return blanks;
}();

bool isBlank(char c) {
    return BLANKS[static_cast<unsigned char>(c)];
}

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameCharacter(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The NUL after the text stops it at the end.
void skipBlanks(const char*& at) {
    while (isBlank(*at))
        ++at;
}

// Inlined, a literal's size is known and the comparison is a few instructions.
[[gnu::always_inline]] inline bool take(const char*& at, const char* end, std::string_view expected) {
    if (std::size_t(end - at) < expected.size() || std::memcmp(at, expected.data(), expected.size()) != 0)
        return false;
    at += expected.size();
    return true;
}

std::string_view name(const char*& at, const char* end) {
    const char* begin = at;
    if (at < end && isNameStart(*at)) {
        for (++at; at < end && isNameCharacter(*at); ++at) {
        }
    }
    return {begin, std::size_t(at - begin)};
}

bool isAscii(char c) {
    return (static_cast<unsigned char>(c) & 0x80) == 0;
}

// The text from here to the next `stop`, which stays unread; nothing when the file
// ends first or the text holds what a document would have to interpret, or a byte
// beyond ASCII.
std::optional<std::string_view> textUpTo(const char*& at, const char* end, char stop) {
    for (const char* begin = at; at < end; ++at) {
        const char c = *at;
        if (c == stop)
            return std::string_view(begin, std::size_t(at - begin));
        if (c == '<' || c == '&' || c == '\0' || !isAscii(c))
            return std::nullopt;
    }
    return std::nullopt;
}

double numberIn(std::string_view text) {
    return XmlValues::number(text.data(), text.data() + text.size());
}

// An attribute's value up to its closing quote, which is read too. A plain decimal
// right up to the quote, as nearly every value is, is read in the same pass.
[[gnu::always_inline]] inline bool quotedNumber(const char*& at, const char* end, double* number) {
    const char* used = nullptr;
    if (PlainDecimal::read(at, &used, number) && used < end && *used == '"') {
        at = used + 1;
        return true;
    }
    const auto text = textUpTo(at, end, '"');
    if (!text)
        return false;
    *number = numberIn(*text);
    ++at;
    return true;
}

// A later attribute of the same name wins, as when a document's attributes are read in turn.
[[gnu::always_inline]] inline bool pointAttribute(const char*& at, const char* end,
                                                  WaveDataVO::Point* point) {
    double number = 0;
    if (take(at, end, "frame=\"")) {
        if (!quotedNumber(at, end, &number))
            return false;
        point->frame = WaveDataVO::integerOf(number);
        return true;
    }
    if (take(at, end, "value=\"")) {
        if (!quotedNumber(at, end, &number))
            return false;
        point->value = number;
        return true;
    }
    return false;
}

// `<point` and its attributes, each after a blank, up to `/>`.
[[gnu::always_inline]] inline bool point(const char*& at, const char* end, WaveDataVO::Point* read) {
    if (!take(at, end, "<point"))
        return false;
    for (;;) {
        const char* beforeBlanks = at;
        skipBlanks(at);
        if (take(at, end, "/>"))
            return true;
        if (at == beforeBlanks || !pointAttribute(at, end, read))
            return false;
    }
}

// Only at the very start, as XML has it; its content up to "?>" does not matter here.
bool declaration(const char*& at, const char* end) {
    if (!take(at, end, "<?xml"))
        return true;
    if (at == end || !isBlank(*at))
        return false;
    for (; end - at >= 2; ++at) {
        if (*at == '\0' || !isAscii(*at))
            return false;
        if (take(at, end, "?>"))
            return true;
    }
    return false;
}
} // namespace

std::optional<WaveDataVO> WaveDataScanner::scan(const QByteArray& text) {
    // The reading stops at the NUL that follows the bytes of a QByteArray owning them;
    // one borrowing raw data (no capacity of its own) may lack it.
    if (text.capacity() == 0)
        return std::nullopt;
    WaveDataScanner scanner(text.constData(), text.constData() + text.size());
    if (!scanner.document())
        return std::nullopt;
    scanner.m_data.ok = true;
    return std::move(scanner.m_data);
}

bool WaveDataScanner::document() {
    take(m_at, m_end, "\xEF\xBB\xBF");
    if (!declaration(m_at, m_end))
        return false;
    skipBlanks(m_at);
    if (!take(m_at, m_end, "<wave>"))
        return false;
    for (skipBlanks(m_at); !take(m_at, m_end, "</wave>"); skipBlanks(m_at)) {
        if (!waveChild())
            return false;
    }
    skipBlanks(m_at);
    return m_at == m_end;
}

bool WaveDataScanner::waveChild() {
    if (!take(m_at, m_end, "<"))
        return false;
    const std::string_view elementName = name(m_at, m_end);
    if (elementName.empty())
        return false;
    if (elementName == "points")
        return !m_pointsRead && pointList();
    return valuedElement(elementName);
}

// `<name>text</name>` or `<name/>`, after its name.
bool WaveDataScanner::valuedElement(std::string_view elementName) {
    if (take(m_at, m_end, "/>")) {
        keepHeaderValue(elementName, 0);
        return true;
    }
    if (!take(m_at, m_end, ">"))
        return false;
    const auto text = textUpTo(m_at, m_end, '<');
    if (!text || !take(m_at, m_end, "</") || !take(m_at, m_end, elementName) || !take(m_at, m_end, ">"))
        return false;
    keepHeaderValue(elementName, numberIn(*text));
    return true;
}

// The first element of each name gives the value, as a document's child lookup would.
void WaveDataScanner::keepHeaderValue(std::string_view elementName, double value) {
    const auto keepFirst = [](bool* read, auto assign) {
        if (!*read)
            assign();
        *read = true;
    };
    if (elementName == "delta")
        keepFirst(&m_deltaRead, [&] { m_data.delta = WaveDataVO::integerOf(value); });
    else if (elementName == "maxValue")
        keepFirst(&m_maxValueRead, [&] { m_data.maxValue = value; });
    else if (elementName == "framesPerSecond")
        keepFirst(&m_framesPerSecondRead, [&] { m_data.framesPerSecond = WaveDataVO::integerOf(value); });
}

// After `<points`: the list, the only one a file may hold here.
bool WaveDataScanner::pointList() {
    m_pointsRead = true;
    if (take(m_at, m_end, "/>"))
        return true;
    if (!take(m_at, m_end, ">"))
        return false;
    m_data.reservePointsFor(std::size_t(m_end - m_at));
    const char* at = m_at;
    for (skipBlanks(at); !take(at, m_end, "</points>"); skipBlanks(at)) {
        WaveDataVO::Point read{0, 0};
        if (!point(at, m_end, &read))
            return false;
        m_data.points.push_back(read);
    }
    m_at = at;
    return true;
}
