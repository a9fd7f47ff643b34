#include "engine/io/SourceLines.h"

#include <gtest/gtest.h>
#include <optional>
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
    // load_buffer parses a copy and leaves the text as it was, so the offsets of the nodes fit the
    // lines counted from the same bytes.
    ASSERT_TRUE(document.load_buffer(text.constData(), size_t(text.size())));
    const SourceLines lines(text);
    EXPECT_EQ(lines.lineOf(document.child("a")), 1);
    EXPECT_EQ(lines.lineOf(document.child("a").child("b")), 2);
    EXPECT_EQ(lines.lineOf(document.child("a").child("c")), 4);
}
} // namespace

namespace {
TEST(SourceLinesTest, TheFirstByteThatIsNotUtf8IsFoundWithItsLine) {
    // The byte named is the one that starts the bad sequence, not the one that breaks it: E2 28 A1
    // reports E2. The literal after the byte-order mark is split because "caf" are hex digits and
    // would be read as part of the \xBF escape.
    const std::pair<QByteArray, std::optional<SourceLines::Problem>> cases[] = {
        {"plain\ntext", std::nullopt},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\xA5",
         std::nullopt},
        {"a\nb\ncaf\xE9\n\xE9", SourceLines::Problem{3, "the byte 0xE9 is not UTF-8"}},
        {"\x80", SourceLines::Problem{1, "the byte 0x80 is not UTF-8"}},
        {"overlong \xC0\xAF", SourceLines::Problem{1, "the byte 0xC0 is not UTF-8"}},
        {"overlong\n\xE0\x80\xAF", SourceLines::Problem{2, "the byte 0xE0 is not UTF-8"}},
        {"surrogate \xED\xA0\x80", SourceLines::Problem{1, "the byte 0xED is not UTF-8"}},
        {"past U+10FFFF \xF4\x90\x80\x80", SourceLines::Problem{1, "the byte 0xF4 is not UTF-8"}},
        {"\xF5\x80\x80\x80", SourceLines::Problem{1, "the byte 0xF5 is not UTF-8"}},
        {"cut short\n\n\xE2\x82", SourceLines::Problem{3, "the byte 0xE2 is not UTF-8"}},
        {"a continuation missing \xE2\x28\xA1", SourceLines::Problem{1, "the byte 0xE2 is not UTF-8"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SourceLines(text).invalidUtf8(), expected) << text.toHex().toStdString();
}
} // namespace
