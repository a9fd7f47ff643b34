/*
 * Turns byte offsets into line numbers by binary search in a table of line starts.
 */
#include "common/SourceLines.h"

#include <algorithm>
#include <pugixml.hpp>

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
