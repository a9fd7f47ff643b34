#pragma once

#include "engine/assets/AnimatedAssetPictures.h"
#include "engine/io/SourceLines.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// What an animated asset's SVG says (AnimatedAsset tells the data- attributes), read with
// pugixml alone, drawing nothing: which elements are parts, how each behaves, which part
// encloses which, and the document that each part and each background layer draws.
//
// Every drawn element lands in exactly one of those documents: in the part that owns it
// (the nearest enclosing part, itself included) or, outside every part, in the background;
// each is cut into layers that keep its place in the drawing order between the parts its
// owner encloses (the top-level parts, for the background). A document
// holds the root, the chain of ancestors of what it draws (element and attributes, so that
// inherited transforms and styles still apply) and, with each element it holds, that
// element's non-drawing children (defs, styles, text: see isNonRendering), so references
// resolve as in the whole file. The groups above parts that hold such children stand in
// every layer of their owner, as a layer may use what they define.
//
// An element whose id is repeated (invalid SVG) names the same part: all its elements draw
// in it, and the first one gives its behaviour and place.
//
// An <image> names a picture of the asset's own folder, relative to it as a browser reads
// it from the drawing, and the documents name it by its full path there
// (AnimatedAssetPictures); any other name is refused with its line, and the element draws
// nothing and opens nothing. Invalid UTF-8 is said too, once, at its line.
//
// Reading is linear in the file and in the copies it makes. It refuses what a file could
// use to stall the player: more than MAX_PARTS parts, nesting deeper than MAX_DEPTH, and
// copies over MAX_COPIED_BYTES (the definitions each part repeats); and a viewBox that is
// not four finite numbers with a positive width and height. Any thread.
class AnimatedAssetDocument {
public:
    // The shipped assets have at most 44 parts (the mini-timeline: 22 buttons and their
    // roll-overs). Each part becomes an item with an SVG renderer of its own that draws
    // over the whole asset; a thousand build in some 40 ms, and are far more than a
    // screen of buttons needs.
    static constexpr int MAX_PARTS = 1000;
    // The shipped assets nest 5 levels; drawing tools rarely pass a few dozen. Qt SVG
    // draws nested elements recursively, so this also bounds the stack it takes.
    static constexpr int MAX_DEPTH = 256;
    // Room for a thousand parts each repeating 32 KiB of definitions.
    static constexpr qint64 MAX_COPIED_BYTES = qint64(32) << 20;

    struct Behaviour {
        QString notify;
        QVariantMap data;
        QString href;
        bool newWindow = false;
        bool hoverZone = false;
        bool hover = false;
        double spinDegreesPerSecond = 0;
    };

    // A cut of the drawing that some parts leave to their owner (the document, for the
    // background; a part, for the parts it encloses), so that it keeps its place among
    // them: drawn above the enclosed part of rank slot - 1 and below the one of rank slot.
    struct Layer {
        int slot = 0;
        QByteArray drawing;
    };

    struct Part {
        QString id;
        Behaviour behaviour;
        // The enclosing part's index in parts(); -1 for a top-level part.
        int owner = -1;
        // A top-level part's rank among them (drawn above layer `slot`, below layer
        // slot + 1); -1 for an enclosed one.
        int slot = -1;
        // An enclosed part's rank among the parts its owner encloses (drawn above the
        // owner's layer `enclosedSlot`, below its layer enclosedSlot + 1); -1 for a
        // top-level one.
        int enclosedSlot = -1;
        // Its layer 0: what it draws below every part it encloses, and the structure
        // that they and its other layers keep.
        QByteArray drawing;
        // Its other layers that draw something, lowest first.
        std::vector<Layer> layers;
    };

    AnimatedAssetDocument();
    ~AnimatedAssetDocument();
    AnimatedAssetDocument(const AnimatedAssetDocument&) = delete;
    AnimatedAssetDocument& operator=(const AnimatedAssetDocument&) = delete;

    // Reads `svg` with its interactive elements as parts, and the elements of
    // `promotedIds` too (ids that name no element are skipped); its pictures are in
    // `pictureFolder` (the asset's folder, ending with "/"; empty: they keep the names
    // they are given). False, with error(), when it is not an SVG document or is over a
    // limit. Once per object.
    bool read(const QByteArray& svg, const QStringList& promotedIds = {}, const QString& pictureFolder = {});
    const QString& error() const { return m_error; }
    // The line error() is about, when it is about one: where the text stops being XML, or
    // the root element; 0 otherwise.
    int errorLine() const { return m_errorLine; }
    // What the drawing names that it may not, or holds that is not UTF-8, with their
    // lines; the document is read without the names refused.
    const std::vector<SourceLines::Problem>& problems() const { return m_problems; }
    // The pictures the drawing names and keeps, by their full paths, in document order.
    const std::vector<AnimatedAssetPictures::Picture>& pictures() const { return m_pictures; }
    // The whole drawing as the documents have it: with its pictures' full paths and
    // without the refused ones.
    const QByteArray& whole() const { return m_whole; }

    // In document order of their first elements.
    const std::vector<Part>& parts() const { return m_parts; }
    bool hasPart(const QString& id) const { return m_partIndex.contains(id); }
    // Only the layers that draw something, lowest first.
    const std::vector<Layer>& layers() const { return m_layers; }
    // The ids of the interactive elements, in document order.
    const QStringList& interactiveIds() const { return m_interactiveIds; }
    // The names of the elements whose data- behaviour does nothing for want of an id.
    const QStringList& elementsWithoutId() const { return m_elementsWithoutId; }

private:
    struct Element;
    // Each document being made, by output (null for a layer that draws nothing).
    using Drawings = std::vector<std::unique_ptr<pugi::xml_document>>;
    // copies[d][output]: in that document, the copy of the element at depth d + 1 on
    // the way down to the one being copied.
    using Copies = std::vector<std::vector<pugi::xml_node>>;

    bool fail(const QString& reason, int line = 0);
    void checkPictures(const SourceLines& lines, const QString& folder);
    bool index(const pugi::xml_node& root);
    void addElement(const pugi::xml_node& node, int parent);
    bool findParts(const QStringList& promotedIds);
    void assignOwners();
    void gatherOutputs();
    void gatherOutputsOf(int at, std::vector<int>& stamp);
    void markDrawingLayers();
    bool isWanted(int output) const;
    template <class Visit> void forEachOutput(const Element& element, Visit visit) const;
    // The outputs: a part's index for its layer 0, the part count for the background's
    // layer 0, outputAfter(q) for the layer of q's owner just above q; everyLayerOf(owner)
    // stands for all the layers of that owner (-1: the background) that draw.
    int layerOutputCount() const { return 2 * int(m_parts.size()) + 1; }
    int outputAfter(int part) const { return int(m_parts.size()) + 1 + part; }
    int everyLayerOf(int owner) const { return layerOutputCount() + 1 + owner; }
    int ownerOf(int output) const;
    int slotOf(int output) const;
    bool withinCopyBudget();
    void copyDrawings();
    void copyElement(int at, Drawings& drawings, Copies& copies) const;
    void keep(const Drawings& drawings);

    QString m_error;
    int m_errorLine = 0;
    std::vector<SourceLines::Problem> m_problems;
    std::vector<AnimatedAssetPictures::Picture> m_pictures;
    QByteArray m_whole;
    std::vector<Element> m_elements;
    QHash<QString, int> m_firstElementById;
    QHash<QString, int> m_partIndex;
    std::vector<int> m_partElements;
    std::vector<bool> m_layerDraws;
    // By owner + 1 (0: the background), the outputs of its layers that draw, lowest first.
    std::vector<std::vector<int>> m_drawingLayers;
    std::vector<Part> m_parts;
    std::vector<Layer> m_layers;
    QStringList m_interactiveIds;
    QStringList m_elementsWithoutId;
};
