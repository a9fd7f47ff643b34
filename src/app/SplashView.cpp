#include "app/SplashView.h"

#include "common/AnimatedAssetNames.h"
#include "common/AssetFileNames.h"
#include "common/DeviceUtils.h"
#include "curtain/PhotoLoader.h"
#include "engine/Log.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/HitArea.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextLabel.h"
#include "ui/ConnectionPopUp.h"

namespace {
const QString START_FULLSCREEN_NOTICE = QStringLiteral("start_fullscreen");
const QString START_NORMAL_NOTICE = QStringLiteral("start_normal");
// Light text on a near-black panel: a contrast of some 15 to 1, over any poster.
const QColor MESSAGE_TEXT(0xF3, 0xED, 0xE4);
const QColor MESSAGE_PANEL(0x1E, 0x1B, 0x18);
constexpr double MESSAGE_MARGIN = 24;
// Where the poster's start buttons stand, below its title, as a share of its height.
constexpr double MESSAGE_CENTRE = 0.58;
} // namespace

void SplashView::onRegister() {
    SectionView::onRegister();
    m_poster =
        new PhotoLoader(stageW(), stageH(),
                        DeviceUtils::isMobile() ? AssetFileNames::MOBILE_POSTER : AnimatedAssetNames::POSTER);
    m_poster->onLoadComplete = [this](ContentLoader*) {
        prepareStartControls();
        tellFirstPicture();
    };
    // Without its poster the screen still offers a start: a click anywhere.
    m_poster->loader()->completeSgnl.add([this](bool ok) {
        if (!ok)
            prepareStartControls();
    });
    addChild(m_poster);

    m_connection = new ConnectionPopUp;
    addChild(m_connection);
    eventSgnl.add([this](DisplayEvent& event) { onEvent(event); });
    layOut();
}

void SplashView::onResize(double width, double height) {
    SectionView::onResize(width, height);
    layOut();
}

// Places whichever children exist so far, so it can run before registration is complete, before
// any message and after dispose.
void SplashView::layOut() {
    if (m_poster)
        m_poster->onResize(stageW(), stageH());
    if (m_connection)
        m_connection->centreIn(stageW(), stageH());
    if (m_message) {
        const QRectF bounds = m_message->boundingRect();
        // The label is centred on its own middle: on a stage 768 high, a label 40 high gets its
        // top at 768 * 0.58 - 20 = 425.44.
        m_message->setPos((stageW() - bounds.width()) / 2, stageH() * MESSAGE_CENTRE - bounds.height() / 2);
        const double margin = MESSAGE_MARGIN * DeviceUtils::ratioH;
        // The panel is redrawn from nothing each time; without the clear, the shapes of earlier
        // sizes would stay beneath the new one.
        m_messagePanel->clear();
        m_messagePanel->beginFill(MESSAGE_PANEL);
        m_messagePanel->drawRoundRect(m_message->x() - margin, m_message->y() - margin,
                                      bounds.width() + 2 * margin, bounds.height() + 2 * margin, margin,
                                      margin);
        m_messagePanel->endFill();
    }
    // The area is a fixed rectangle, so it has to be rebuilt for each new stage size.
    if (m_tapMode)
        setHitArea(HitArea::rectangle(stageW(), stageH()));
}

void SplashView::prepareStartControls() {
    // A message can precede the end of the poster's load; the buttons that have just arrived are
    // then hidden here.
    if (m_message)
        hideStartButtons();
    if (m_controlsReady || m_message)
        return;
    m_controlsReady = true;
    const bool posterShown = m_poster->loader()->content() != nullptr;
    if (DeviceUtils::isMobile() || !posterShown) {
        // The whole screen is one button; the connection notice over it still takes
        // its own taps (one hides it, and counts as a start too).
        m_tapMode = true;
        setHandCursor(true);
        // With m_tapMode now true, this call sets the full-stage hit area.
        layOut();
        return;
    }
    // The poster's own buttons start the documentary.
    m_poster->setMouseEnabled(true);
    m_poster->setMouseChildren(true);
}

// The developer log says when the viewer first sees the poster: the first frame the
// window draws with it in, once the splash shows at all.
void SplashView::tellFirstPicture() {
    if (m_paintedOn || !stage())
        return;
    m_paintedOn = stage();
    m_paintListener = m_paintedOn->paintedSgnl.add([this] {
        if (effectiveOpacity() <= 0 || !isVisible())
            return;
        Log::moment("Poster: first picture painted");
        stopWatchingPaints();
    });
}

void SplashView::stopWatchingPaints() {
    if (m_paintedOn)
        m_paintedOn->paintedSgnl.remove(std::exchange(m_paintListener, 0));
}

void SplashView::onEvent(DisplayEvent& event) {
    // Clicks made before the poster has loaded or failed, or after a message, start nothing.
    if (!m_controlsReady)
        return;
    if (event.type == START_FULLSCREEN_NOTICE) {
        event.stopPropagation();
        sendStart(START_FULLSCREEN);
    } else if (event.type == START_NORMAL_NOTICE || (m_tapMode && event.type == DisplayEvent::CLICK)) {
        event.stopPropagation();
        sendStart(START_NORMAL);
    }
}

void SplashView::sendStart(const QString& notice) {
    DisplayEvent start{notice, this, {}};
    eventSgnl.dispatch(start);
}

// Needs the notice that onRegister builds, so it may be called only between registration and
// dispose.
void SplashView::showNetConnectionPopUp() {
    m_connection->show();
}

void SplashView::hideNetConnectionPopUp() {
    m_connection->hide();
}

void SplashView::showMessage(const QString& message) {
    // Both flags fall first, so that onEvent ignores clicks and the layOut below does not set the
    // hit area again.
    m_controlsReady = false;
    m_tapMode = false;
    setHandCursor(false);
    setHitArea(QPainterPath());
    if (!m_message) {
        // The panel is added before the label so that it lies behind the text. Both are built
        // once, and later messages only change the text.
        m_messagePanel = new Shape;
        addChild(m_messagePanel);
        m_message = new TextLabel;
        m_message->setFontFamily("HelveticaMedium");
        m_message->setFontSize(18 * DeviceUtils::ratioH);
        m_message->setColor(MESSAGE_TEXT);
        m_message->setAlign(TextLabel::Align::Center);
        m_message->setWrapWidth(stageW() * 0.8);
        addChild(m_message);
    }
    m_message->setText(message);
    hideStartButtons();
    // Comes after setText, because the position and the panel follow from the bounds of the new
    // text.
    layOut();
}

// The poster may still be loading: it hides them then, once shown.
void SplashView::hideStartButtons() {
    AnimatedAsset* poster = m_poster ? m_poster->loader()->animatedAsset() : nullptr;
    if (!poster)
        return;
    for (const QString& notice : {START_FULLSCREEN_NOTICE, START_NORMAL_NOTICE})
        for (Sprite* button : poster->buttonsNotifying(notice))
            button->setVisible(false);
}

SplashView::~SplashView() {
    stopWatchingPaints();
}

void SplashView::dispose() {
    stopWatchingPaints();
    m_poster = nullptr;
    m_connection = nullptr;
    m_message = nullptr;
    m_messagePanel = nullptr;
    SectionView::dispose();
}
