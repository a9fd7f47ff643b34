#pragma once

#include "engine/display/Sprite.h"

#include <functional>

class ContentLoader;

// One loaded picture or animated asset fitted to a box: button pictures, the footer
// background, the mini-timeline, notices. The box takes clicks from its creation,
// with or without content. A picture or asset that cannot be loaded writes
// "Error: " + its path (and ": " + why, for an asset), leaves the view empty and never
// runs `callback`. Main thread only.
class FooterAsset : public Sprite {
    Q_OBJECT
public:
    FooterAsset(const QString& sourcePath, double boxWidth, double boxHeight, bool handCursor = true);

    // Remembers the box; fits the content to it once it has arrived.
    void onResize(double width, double height);

    ContentLoader* loader() const { return m_loader; }
    double contentWidth() const { return m_contentWidth; }
    double contentHeight() const { return m_contentHeight; }

    // Runs once, after the first fit that follows the content's arrival.
    std::function<void()> callback;

private:
    void onLoaded();
    void fit();
    bool keepsAspectRatio() const;

    QString m_sourcePath;
    double m_boxWidth;
    double m_boxHeight;
    ContentLoader* m_loader;
    double m_contentWidth = 0;
    double m_contentHeight = 0;
};
