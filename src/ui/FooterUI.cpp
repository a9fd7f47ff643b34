#include "ui/FooterUI.h"

#include "analytics_data/AnalyticsUtils.h"
#include "common/AnimatedAssetNames.h"
#include "common/AssetFileNames.h"
#include "common/DeviceUtils.h"
#include "content/InterfaceTextsVO.h"
#include "curtain/HelveticaTextField.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/HitArea.h"
#include "engine/display/OpacityTween.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/net/Browser.h"
#include "ui/FooterAsset.h"
#include "ui/FooterMetrics.h"
#include "ui/IChromeScreen.h"
#include "ui/ProgressBarUI.h"
#include "ui/SoundPreferences.h"

#include <QGraphicsItem>
#include <algorithm>
#include <cmath>

namespace {
const QString EMPTY_TIME = QStringLiteral("- 00:00");
constexpr double TIME_SIZE = 10;
constexpr QRgb TIME_COLOUR = 0x333333;
constexpr QRgb SEPARATOR_COLOUR = 0xBBBBBB;
// The stretch between about and help that play, the bar and the time share, as a
// part of the room on the narrower side of the centre.
constexpr double SPAN_FACTOR = 1.8;
// Below this opacity Graphics View takes an item (and what it draws of its children) for
// not there at all.
constexpr double FULLY_TRANSPARENT = 0.001;

// A length given for the reference screen, on this one.
double scaled(double length) {
    return length * DeviceUtils::ratioH;
}

QString twoDigits(int number) {
    return QString::number(number).rightJustified(2, '0');
}

// "- mm:ss" of what is left; a time before 0 counts as 0, one past the end leaves 0.
QString remainingText(double total, double time) {
    if (!std::isfinite(total))
        return EMPTY_TIME;
    const double played = std::isfinite(time) ? std::max(time, 0.0) : 0.0;
    const double remaining = std::max(total - played, 0.0);
    const double minutes = std::floor(remaining / 60);
    const double seconds = std::floor(remaining - 60 * minutes);
    return "- " + twoDigits(int(minutes)) + ":" + twoDigits(int(seconds));
}

// As the scene hit-tests: shown, not fully transparent, under the shape, and children
// only within a parent that clips them.
bool takesPointerAt(const QGraphicsItem* item, QPointF scenePoint) {
    if (!item->isVisible() || item->opacity() < FULLY_TRANSPARENT)
        return false;
    if (item->contains(item->mapFromScene(scenePoint)))
        return true;
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
        return false;
    const QList<QGraphicsItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [scenePoint](const QGraphicsItem* child) {
        return takesPointerAt(child, scenePoint);
    });
}

double rowY() {
    const double mobileLift = DeviceUtils::isMobile() ? scaled(8) : 0;
    return FooterMetrics::backgroundHeight() - scaled(FooterUI::BUTTON_HEIGHT) - scaled(8) - 6 - mobileLift;
}
} // namespace

FooterUI::FooterUI(double stageWidth, IChromeScreen& screen, const InterfaceTextsVO& texts)
    : m_screen(screen), m_facebookURL(texts.facebookURL), m_twitterURL(texts.twitterURL),
      m_background(new FooterAsset(AssetFileNames::FOOTER_BACKGROUND, stageWidth,
                                   FooterMetrics::backgroundHeight(), false)),
      m_content(new Sprite) {
    addChild(m_background);
    addChild(m_content);
    const double pauseSize = FooterMetrics::pauseSize();
    m_progressBar = new ProgressBarUI(0, FooterMetrics::footerHeight(), screen);
    m_content->addChild(m_progressBar);
    if (!DeviceUtils::isMobile())
        buildDesktopButtons();
    m_about = addButton(AssetFileNames::ABOUT_BUTTON, scaled(ABOUT_WIDTH), scaled(BUTTON_HEIGHT),
                        [this] { m_screen.showAbout(); });
    m_help = addButton(AssetFileNames::HELP_BUTTON, scaled(HELP_WIDTH), scaled(BUTTON_HEIGHT),
                       [this] { m_screen.showHelp(); });
    m_pause = addButton(AssetFileNames::PAUSE_BUTTON, pauseSize, pauseSize, [this] { m_screen.pause(); });
    m_play = addButton(AssetFileNames::PLAY_BUTTON, pauseSize, pauseSize, [this] { m_screen.play(); });
    m_buffering = new FooterAsset(AnimatedAssetNames::LOADER, pauseSize, pauseSize, false);
    // Shown over play and pause, which stay clickable under it.
    m_buffering->setMouseEnabled(false);
    m_buffering->setVisible(false);
    m_buffering->setOpacity(0);
    m_content->addChild(m_buffering);
    m_timeLabel =
        new HelveticaTextField(EMPTY_TIME, TIME_SIZE, {}, HelveticaTextField::Align::Left, TIME_COLOUR);
    m_content->addChild(m_timeLabel);
    placeFixedParts();
    layOut(stageWidth);
    // A click on the footer, a button's or the band's, is no click on the film below.
    eventSgnl.add([](DisplayEvent& event) {
        if (event.type == DisplayEvent::CLICK)
            event.stopPropagation();
    });
    rollOverSgnl.add([this] { show(); });
    rollOutSgnl.add([this] { hide(); });
    // The stage may already be in full screen when the screen puts the footer on it.
    addedToStageSgnl.add([this] { showFullScreenState(); });
    // Built faint, at once.
    m_background->setOpacity(0);
    m_content->setOpacity(FAINT_CONTENT_OPACITY);
    setIsPlaying(m_screen.isPlaying());
}

void FooterUI::buildDesktopButtons() {
    const double width = scaled(BUTTON_WIDTH);
    const double height = scaled(BUTTON_HEIGHT);
    m_share1 = addButton(AssetFileNames::FACEBOOK_BUTTON, width, height,
                         [this] { openShareAddress(m_facebookURL, AnalyticsUtils::FACEBOOK); });
    m_share2 = addButton(AssetFileNames::TWITTER_BUTTON, width, height,
                         [this] { openShareAddress(m_twitterURL, AnalyticsUtils::TWITTER); });
    m_leftSeparator = addSeparator();
    m_rightSeparator = addSeparator();
    m_mute = addButton(AssetFileNames::SOUND_BUTTON, width, height, [this] { toggleMute(); });
    m_unmute = addButton(AssetFileNames::MUTE_BUTTON, width, height, [this] { toggleMute(); });
    m_fullScreen = addButton(AssetFileNames::EXPAND_BUTTON, width, height, [this] { toggleFullScreen(); });
    m_leaveFullScreen =
        addButton(AssetFileNames::REDUCE_BUTTON, width, height, [this] { toggleFullScreen(); });
    showMuteState();
    showFullScreenState();
}

FooterAsset* FooterUI::addButton(const QString& picture, double width, double height,
                                 std::function<void()> onClick) {
    auto* button = new FooterAsset(picture, width, height);
    button->eventSgnl.add([button, onClick = std::move(onClick)](DisplayEvent& event) {
        if (event.type == DisplayEvent::CLICK && event.target == button)
            onClick();
    });
    m_content->addChild(button);
    return button;
}

Shape* FooterUI::addSeparator() {
    auto* separator = new Shape;
    separator->beginFill(QColor::fromRgb(SEPARATOR_COLOUR));
    separator->drawRect(0, 0, SEPARATOR_WIDTH, scaled(BUTTON_HEIGHT));
    separator->endFill();
    separator->setMouseEnabled(false);
    m_content->addChild(separator);
    return separator;
}

// The left group and about keep their places whatever the width.
void FooterUI::placeFixedParts() {
    const double y = rowY();
    if (!hasDesktopButtons()) {
        m_about->setPos(scaled(16), y);
        return;
    }
    m_share1->setPos(scaled(16), y);
    m_share2->setPos(m_share1->x() + scaled(BUTTON_WIDTH) + scaled(8), y);
    m_leftSeparator->setPos(m_share2->x() + scaled(BUTTON_WIDTH) + scaled(14), y);
    m_about->setPos(m_leftSeparator->x() + SEPARATOR_WIDTH + scaled(14), y);
}

void FooterUI::placeRightParts(double width) {
    const double y = rowY();
    if (!hasDesktopButtons()) {
        m_help->setPos(width - scaled(16) - scaled(HELP_WIDTH), y);
        return;
    }
    const double fullScreenX = width - scaled(16) - scaled(BUTTON_WIDTH);
    const double muteX = fullScreenX - scaled(8) - scaled(BUTTON_WIDTH);
    for (FooterAsset* button : {m_fullScreen, m_leaveFullScreen})
        button->setPos(fullScreenX, y);
    for (FooterAsset* button : {m_mute, m_unmute})
        button->setPos(muteX, y);
    m_rightSeparator->setPos(muteX - SEPARATOR_WIDTH - scaled(14), y);
    m_help->setPos(m_rightSeparator->x() - scaled(16) - scaled(HELP_WIDTH), y);
}

// Play, the bar and the time share a stretch centred on the stage, as wide as the
// room between about and help allows on the narrower side; none on a stage too narrow.
void FooterUI::placeMiddleParts(double width) {
    const double centre = width / 2;
    const double aboutEnd = m_about->x() + scaled(ABOUT_WIDTH);
    const double span = std::max(0.0, SPAN_FACTOR * std::min(centre - aboutEnd, m_help->x() - centre));
    const double pauseSize = FooterMetrics::pauseSize();
    const double pauseX = centre - span / 2;
    const double pauseY = rowY() - (pauseSize - scaled(BUTTON_HEIGHT)) / 2;
    for (FooterAsset* indicator : {m_pause, m_play, m_buffering})
        indicator->setPos(pauseX, pauseY);
    const double labelWidth = m_timeLabel->width();
    m_timeLabel->setPos(centre + span / 2 - labelWidth + scaled(16),
                        rowY() - (m_timeLabel->textHeight() - scaled(BUTTON_HEIGHT)) / 2);
    const double footerHeight = FooterMetrics::footerHeight();
    m_progressBar->setPos(pauseX + pauseSize + scaled(24),
                          FooterMetrics::backgroundHeight() - footerHeight - 6);
    m_progressBar->onResize(std::max(0.0, span - pauseSize - labelWidth - scaled(8)), footerHeight);
}

void FooterUI::onResize(double width, double height) {
    Q_UNUSED(height);
    layOut(width);
    showFullScreenState();
}

// The band is the footer's own pointer area: faint, its picture transparent, it
// still takes the pointer (Graphics View gives none to a fully transparent item).
void FooterUI::layOut(double width) {
    setHitArea(HitArea::rectangle(width, FooterMetrics::backgroundHeight()));
    m_background->onResize(width, FooterMetrics::backgroundHeight());
    placeRightParts(width);
    placeMiddleParts(width);
}

void FooterUI::show() {
    m_pointedAt = true;
    fadeTo(1, 1);
    applyCursorRule();
}

void FooterUI::hide() {
    m_pointedAt = false;
    if (!m_screen.isPanViewOpen() && !overPanel())
        fadeTo(0, FAINT_CONTENT_OPACITY);
    applyCursorRule();
}

void FooterUI::fadeTo(double backgroundOpacity, double contentOpacity) {
    for (auto [part, opacity] : {std::pair{static_cast<Sprite*>(m_background), backgroundOpacity},
                                 std::pair{m_content, contentOpacity}})
        fadeOpacity(part, opacity, FADE_SECONDS);
}

void FooterUI::applyCursorRule() {
    if (m_play->isVisible() || m_pointedAt)
        m_progressBar->showCursor();
    else
        m_progressBar->hideCursor();
}

void FooterUI::setIsPlaying(bool playing) {
    const bool progressShown = m_progressBar->isVisible();
    m_pause->setVisible(playing && progressShown);
    m_play->setVisible(!playing && progressShown);
    applyCursorRule();
}

bool FooterUI::overPanel() const {
    return !m_progressBar->isVisible();
}

// The progress goes while a help or about panel is open. Over a panel the footer is a
// bar of its own, drawn in full, not faint buttons over the panel's picture.
void FooterUI::setProgressVisible(bool visible, bool playing) {
    m_progressBar->setVisible(visible);
    m_timeLabel->setVisible(visible);
    (playing ? m_pause : m_play)->setVisible(visible);
    if (!visible)
        fadeTo(1, 1);
    else if (!m_pointedAt)
        hide();
    applyCursorRule();
}

void FooterUI::setCurrentProgress(double time) {
    m_progressBar->setCurrentProgress(time);
    // Every frame: the label is laid out again only when its text changes. TextLabel's
    // own setText keeps the box measured for "- 00:00".
    const QString text = remainingText(m_progressBar->totalDuration(), time);
    if (text != m_timeLabel->text())
        m_timeLabel->TextLabel::setText(text);
}

// Graphics View gives no pointer to a fully transparent item: the pictures go
// transparent, the buttons stay clickable.
void FooterUI::showLoading() {
    m_pause->loader()->setOpacity(0);
    m_play->loader()->setOpacity(0);
    // The play button's box: its picture may not have arrived at the first buffering.
    m_buffering->onResize(FooterMetrics::pauseSize(), FooterMetrics::pauseSize());
    m_buffering->setOpacity(1);
    m_buffering->setVisible(true);
}

void FooterUI::hideLoading() {
    m_pause->loader()->setOpacity(1);
    m_play->loader()->setOpacity(1);
    m_buffering->setVisible(false);
}

// The footer's own items, as the scene would find them under the pointer, without a scan
// of every item of the scene (the pan view's pages have many) at each drag frame. A
// pointer off the bounds of the footer and all its items (which Qt keeps between changes)
// is over none of them, and the drag's pointer mostly is.
bool FooterUI::mouseIsOver() const {
    const Stage* onStage = stage();
    if (!onStage)
        return false;
    const QPointF pointer = onStage->pointer();
    return mapRectToScene(boundingRect() | childrenBoundingRect()).contains(pointer) &&
           takesPointerAt(this, pointer);
}

bool FooterUI::muted() const {
    return m_unmute && m_unmute->isVisible();
}

void FooterUI::toggleMute() {
    if (!hasDesktopButtons())
        return;
    SoundPreferences::setMuted(!SoundPreferences::muted());
    showMuteState();
}

void FooterUI::showMuteState() {
    m_mute->setVisible(!SoundPreferences::muted());
    m_unmute->setVisible(SoundPreferences::muted());
}

// From any full-screen state back to the window; from the window to full screen with
// the keyboard still usable where the platform allows it.
void FooterUI::toggleFullScreen() {
    Stage* onStage = stage();
    if (!hasDesktopButtons() || !onStage)
        return;
    if (onStage->isFullScreen())
        onStage->setDisplayState(Stage::DisplayState::Normal);
    else if (onStage->interactiveFullScreenAllowed())
        onStage->setDisplayState(Stage::DisplayState::FullScreenInteractive);
    else
        onStage->setDisplayState(Stage::DisplayState::FullScreen);
    // Shows the state the stage is in now, too.
    onResize(onStage->stageWidth(), onStage->stageHeight());
}

void FooterUI::showFullScreenState() {
    if (!hasDesktopButtons())
        return;
    const Stage* onStage = stage();
    const bool fullScreen = onStage && onStage->isFullScreen();
    m_fullScreen->setVisible(!fullScreen);
    m_leaveFullScreen->setVisible(fullScreen);
}

void FooterUI::openShareAddress(const QString& address, const QString& pageKey) {
    if (address.isEmpty())
        return;
    if (Browser::open(address, true))
        AnalyticsUtils::handlePageOpened(pageKey);
}

std::vector<FooterUI::FocusSlot> FooterUI::focusSlots() const {
    if (!hasDesktopButtons())
        return {{m_about}, {m_pause, m_play}, {m_help}};
    return {{m_share1},
            {m_share2},
            {m_about},
            {m_pause, m_play},
            {m_help},
            {m_mute, m_unmute},
            {m_fullScreen, m_leaveFullScreen}};
}
