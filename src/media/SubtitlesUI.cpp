/*
 * Keeps at most one subtitle renderer on the layer, and one current skip button. When the current
 * subtitle no longer covers the time, update returns its renderer to the pool, searches the list,
 * then takes, draws, places and adds a renderer for the subtitle found. The stored layer size
 * serves both drawing and placing, so a resize moves the shown picture without redrawing it. The
 * skip button is built on demand and its clicks reach the screen through a listener on its signal.
 */
#include "media/SubtitlesUI.h"

#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "common/IDocScreen.h"
#include "curtain/DINTextField.h"
#include "engine/display/OpacityTween.h"
#include "engine/display/Shape.h"
#include "media/SubtitleRenderer.h"
#include "subtitles_data/SubtitlesListVO.h"

#include <functional>
#include <utility>

namespace {
void fade(Sprite* sprite, double alpha, double duration, std::function<void()> onComplete = {}) {
    TweenOptions options;
    options.onComplete = std::move(onComplete);
    fadeOpacity(sprite, alpha, duration, std::move(options));
}

bool covers(const SubtitleVO& subtitle, double time) {
    return subtitle.begin <= time && time <= subtitle.end;
}
} // namespace

SubtitlesUI::SubtitlesUI(int width, int height, IDocScreen& screen, QString skipText, QGraphicsItem* parent)
    : Sprite(parent), m_width(width), m_height(height), m_screen(screen), m_skipText(std::move(skipText)) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

SubtitlesUI::~SubtitlesUI() = default;

void SubtitlesUI::update(SubtitlesListVO& list, double time, bool lowerStream) {
    m_lower = lowerStream;
    if (m_current && covers(*m_current, time))
        return;
    removeRenderer();
    m_current = list.getSubtitleForTime(time);
    if (!m_current)
        return;
    m_renderer = takeRenderer(m_current);
    placeRenderer();
    addChild(m_renderer);
    m_renderer->setAlpha(1);
}

void SubtitlesUI::clear() {
    removeRenderer();
    m_current.reset();
}

void SubtitlesUI::onResize(int width, int height) {
    m_width = width;
    m_height = height;
    placeRenderer();
    placeSkipButton();
}

SubtitleRenderer* SubtitlesUI::takeRenderer(std::shared_ptr<SubtitleVO> subtitle) {
    std::unique_ptr<SubtitleRenderer> renderer;
    if (m_pool.empty()) {
        renderer = std::make_unique<SubtitleRenderer>();
    } else {
        renderer = std::move(m_pool.back());
        m_pool.pop_back();
    }
    renderer->setSubtitle(std::move(subtitle), QSizeF(m_width, m_height));
    return renderer.release();
}

void SubtitlesUI::removeRenderer() {
    if (!m_renderer)
        return;
    m_renderer->setAlpha(0);
    // Taken off the layer before the pool owns it again, so that the renderer does not have both a
    // parent and a unique_ptr to delete it.
    removeChild(m_renderer);
    m_pool.emplace_back(std::exchange(m_renderer, nullptr));
}

void SubtitlesUI::placeRenderer() {
    if (!m_renderer)
        return;
    const double x = (m_width - m_renderer->width()) / 2;
    const double y =
        m_lower ? m_height - m_screen.footerHeight() - m_renderer->height() : UPPER_TOP * DeviceUtils::ratioH;
    m_renderer->setPos(x, y);
}

void SubtitlesUI::showSkipButton() {
    if (m_skipButton)
        return;
    m_skipButton = makeSkipButton();
    m_skipButton->setAlpha(0);
    m_skipButton->setHandCursor(true);
    Sprite* button = m_skipButton;
    m_skipListener =
        button->eventSgnl.add([this, button](DisplayEvent& event) { onSkipClick(*button, event); });
    placeSkipButton();
    addChild(m_skipButton);
    fade(m_skipButton, 1, SKIP_FADE_IN);
    setMouseChildren(true);
}

void SubtitlesUI::hideSkipButton() {
    if (!m_skipButton)
        return;
    // Emptied before the fade ends, so that a new button can be shown meanwhile; the leaving one
    // is deleted when its own fade completes.
    Sprite* leaving = std::exchange(m_skipButton, nullptr);
    fade(leaving, 0, SKIP_FADE_OUT, [leaving] { delete leaving; });
    setMouseChildren(false);
}

Sprite* SubtitlesUI::makeSkipButton() {
    auto* button = new Sprite;
    auto* label = new DINTextField(m_skipText, SKIP_FONT_SIZE, {}, TextLabel::Align::Center, 0xFFFFFF);
    label->setX(SKIP_TEXT_INSET);
    auto* background = new Shape;
    background->beginFill(Qt::black, SKIP_BACKGROUND_ALPHA);
    // The label starts at 4, so a text 60 wide gets a band of 4 + 60 + 8 = 72.
    background->drawRect(0, 0, label->x() + label->width() + SKIP_BACKGROUND_WIDER,
                         label->height() - SKIP_BACKGROUND_SHORTER);
    background->endFill();
    // Added before the label, so that the band lies beneath the text.
    button->addChild(background);
    button->addChild(label);
    return button;
}

void SubtitlesUI::placeSkipButton() {
    if (!m_skipButton)
        return;
    // In a window 600 high with a band of 50, a button 20 high gets y = 600 - 10 - 50 = 540: it
    // spans 540 to 560, across the band's top at 550.
    const QRectF box = m_skipButton->childrenBoundingRect();
    m_skipButton->setPos(m_width - box.width(),
                         m_height - box.height() / 2 - m_screen.footerBackgroundHeight());
}

void SubtitlesUI::onSkipClick(Sprite& button, const DisplayEvent& event) {
    // Without a connection the click is dropped but the listener stays, so that a later click can
    // still skip.
    if (event.type != DisplayEvent::CLICK || !Connectivity::connected())
        return;
    // Removed before the screen is told, so that one button asks for the skip only once.
    button.eventSgnl.remove(m_skipListener);
    m_screen.skipIntroduction();
}
