#pragma once

#include "engine/display/Sprite.h"

class FooterAsset;

// The buffering indicator in the middle of the stage: a small spinning asset ("loader"
// on desktops, "loader2" on phones and tablets) that the documentary screen brings up
// while the media buffer and fades away when they play again. Takes no input.
//
// The layer stays invisible until a first show() has faded in, so a buffering shorter
// than the delay and the fade never shows anything; each show or hide cancels the
// fade before it. Owns its indicator. Main thread only.
class LoaderUI : public Sprite {
    Q_OBJECT
public:
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double SHOW_DELAY = 0.25;

    LoaderUI(double stageWidth, double stageHeight);

    void show(double delay = SHOW_DELAY);
    void hide(double delay = 0);
    void onResize(double width, double height);

    FooterAsset* indicator() const { return m_indicator; }

private:
    void placeIndicator();
    void fadeTo(double opacity, double delay, std::function<void()> onComplete = {});

    double m_stageWidth;
    double m_stageHeight;
    FooterAsset* m_indicator;
};
