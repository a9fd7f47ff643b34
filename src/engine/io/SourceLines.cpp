#include "engine/io/SourceLines.h"

#include <algorithm>
#include <pugixml.hpp>

namespace {
// The length of the UTF-8 sequence that starts at `at`, or 0 when none does there: a
// lone continuation byte, an overlong form, a surrogate, past U+10FFFF, or cut short.
int sequenceAt(const unsigned char* at, std::ptrdiff_t left) {
    const unsigned char lead = at[0];
    if (lead < 0x80)
        return 1;
    const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (length == 0 || left < length)
        return 0;
    // The second byte's range is narrower after the leads where a wider one would be
    // overlong, a surrogate or beyond U+10FFFF.
    const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (at[1] < lowest || at[1] > highest)
        return 0;
    for (int k = 2; k < length; ++k)
        if ((at[k] & 0xC0) != 0x80)
            return 0;
    return length;
}
} // namespace

int SourceLines::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0 || offset > m_source.size())
        return 0;
    if (m_lineStarts.empty()) {
        m_lineStarts.push_back(0);
        const char* text = m_source.constData();
        for (std::ptrdiff_t i = 0; i < m_source.size(); ++i) {
            if (text[i] == '\n')
                m_lineStarts.push_back(i + 1);
        }
    }
    return int(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) - m_lineStarts.begin());
}

int SourceLines::lineOf(const pugi::xml_node& node) const {
    return lineAt(node.offset_debug());
}

std::optional<SourceLines::Problem> SourceLines::invalidUtf8() const {
    // Qt's check is the quicker one over a text of plain ASCII, the common case; the byte
    // is looked for only in a text that fails it.
    if (QByteArrayView(m_source).isValidUtf8())
        return std::nullopt;
    const auto* text = reinterpret_cast<const unsigned char*>(m_source.constData());
    const std::ptrdiff_t size = m_source.size();
    for (std::ptrdiff_t at = 0; at < size;) {
        const int length = sequenceAt(text + at, size - at);
        if (length == 0)
            return Problem{lineAt(at),
                           "the byte 0x" + QString::number(text[at], 16).toUpper() + " is not UTF-8"};
        at += length;
    }
    return std::nullopt;
}
