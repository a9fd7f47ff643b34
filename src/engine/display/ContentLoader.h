#pragma once

#include "engine/display/DisplaySize.h"
#include "engine/display/Sprite.h"
#include "engine/signal.h"

#include <QString>
#include <functional>

class AnimatedAsset;
class Bitmap;

// Holds one loaded picture or animated asset as its child. load(path) with a path
// ending in .png, .jpg or .jpeg (any case) loads that picture into a Bitmap; any
// other name is an animated asset's logical name (assets/anim/<name>.svg).
//
// completeSgnl(ok) always arrives later through the event loop, never inside load().
// A new load replaces the content shown when it completes; the completion of an
// earlier load still pending is dropped. A failed load leaves the holder empty and
// writes nothing to the log itself: its owner writes errorLine(), or has onArrival()
// write it. What an animated asset names that it may not, or holds that is not UTF-8
// (AnimatedAsset's problems), is said first, each with its file and line. The holder owns its
// content; it may be destroyed while a load is pending. Main thread only.
class ContentLoader : public Sprite {
    Q_OBJECT
public:
    explicit ContentLoader(QGraphicsItem* parent = nullptr);

    static bool isPicturePath(const QString& path);

    void load(const QString& path);
    // Calls `arrived` each time a load completes with content; after a failed one, writes
    // its errorLine() as a problem (which every run prints) instead.
    void onArrival(std::function<void()> arrived);
    // Drops the content (and any pending load's result).
    void unload();

    const QString& path() const { return m_path; }
    // After a failed load, "Error: " + path, then ": " and the reason when there is one:
    // an animated asset says why it was refused or could not be read.
    QString errorLine() const;
    Sprite* content() const { return m_content; }
    bool isAnimatedAsset() const { return m_asset != nullptr; }
    AnimatedAsset* animatedAsset() const { return m_asset; }
    Bitmap* bitmap() const { return m_bitmap; }

    double naturalWidth() const;
    double naturalHeight() const;
    // The box the content is scaled into; kept across loads. Until one is set the
    // content shows at its natural size.
    void setDisplaySize(double width, double height);
    double displayWidth() const;
    double displayHeight() const;

    Signal<bool> completeSgnl;

private:
    void show(Sprite* content, Bitmap* bitmap, AnimatedAsset* asset);
    void fail(const QString& reason);
    void applyDisplaySize();

    QString m_path;
    QString m_error;
    quint64 m_generation = 0;
    Sprite* m_content = nullptr;
    Bitmap* m_bitmap = nullptr;
    AnimatedAsset* m_asset = nullptr;
    DisplaySize m_displaySize;
};
