#pragma once

#include "engine/display/Sprite.h"

#include <functional>

class ContentLoader;

// One tutorial: a hint picture drawn at its own size scaled by DeviceUtils::ratioH.
// `onArrived` runs with the tutorial once the picture is there; a picture that cannot be loaded writes
// "Error: " and its path, and the tutorial stays empty. Main thread only.
class TutorialRenderer : public Sprite {
    Q_OBJECT
public:
    // `picturePath` may hold "l10n", replaced by the language.
    TutorialRenderer(const QString& picturePath, std::function<void(TutorialRenderer*)> onArrived);

    // The picture's size on screen; 0 until it has arrived.
    double width() const;
    double height() const;
    ContentLoader* picture() const { return m_picture; }

private:
    ContentLoader* m_picture;
    std::function<void(TutorialRenderer*)> m_onArrived;
};
