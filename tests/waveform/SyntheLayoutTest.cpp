/*
 * Checks where a synthe label lands when its first position is off the stage or over other labels.
 * One table feeds SyntheLayout::place, and the expected rectangles are built from its margin and
 * gap constants.
 */
#include "waveform/SyntheLayout.h"

#include <gtest/gtest.h>

namespace {
// A lane 1000 wide whose top lies 100 below the stage's.
const QRectF STAGE(0, -100, 1000, 768);
constexpr double GAP = SyntheLayout::GAP;

TEST(SyntheLayout, ALabelMovesLeftIntoTheStageThenUpOrLeftOfEachLabelItWouldCover) {
    struct Case {
        const char* name;
        QRectF label;
        std::vector<QRectF> others;
        QRectF placed;
    };
    const QRectF low(700, 100, 150, 40);
    // Moving above one label can land on another, so the search has to go on: from 120 the label
    // rises to 100 - GAP - 40, meets the second one there and ends at 100 - 2 * GAP - 80.
    const std::vector<Case> cases = {
        {"room enough: where the curve puts it", {700, 100, 150, 40}, {}, {700, 100, 150, 40}},
        {"past the right edge: left, inside the margin",
         {900, 100, 150, 40},
         {},
         {1000 - SyntheLayout::EDGE_MARGIN - 150, 100, 150, 40}},
        {"over another: above it", {760, 120, 150, 40}, {low}, {760, 100 - GAP - 40, 150, 40}},
        {"over two, one above the other: above both",
         {760, 120, 150, 40},
         {low, {800, 100 - GAP - 40, 100, 40}},
         {760, 100 - 2 * GAP - 80, 150, 40}},
        {"over one at the stage's top: left of it",
         {760, -90, 150, 40},
         {{700, -100, 150, 40}},
         {700 - GAP - 150, -90, 150, 40}},
        {"a gap apart already: unmoved", {850 + GAP, 100, 100, 40}, {low}, {850 + GAP, 100, 100, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SyntheLayout::place(c.label, c.others, STAGE), c.placed) << c.name;
}
} // namespace
