#pragma once

#include "core/SectionView.h"

#include <functional>

class ConnectionPopUp;
class PhotoLoader;
class Shape;
class Stage;
class TextLabel;

// The poster screen: the documentary's poster over white, start controls (the
// poster's two buttons on desktop, a tap anywhere on mobile) and a connection
// notice. Sends START_FULLSCREEN or START_NORMAL to its mediator as a DisplayEvent
// of that type on its own `eventSgnl` (not bubbled). When the documentary cannot be started (its content is
// unreadable) the controls give way to a message in words.
//
// Owns its poster, notice and message (as children); created by the section engine,
// which owns it through its containers. A poster that cannot be loaded leaves the
// screen white and makes a tap anywhere the start. Main thread only.
class SplashView : public SectionView {
    Q_OBJECT
public:
    static inline const QString START_FULLSCREEN = QStringLiteral("startInFullScreenMode");
    static inline const QString START_NORMAL = QStringLiteral("startInNormalMode");

    ~SplashView() override;

    void onRegister() override;
    void onResize(double width, double height) override;
    void dispose() override;

    void showNetConnectionPopUp();
    void hideNetConnectionPopUp();
    // Replaces the start controls by `message` (they take no more starts and the
    // poster's start buttons are hidden), on a dark panel of its own so that it reads
    // whatever the poster behind it.
    void showMessage(const QString& message);

    ConnectionPopUp* connectionNotice() const { return m_connection; }
    PhotoLoader* poster() const { return m_poster; }
    bool controlsReady() const { return m_controlsReady; }
    TextLabel* message() const { return m_message; }

    // START_FULLSCREEN or START_NORMAL to the mediator.
    void sendStart(const QString& notice);

private:
    void prepareStartControls();
    void tellFirstPicture();
    void stopWatchingPaints();
    void hideStartButtons();
    void onEvent(DisplayEvent& event);
    void layOut();

    PhotoLoader* m_poster = nullptr;
    ConnectionPopUp* m_connection = nullptr;
    TextLabel* m_message = nullptr;
    Shape* m_messagePanel = nullptr;
    // Where the first picture of the poster is watched for, until it is painted.
    Stage* m_paintedOn = nullptr;
    Signal<>::ListenerId m_paintListener = 0;
    bool m_controlsReady = false;
    // A tap anywhere starts (mobile, or a poster that could not be shown).
    bool m_tapMode = false;
};
