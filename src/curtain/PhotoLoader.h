#pragma once

#include "common/AssetFileNames.h"
#include "engine/display/Sprite.h"

#include <functional>

class ContentLoader;
class QGraphicsRectItem;

// A full-stage background: a white rectangle with one picture (or animated asset)
// scaled over it, covering the stage or, for a panel's picture, fitting inside it. Seen from its
// creation (opacity 1), white until the picture arrives. Fades are linear; a new
// fade cancels the one pending or running, with its callback. Takes no pointer input
// unless its owner turns input on. A picture that cannot be loaded writes
// "Error: " + its path (and ": " + why, for an animated asset) and leaves the
// background white. Main thread only.
class PhotoLoader : public Sprite {
    Q_OBJECT
public:
    // Cover: the picture covers the stage, its overflow cut evenly. Inside: the whole
    // picture shows, as large as the stage allows, centred between white bands.
    enum class Fit { Cover, Inside };

    PhotoLoader(int stageWidth, int stageHeight, const QString& picturePath = AssetFileNames::HALO_TEXTURE,
                Fit fit = Fit::Cover);

    void onResize(int width, int height);
    void show(double duration = 1.5, double delay = 0, double alpha = 1);
    void hide(double duration = 1.5, double delay = 0, double alpha = 0);

    ContentLoader* loader() const { return m_loader; }
    const QString& picturePath() const { return m_picturePath; }

    std::function<void()> onShowStart;
    std::function<void()> onHideComplete;
    std::function<void(ContentLoader*)> onLoadComplete;

private:
    void fit();
    void onLoaded();
    void fade(double duration, double delay, double alpha, std::function<void()> onStart,
              std::function<void()> onComplete);

    int m_stageWidth;
    int m_stageHeight;
    QString m_picturePath;
    Fit m_fit;
    QGraphicsRectItem* m_background;
    ContentLoader* m_loader;
};
