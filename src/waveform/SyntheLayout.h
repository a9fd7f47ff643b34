#pragma once

#include <QRectF>
#include <vector>

// Where a synthe's label goes on its lane. The curve puts a label at the pen, at the
// height of its position, so a wide label would run past the stage's right edge and
// one put up soon after another would be drawn over it: the label moves left until it
// is inside the stage, then up over each label it would cover, or left of it where
// going up would leave the stage. Every box is in the lane's coordinates.
class SyntheLayout {
public:
    // Between a label and the stage's right edge, and between two labels.
    static constexpr double EDGE_MARGIN = 12;
    static constexpr double GAP = 4;

    // `label` where the curve puts it, `others` the boxes of the labels already up,
    // `stage` the stage's box: the label's box once placed, of the same size.
    static QRectF place(QRectF label, const std::vector<QRectF>& others, const QRectF& stage);

private:
    static const QRectF* firstCovered(const QRectF& label, const std::vector<QRectF>& others);
};
