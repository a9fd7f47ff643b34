#include "waveform/SyntheLayout.h"

QRectF SyntheLayout::place(QRectF label, const std::vector<QRectF>& others, const QRectF& stage) {
    const double pastRight = label.right() + EDGE_MARGIN - stage.right();
    if (pastRight > 0)
        label.translate(-pastRight, 0);
    // Each move clears one label and never comes back over it (up and left only), so
    // there are at most as many moves as labels.
    for (size_t moves = 0; moves < others.size(); ++moves) {
        const QRectF* covered = firstCovered(label, others);
        if (!covered)
            break;
        QRectF above = label;
        above.moveBottom(covered->top() - GAP);
        if (above.top() >= stage.top())
            label = above;
        else
            label.moveRight(covered->left() - GAP);
    }
    return label;
}

const QRectF* SyntheLayout::firstCovered(const QRectF& label, const std::vector<QRectF>& others) {
    const QRectF withGap = label.adjusted(-GAP, -GAP, GAP, GAP);
    for (const QRectF& other : others)
        if (withGap.intersects(other))
            return &other;
    return nullptr;
}
