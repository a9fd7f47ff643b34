/*
 * Checks that SourceLines turns byte offsets and pugixml nodes into line numbers counted from one.
 */
#include "common/SourceLines.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
TEST(SourceLinesTest, LinesCountFromOneAndUnknownOffsetsAreZero) {
    const SourceLines lines(QByteArray("a\nb\n\nc"));
    const std::pair<std::ptrdiff_t, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3},
                                                    {5, 4}, {6, 4}, {7, 0}, {-1, 0}};
    for (const auto& [offset, line] : cases)
        EXPECT_EQ(lines.lineAt(offset), line) << offset;
    EXPECT_EQ(SourceLines(QByteArray()).lineAt(0), 1) << "an empty text has its one line";
}

TEST(SourceLinesTest, ANodeIsOnTheLineWhereItStarts) {
    const QByteArray text = "<a>\n  <b/>\n\n  <c/>\n</a>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(text.constData(), size_t(text.size())));
    const SourceLines lines(text);
    EXPECT_EQ(lines.lineOf(document.child("a")), 1);
    EXPECT_EQ(lines.lineOf(document.child("a").child("b")), 2);
    EXPECT_EQ(lines.lineOf(document.child("a").child("c")), 4);
}
} // namespace
