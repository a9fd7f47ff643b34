#pragma once

#include "engine/display/Sprite.h"

class Shape;
class TextLabel;

// Tells the viewer that a film or a sound of the documentary cannot be played: its
// "Error: " line, on a dark band across the top of the screen, for SHOW_SECONDS, then
// fading away; a newer one takes its place. It lets the pointer through. Fades run on
// the project clock. Main thread only.
class MediaErrorNotice : public Sprite {
    Q_OBJECT
public:
    static constexpr double SHOW_SECONDS = 8;
    static constexpr double FADE_SECONDS = 0.5;

    MediaErrorNotice(double width, double height);

    void show(const QString& message);
    void onResize(double width, double height);
    QString message() const;

private:
    void layOut();

    double m_width;
    Shape* m_band;
    TextLabel* m_text;
};
