/*
 * Builds the whole label in the constructor: the texts are stacked from the top down, then a
 * background or a rule is sized from their bounding box. Sizes are read back from the children, so
 * the order of calls matters: whatever is added before a measurement is counted in it.
 */
#include "waveform/SyntheRenderer.h"

#include "curtain/DINTextField.h"
#include "engine/display/FocusRing.h"
#include "engine/display/Shape.h"
#include "waveform_data/SyntheVO.h"

namespace {
constexpr double TITLE_SIZE = 21;
constexpr double TITLE_SIZE_WITH_CAPTION = 18;
constexpr double FIRST_CAPTION_SIZE = 18;
constexpr double SECOND_CAPTION_SIZE = 15;
// Each line sits this much higher than the bottom of the box of the line above.
constexpr double LINE_OVERLAP = 12;
constexpr QRgb CURVE_TITLE = 0x333333;
constexpr QRgb CURVE_CAPTION = 0x999999;
constexpr QRgb PAN_TEXT = 0x000000;
constexpr double BACKGROUND_MARGIN = 6;
constexpr double RULE_ALPHA = 0.6;
constexpr double FOCUS_RING_MARGIN = 4;
} // namespace

SyntheRenderer::SyntheRenderer(std::shared_ptr<SyntheVO> synthe, bool drawBackground, bool pan)
    : m_synthe(std::move(synthe)), m_pan(pan) {
    setMouseChildren(false);
    const bool hasCaption = !m_synthe->firstCaption.isEmpty();
    // Only the first caption decides the title's size and the rule; a second caption alone leaves
    // the title at 21 and draws none.
    m_title = addText(m_synthe->title, hasCaption ? TITLE_SIZE_WITH_CAPTION : TITLE_SIZE, 0);
    // `bottom` is the lower edge of the last line added. A title box 30 high puts the next line at
    // 30 - 12 = 18.
    double bottom = m_title->y() + m_title->height();
    if (hasCaption) {
        m_firstCaption = addText(m_synthe->firstCaption, FIRST_CAPTION_SIZE, bottom - LINE_OVERLAP);
        bottom = m_firstCaption->y() + m_firstCaption->height();
    }
    if (!m_synthe->secondCaption.isEmpty())
        m_secondCaption = addText(m_synthe->secondCaption, SECOND_CAPTION_SIZE, bottom - LINE_OVERLAP);
    // Comes after every text because both shapes are measured from them; a background rules out
    // the rule.
    if (drawBackground)
        this->drawBackground();
    else if (hasCaption)
        drawRule(pan);
    setCacheAsBitmap(true);
}

DINTextField* SyntheRenderer::addText(const QString& text, double size, double y) {
    // m_title is still null while the constructor's first call runs, so that call must be the
    // title's.
    const bool title = !m_title;
    const QRgb color = m_pan ? PAN_TEXT : title ? CURVE_TITLE : CURVE_CAPTION;
    auto* field = new DINTextField(text, size, {}, TextLabel::Align::Left, color);
    field->setY(y);
    addChild(field);
    return field;
}

double SyntheRenderer::titleHeight() const {
    // An empty title still has its field, so the string is tested too.
    return m_title && !m_synthe->title.isEmpty() ? m_title->height() : 0;
}

double SyntheRenderer::captionHeight() const {
    return m_firstCaption ? m_firstCaption->height() : 0;
}

double SyntheRenderer::labelWidth() const {
    return childrenBoundingRect().width();
}

double SyntheRenderer::labelHeight() const {
    return childrenBoundingRect().height();
}

void SyntheRenderer::drawBackground() {
    const QRectF texts = childrenBoundingRect();
    auto* background = new Shape;
    background->beginFill(Qt::white);
    // Texts of 100 by 40 give a box of 112 by 46 from (-6, -6): it ends at y 40, level with the
    // texts' box.
    background->drawRect(-BACKGROUND_MARGIN, -BACKGROUND_MARGIN, texts.width() + 2 * BACKGROUND_MARGIN,
                         texts.height() + BACKGROUND_MARGIN);
    background->endFill();
    // Index 0 puts it behind the texts, which are already children.
    addChildAt(background, 0);
}

void SyntheRenderer::drawRule(bool pan) {
    const double height = childrenBoundingRect().height();
    auto* rule = new Shape;
    rule->lineStyle({pan ? 2.0 : 0.25, QColor::fromRgb(pan ? PAN_TEXT : CURVE_CAPTION)});
    rule->moveTo(-BACKGROUND_MARGIN, BACKGROUND_MARGIN);
    // For texts 60 high the rule runs from y 6 to y 48.
    rule->lineTo(-BACKGROUND_MARGIN, height - 2 * BACKGROUND_MARGIN);
    rule->setAlpha(RULE_ALPHA);
    addChild(rule);
}

void SyntheRenderer::addHitArea() {
    // Measured at the time of the call: a label of 100 by 40 takes the pointer over 164 by 104.
    const QRectF label = childrenBoundingRect();
    QPainterPath area;
    area.addRect(label.adjusted(-HIT_AREA_MARGIN, -HIT_AREA_MARGIN, HIT_AREA_MARGIN, HIT_AREA_MARGIN));
    setHitArea(area);
}

void SyntheRenderer::setFocused(bool focused) {
    // Without this, a second call with true would replace m_focusRing and lose track of the first
    // ring.
    if (focused == this->focused())
        return;
    if (!focused) {
        delete m_focusRing;
        // focused() reads this pointer, so it must not outlive the ring.
        m_focusRing = nullptr;
        return;
    }
    // Around the texts, not the wider pointer area.
    m_focusRing = new FocusRing(this, childrenBoundingRect(), FOCUS_RING_MARGIN);
}
