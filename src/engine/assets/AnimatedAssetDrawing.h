#pragma once

#include "engine/assets/AnimatedAssetDocument.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QSvgRenderer;
class QThread;

// An animated asset's SVG made ready to draw: its reading (AnimatedAssetDocument) and
// every Qt SVG renderer its background, its parts and their layers draw with, loaded,
// with each part's bounds and, where it encloses a roll-over, its pointer area. Loading
// the renderers is most of an asset's making: the loaders' workers make the drawing of an
// asset as they read its file, so that the main thread only builds its items.
//
// Made on any thread, its renderers on the loaders' workers together, each handed by the
// thread that made it to the thread that draws them (Qt SVG's renderers are reentrant,
// each used by one thread at a time). A document the asset cannot draw (see
// AnimatedAsset) gives no renderer and says why in problem().
class AnimatedAssetDrawing {
public:
    using Renderer = std::unique_ptr<QSvgRenderer>;

    struct PartDrawing {
        Renderer renderer;
        // In the asset's natural coordinates.
        QRectF bounds;
        // What takes the pointer when the part encloses a roll-over: what it and its
        // other enclosed parts draw, not the roll-overs it reveals.
        std::optional<QRectF> pointerArea;
        // Its other layers' renderers, in the order of its document's layers.
        std::vector<Renderer> layers;
    };

    // `promotedIds` and `pictureFolder` as AnimatedAssetDocument::read takes them; the
    // renderers are for `drawsOn`.
    AnimatedAssetDrawing(const QByteArray& svg, const QStringList& promotedIds, const QString& pictureFolder,
                         QThread* drawsOn);
    ~AnimatedAssetDrawing();
    AnimatedAssetDrawing(const AnimatedAssetDrawing&) = delete;
    AnimatedAssetDrawing& operator=(const AnimatedAssetDrawing&) = delete;

    const AnimatedAssetDocument& document() const { return m_document; }
    const QByteArray& source() const { return m_source; }
    // Why the asset cannot be drawn; empty when it can.
    const QString& problem() const { return m_problem; }
    // The viewBox.
    const QSizeF& naturalSize() const { return m_naturalSize; }
    // The background's layers, in the order of document().layers().
    std::vector<Renderer>& backgroundLayers() { return m_background; }
    // In the order of document().parts().
    std::vector<PartDrawing>& parts() { return m_parts; }

private:
    void load(const QSvgRenderer& whole);
    std::optional<QRectF> enclosedArea(const QSvgRenderer& whole, std::size_t index) const;
    static QRectF ownArea(const AnimatedAssetDocument::Part& part);

    QByteArray m_source;
    QThread* m_drawsOn;
    AnimatedAssetDocument m_document;
    QString m_problem;
    QSizeF m_naturalSize{0, 0};
    std::vector<Renderer> m_background;
    std::vector<PartDrawing> m_parts;
};
