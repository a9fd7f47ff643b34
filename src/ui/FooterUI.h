#pragma once

#include "engine/display/Sprite.h"

#include <QString>
#include <functional>
#include <vector>

class FooterAsset;
class HelveticaTextField;
class IChromeScreen;
class ProgressBarUI;
class Shape;
struct InterfaceTextsVO;

// The control bar at the bottom of the documentary screen: play and pause with the
// buffering indicator in their place, the progress bar over the mini-timeline, the
// remaining time, about and help, and on desktops the two share buttons, mute and full
// screen. Faint until the pointer comes over it (or the pan view opens). It plays
// nothing itself: its buttons ask the screen, which tells it the play state, the
// buffering and the time.
//
// Laid out for a 1024 x 768 screen and scaled by DeviceUtils::ratioH; one layout rule
// for every width, so that a window resized back to a size looks as it did. The
// full-screen and mute buttons show the state the stage and the sound are in (full
// screen left by the platform's own means included, once the footer is told by
// onResize); the mute state is kept in SoundPreferences. Share addresses open only when
// they are http or https (Browser logs the others). A picture that cannot be loaded
// leaves its button empty, in place and clickable.
//
// Owns its parts; the screen outlives it. Main thread only.
class FooterUI : public Sprite {
    Q_OBJECT
public:
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double FAINT_CONTENT_OPACITY = 0.3;
    // At the reference size, before DeviceUtils::ratioH.
    static constexpr double BUTTON_WIDTH = 15;
    static constexpr double BUTTON_HEIGHT = 11;
    static constexpr double ABOUT_WIDTH = 40;
    static constexpr double HELP_WIDTH = 20;
    // Pixels, not scaled.
    static constexpr double SEPARATOR_WIDTH = 1;

    // A button of the Tab order, with the twin that takes its place on a press (play
    // and pause, mute and unmute, full screen and back); the shown one has the focus.
    using FocusSlot = std::vector<Sprite*>;

    // The share addresses come from `texts`.
    FooterUI(double stageWidth, IChromeScreen& screen, const InterfaceTextsVO& texts);

    ProgressBarUI* progressBar() const { return m_progressBar; }

    void onResize(double width, double height);
    // Brings the footer up, or lets it fade (not while the pan view is open).
    void show();
    void hide();
    void setIsPlaying(bool playing);
    // The progress bar and the time label, with the pause button when `playing`, else
    // the play button (the other is left as it is).
    void setProgressVisible(bool visible, bool playing);
    // Seconds of the whole programme.
    void setCurrentProgress(double time);
    void showLoading();
    void hideLoading();
    // Whether the pointer is over any part of the footer, its band included.
    bool mouseIsOver() const;
    // Whether the sound is muted from the footer (never on phones and tablets).
    bool muted() const;

    // What the mute and full-screen buttons do, for the keyboard too; nothing on
    // phones and tablets, which have no such buttons.
    void toggleMute();
    void toggleFullScreen();
    bool hasDesktopButtons() const { return m_fullScreen != nullptr; }
    // The buttons in Tab order, left to right.
    std::vector<FocusSlot> focusSlots() const;

    // The parts, for the screen's tests and the keyboard; the desktop-only ones are
    // null on phones and tablets.
    FooterAsset* background() const { return m_background; }
    Sprite* content() const { return m_content; }
    FooterAsset* shareButton(int index) const { return index == 0 ? m_share1 : m_share2; }
    Shape* leftSeparator() const { return m_leftSeparator; }
    Shape* rightSeparator() const { return m_rightSeparator; }
    FooterAsset* aboutButton() const { return m_about; }
    FooterAsset* helpButton() const { return m_help; }
    FooterAsset* muteButton() const { return m_mute; }
    FooterAsset* unmuteButton() const { return m_unmute; }
    FooterAsset* fullScreenButton() const { return m_fullScreen; }
    FooterAsset* leaveFullScreenButton() const { return m_leaveFullScreen; }
    FooterAsset* pauseButton() const { return m_pause; }
    FooterAsset* playButton() const { return m_play; }
    FooterAsset* bufferingIndicator() const { return m_buffering; }
    HelveticaTextField* timeLabel() const { return m_timeLabel; }
    // A panel is open over playback (the progress is hidden for it).
    bool overPanel() const;

private:
    void buildDesktopButtons();
    FooterAsset* addButton(const QString& picture, double width, double height,
                           std::function<void()> onClick);
    Shape* addSeparator();
    void layOut(double width);
    void placeFixedParts();
    void placeRightParts(double width);
    void placeMiddleParts(double width);
    void openShareAddress(const QString& address, const QString& pageKey);
    void showFullScreenState();
    void showMuteState();
    void applyCursorRule();
    void fadeTo(double backgroundOpacity, double contentOpacity);

    IChromeScreen& m_screen;
    QString m_facebookURL;
    QString m_twitterURL;
    bool m_pointedAt = false;
    FooterAsset* m_background;
    Sprite* m_content;
    ProgressBarUI* m_progressBar = nullptr;
    FooterAsset* m_share1 = nullptr;
    FooterAsset* m_share2 = nullptr;
    Shape* m_leftSeparator = nullptr;
    Shape* m_rightSeparator = nullptr;
    FooterAsset* m_about = nullptr;
    FooterAsset* m_help = nullptr;
    FooterAsset* m_mute = nullptr;
    FooterAsset* m_unmute = nullptr;
    FooterAsset* m_fullScreen = nullptr;
    FooterAsset* m_leaveFullScreen = nullptr;
    FooterAsset* m_pause = nullptr;
    FooterAsset* m_play = nullptr;
    FooterAsset* m_buffering = nullptr;
    HelveticaTextField* m_timeLabel = nullptr;
};
