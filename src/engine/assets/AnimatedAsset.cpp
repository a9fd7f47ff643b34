/*
 * Builds a tree of items from a drawing already cut into parts and layers, and gives the parts
 * their clicks, roll-overs and rotation. Setting a document and asking for an element not yet a
 * part both end in build, which replaces the layers but keeps the parts it already has, with their
 * listeners. Parts and behaviours lie in two maps filled together under the same element id, so
 * code that finds an id in one looks it up in the other without a test. Only the canvas is scaled,
 * so everything below it works in natural coordinates.
 */
#include "engine/assets/AnimatedAsset.h"

#include "engine/Log.h"
#include "engine/assets/AnimatedAssetDrawing.h"
#include "engine/assets/AnimatedAssetPart.h"
#include "engine/display/OpacityTween.h"
#include "engine/io/Paths.h"
#include "engine/net/Browser.h"
#include "engine/time/FrameDriver.h"

#include <QSvgRenderer>
#include <cmath>

namespace {
// Every animated asset's folder, under the install directory; its pictures lie there too.
const QString FOLDER = QStringLiteral("assets/anim/");
} // namespace

AnimatedAsset::AnimatedAsset(QGraphicsItem* parent) : Sprite(parent), m_canvas(new Sprite(this)) {}

AnimatedAsset::~AnimatedAsset() {
    // The listener captures this asset, so it must go first. The driver is set just before the
    // listener is added, so it is there whenever the id is not 0.
    if (m_frameListener)
        m_driver->frameSgnl.remove(m_frameListener);
}

QString AnimatedAsset::pathFor(const QString& logicalName) {
    return FOLDER + logicalName + QStringLiteral(".svg");
}

bool AnimatedAsset::setDocument(const QByteArray& svg, QString* reason) {
    AnimatedAssetDrawing drawing(svg, {}, pictureFolder(), thread());
    return setDrawing(drawing, reason);
}

QString AnimatedAsset::pictureFolder() {
    return Paths::resolve(FOLDER);
}

bool AnimatedAsset::setDrawing(AnimatedAssetDrawing& drawing, QString* reason) {
    clear();
    // Taken before the refusal below, so that the caller can report them for a drawing that is not
    // shown too.
    m_problems = drawing.document().problems();
    if (!drawing.problem().isEmpty()) {
        if (reason)
            *reason = drawing.problem();
        return false;
    }
    for (const QString& name : drawing.document().elementsWithoutId())
        Log::debug("animated asset: <" + name + "> with data- behaviour but no id is ignored");
    // Kept because elementById cuts the same document again when one more element becomes a part.
    m_source = drawing.source();
    m_interactiveIds = drawing.document().interactiveIds();
    build(drawing);
    return true;
}

// The display size and the frame listener stay. With no behaviours left updateSpins finds nothing
// to turn, and a spinning part of the next document uses the same listener and start time.
void AnimatedAsset::clear() {
    m_canvas->removeChildren();
    m_parts.clear();
    m_behaviours.clear();
    m_layers.clear();
    m_promotedIds.clear();
    m_interactiveIds.clear();
    m_source.clear();
    m_problems.clear();
    m_naturalSize = QSizeF(0, 0);
}

void AnimatedAsset::build(AnimatedAssetDrawing& drawing) {
    prepareGeometryChange();
    m_naturalSize = drawing.naturalSize();
    // One more part changes where the drawing is cut, so the old layers no longer fit. Parts stay,
    // because callers may hold pointers that elementById returned.
    removeLayers();
    const AnimatedAssetDocument& document = drawing.document();
    addLayers(document.layers(), drawing.backgroundLayers(), m_canvas, QRectF(QPointF(0, 0), m_naturalSize));
    std::vector<AnimatedAssetPart*> created;
    const std::vector<AnimatedAssetDocument::Part>& parts = document.parts();
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const AnimatedAssetDocument::Part& read = parts[index];
        AnimatedAssetPart*& part = m_parts[read.id];
        if (!part) {
            part = new AnimatedAssetPart(read.id, m_canvas);
            created.push_back(part);
            m_behaviours[read.id] = read.behaviour;
        }
        placePart(part, document, index, drawing);
    }
    // Wiring waits until every part is placed, since a hover searches its parents and a spin needs
    // its bounds. Only new parts are wired: a second round on a kept part would add its listeners
    // twice.
    for (AnimatedAssetPart* part : created)
        wireBehaviour(part, m_behaviours.at(part->elementId()));
    applyScale();
}

// Parts stand between their owner's layers (the background's, for a top-level part):
// layer k, part k, layer k + 1; layer 0 of a part is its own item's drawing. A part that
// encloses a roll-over takes the pointer over what it draws at all times only.
void AnimatedAsset::placePart(AnimatedAssetPart* part, const AnimatedAssetDocument& document,
                              std::size_t index, AnimatedAssetDrawing& drawing) {
    const AnimatedAssetDocument::Part& read = document.parts()[index];
    AnimatedAssetDrawing::PartDrawing& drawn = drawing.parts()[index];
    part->setRenderer(std::move(drawn.renderer), m_naturalSize);
    part->setBounds(drawn.bounds);
    const bool topLevel = read.owner < 0;
    // Parts come in document order, so an owner has a lower index than what it encloses and is
    // already in the map.
    part->setParentItem(topLevel ? m_canvas : m_parts.at(document.parts()[std::size_t(read.owner)].id));
    // Odd values for parts, even ones for layers: slot 1 gives 3, between the layers of slots 1
    // and 2 at 2 and 4.
    part->setZValue(2 * (topLevel ? read.slot : read.enclosedSlot) + 1);
    addLayers(read.layers, drawn.layers, part, part->bounds());
    if (drawn.pointerArea) {
        QPainterPath pointerArea;
        pointerArea.addRect(*drawn.pointerArea);
        part->setHitArea(pointerArea);
    }
}

void AnimatedAsset::removeLayers() {
    for (AnimatedAssetPart* layer : m_layers)
        delete layer;
    m_layers.clear();
}

void AnimatedAsset::addLayers(const std::vector<AnimatedAssetDocument::Layer>& layers,
                              std::vector<std::unique_ptr<QSvgRenderer>>& renderers, Sprite* owner,
                              const QRectF& bounds) {
    // Layers and renderers run in parallel, so the same index must mean the same layer in both.
    for (std::size_t index = 0; index < layers.size(); ++index) {
        auto* layer = new AnimatedAssetPart(QString(), owner);
        layer->setMouseEnabled(false);
        layer->setZValue(2 * double(layers[index].slot));
        layer->setRenderer(std::move(renderers[index]), m_naturalSize);
        layer->setBounds(bounds);
        m_layers.push_back(layer);
    }
}

void AnimatedAsset::wireBehaviour(AnimatedAssetPart* part, const Behaviour& behaviour) {
    const bool pressable = !behaviour.notify.isEmpty() || !behaviour.href.isEmpty();
    part->setMouseEnabled(pressable || behaviour.hoverZone);
    part->setHandCursor(pressable);
    if (pressable)
        part->eventSgnl.add([this, part](DisplayEvent& event) {
            // The target test keeps a button from also acting on a click that belongs to a part it
            // encloses.
            if (event.type == DisplayEvent::CLICK && event.target == part)
                onClick(part);
        });
    if (behaviour.hover)
        wireHover(part);
    if (behaviour.spinDegreesPerSecond != 0) {
        part->setTransformOriginPoint(part->bounds().center());
        // One listener serves all the spins of the asset, and they share one start time.
        if (!m_frameListener) {
            m_driver = &FrameDriver::current();
            m_spinStartTime = m_driver->now();
            m_frameListener = m_driver->frameSgnl.add([this] { updateSpins(); });
        }
    }
}

void AnimatedAsset::wireHover(AnimatedAssetPart* hover) {
    hover->setVisible(false);
    hover->setOpacity(0);
    // Parents below the canvas are always parts, as placePart sets them, which makes the cast
    // valid. An owner that takes no pointer, such as one that only spins, is passed over; if none
    // is left, the hover stays hidden.
    for (QGraphicsItem* item = hover->parentItem(); item && item != m_canvas; item = item->parentItem()) {
        auto* owner = static_cast<AnimatedAssetPart*>(item);
        const Behaviour& behaviour = m_behaviours.at(owner->elementId());
        if (behaviour.notify.isEmpty() && behaviour.href.isEmpty() && !behaviour.hoverZone)
            continue;
        owner->rollOverSgnl.add([this, hover] { fadeHover(hover, true); });
        owner->rollOutSgnl.add([this, hover] { fadeHover(hover, false); });
        return;
    }
}

// An invisible item would not show its fade, so it is made visible before fading in and hidden
// only once the fade out is complete.
void AnimatedAsset::fadeHover(AnimatedAssetPart* hover, bool shown) {
    Sprite* layer = hover;
    TweenOptions options;
    if (shown)
        layer->setVisible(true);
    else
        options.onComplete = [layer] {
            layer->setVisible(false);
        };
    fadeOpacity(layer, shown ? 1.0 : 0.0, HOVER_FADE_DURATION, std::move(options));
}

void AnimatedAsset::onClick(AnimatedAssetPart* part) {
    // A copy, because a listener of the notification may set another document, which empties the
    // map while the link is still to be read.
    const Behaviour behaviour = m_behaviours.at(part->elementId());
    if (!behaviour.notify.isEmpty()) {
        DisplayEvent notification{behaviour.notify, this, behaviour.data};
        bubble(notification);
    }
    if (!behaviour.href.isEmpty())
        Browser::open(behaviour.href, behaviour.newWindow);
}

void AnimatedAsset::updateSpins() {
    const double elapsed = m_driver->now() - m_spinStartTime;
    // The angle comes from the elapsed time and not from the last angle, so missed frames cause no
    // drift: 90 degrees a second after 5 s is 450, shown as 90.
    for (const auto& [id, behaviour] : m_behaviours)
        if (behaviour.spinDegreesPerSecond != 0)
            m_parts.at(id)->setRotation(std::fmod(behaviour.spinDegreesPerSecond * elapsed, 360.0));
}

void AnimatedAsset::setDisplaySize(double width, double height) {
    m_displaySize.set(width, height);
    applyScale();
}

double AnimatedAsset::displayWidth() const {
    return m_displaySize.width(naturalWidth());
}

double AnimatedAsset::displayHeight() const {
    return m_displaySize.height(naturalHeight());
}

void AnimatedAsset::applyScale() {
    // Without a document the natural size is 0 and the division below would fail; a display size
    // set earlier is applied when build calls this again.
    if (m_naturalSize.isEmpty())
        return;
    m_canvas->setTransform(
        QTransform::fromScale(displayWidth() / naturalWidth(), displayHeight() / naturalHeight()));
}

Sprite* AnimatedAsset::elementById(const QString& id) {
    if (auto found = m_parts.find(id); found != m_parts.end())
        return found->second;
    if (id.isEmpty() || isEmpty())
        return nullptr;
    // The whole document is read again, with the earlier promoted ids so that those elements
    // remain parts. The asset changes only after both tests below, so a failed request leaves it
    // as it was.
    AnimatedAssetDrawing drawing(m_source, m_promotedIds + QStringList{id}, pictureFolder(), thread());
    if (!drawing.problem().isEmpty()) {
        Log::debug("animated asset: " + id + " cannot be made a part: " + drawing.problem());
        return nullptr;
    }
    if (!drawing.document().hasPart(id))
        return nullptr;
    m_promotedIds.push_back(id);
    build(drawing);
    return m_parts.at(id);
}

std::vector<Sprite*> AnimatedAsset::buttonsNotifying(const QString& notice) const {
    std::vector<Sprite*> buttons;
    // The map is sorted by id, so the buttons come in that order and not in the document's.
    for (const auto& [id, behaviour] : m_behaviours)
        if (behaviour.notify == notice)
            buttons.push_back(m_parts.at(id));
    return buttons;
}
