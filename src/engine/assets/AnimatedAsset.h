#pragma once

#include "engine/assets/AnimatedAssetDocument.h"
#include "engine/display/DisplaySize.h"
#include "engine/display/Sprite.h"
#include "engine/signal.h"

#include <QByteArray>
#include <QSizeF>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class AnimatedAssetDrawing;
class AnimatedAssetPart;
class FrameDriver;
class QSvgRenderer;

// An animated asset: an SVG document (assets/anim/<logicalName>.svg) drawn with Qt SVG,
// whose elements carry their behaviour in data- attributes:
//   data-notify="name"   a button (hand cursor): a click sends the bubbling DisplayEvent
//                        `name` from the asset; its other data- attributes travel as the
//                        event's data, camel-cased (data-section-id -> "sectionId").
//   data-href="https://" a link (hand cursor) opened with Browser::open; data-target="new"
//                        asks for a new window.
//   data-role="hover"    hidden; fades in (0.2 s) while the pointer is over the nearest
//                        enclosing button, link or data-role="hover-zone", out when it leaves.
//   data-spin="D"        turns at D degrees per second around its centre, on display frames.
// Each such element (it needs an id) is its own part with its bounds as hit area; the
// rest of the document is background, cut into layers between the top-level parts
// so that it keeps its place in the drawing order, and what a part draws is cut the same
// way around the parts it encloses (AnimatedAssetDocument reads all that). Those layers
// take no pointer: a part's own item stays the target of its clicks and roll-overs.
// The natural size is the viewBox; a display size scales the whole drawing. Its pictures
// (<image>) are files of its folder, named from it.
//
// Ownership: the asset owns its parts (as child items). A document that is not an SVG
// the asset can draw (not XML, no <svg> root, a viewBox without a finite positive size,
// over AnimatedAssetDocument's limits) leaves the asset empty: setDocument returns false
// and says why; the caller, who knows the path, logs it. Main thread only.
class AnimatedAsset : public Sprite {
    Q_OBJECT
public:
    static constexpr double HOVER_FADE_DURATION = 0.2;

    explicit AnimatedAsset(QGraphicsItem* parent = nullptr);
    ~AnimatedAsset() override;

    // The file of an asset's logical name, relative to the install directory.
    static QString pathFor(const QString& logicalName);

    bool setDocument(const QByteArray& svg, QString* reason = nullptr);
    // The drawing of a document made ahead (on a worker, with pictureFolder() and no
    // promoted id, for the main thread), as setDocument would take it; its renderers are
    // taken.
    bool setDrawing(AnimatedAssetDrawing& drawing, QString* reason = nullptr);
    // Where the assets' pictures are, for a drawing made ahead.
    static QString pictureFolder();
    bool isEmpty() const { return m_source.isEmpty(); }
    // What the document last set names that it may not, or holds that is not UTF-8, with
    // the lines, shown or not: the caller, who knows the file, says them.
    const std::vector<SourceLines::Problem>& problems() const { return m_problems; }

    double naturalWidth() const { return m_naturalSize.width(); }
    double naturalHeight() const { return m_naturalSize.height(); }
    void setDisplaySize(double width, double height);
    double displayWidth() const;
    double displayHeight() const;

    // The part drawing the element with this id (made a part of its own on first
    // request), in the asset's natural coordinates; null when there is no such element,
    // or when one more part would be over the limit (logged).
    Sprite* elementById(const QString& id);
    // The ids of the interactive elements, in document order.
    const QStringList& interactiveIds() const { return m_interactiveIds; }
    // The buttons that send `notice` when clicked.
    std::vector<Sprite*> buttonsNotifying(const QString& notice) const;

private:
    using Behaviour = AnimatedAssetDocument::Behaviour;

    void clear();
    void build(AnimatedAssetDrawing& drawing);
    void placePart(AnimatedAssetPart* part, const AnimatedAssetDocument& document, std::size_t index,
                   AnimatedAssetDrawing& drawing);
    void removeLayers();
    void addLayers(const std::vector<AnimatedAssetDocument::Layer>& layers,
                   std::vector<std::unique_ptr<QSvgRenderer>>& renderers, Sprite* owner,
                   const QRectF& bounds);
    void wireBehaviour(AnimatedAssetPart* part, const Behaviour& behaviour);
    void wireHover(AnimatedAssetPart* hover);
    void fadeHover(AnimatedAssetPart* hover, bool shown);
    void onClick(AnimatedAssetPart* part);
    void updateSpins();
    void applyScale();

    QByteArray m_source;
    std::vector<SourceLines::Problem> m_problems;
    QSizeF m_naturalSize{0, 0};
    DisplaySize m_displaySize;
    Sprite* m_canvas;
    // The background's layers and those of the parts, each a child of its owner.
    std::vector<AnimatedAssetPart*> m_layers;
    // Elements made parts on request, besides the interactive ones.
    QStringList m_promotedIds;
    QStringList m_interactiveIds;
    std::map<QString, AnimatedAssetPart*> m_parts;
    std::map<QString, Behaviour> m_behaviours;
    FrameDriver* m_driver = nullptr;
    Signal<>::ListenerId m_frameListener = 0;
    double m_spinStartTime = 0;
};
