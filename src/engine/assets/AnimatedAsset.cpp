#include "engine/assets/AnimatedAsset.h"

#include "engine/Log.h"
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

// Why the viewBox that Qt SVG reads (the width and height when there is no viewBox)
// cannot be the natural size, or "" when it can: a size of zero, below zero, NaN or
// infinite would stretch the drawing or scale it by nothing.
QString sizeProblem(const QRectF& viewBox) {
    if (std::isfinite(viewBox.x()) && std::isfinite(viewBox.y()) && std::isfinite(viewBox.width()) &&
        std::isfinite(viewBox.height()) && viewBox.width() > 0 && viewBox.height() > 0)
        return {};
    return QStringLiteral("Qt SVG reads no finite positive size in it (%1 x %2)")
        .arg(viewBox.width())
        .arg(viewBox.height());
}
} // namespace

AnimatedAsset::AnimatedAsset(QGraphicsItem* parent) : Sprite(parent), m_canvas(new Sprite(this)) {}

AnimatedAsset::~AnimatedAsset() {
    if (m_frameListener)
        m_driver->frameSgnl.remove(m_frameListener);
}

QString AnimatedAsset::pathFor(const QString& logicalName) {
    return FOLDER + logicalName + QStringLiteral(".svg");
}

bool AnimatedAsset::setDocument(const QByteArray& svg, QString* reason) {
    clear();
    AnimatedAssetDocument document;
    QSvgRenderer full;
    QString problem;
    const bool read = document.read(svg, {}, Paths::resolve(FOLDER));
    m_problems = document.problems();
    if (!read)
        problem = document.error();
    else if (!full.load(document.whole()))
        problem = QStringLiteral("Qt SVG cannot read it");
    else
        problem = sizeProblem(full.viewBoxF());
    if (!problem.isEmpty()) {
        if (reason)
            *reason = problem;
        return false;
    }
    for (const QString& name : document.elementsWithoutId())
        Log::debug("animated asset: <" + name + "> with data- behaviour but no id is ignored");
    m_source = svg;
    m_interactiveIds = document.interactiveIds();
    build(document, full);
    return true;
}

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

void AnimatedAsset::build(const AnimatedAssetDocument& document, const QSvgRenderer& full) {
    prepareGeometryChange();
    m_naturalSize = full.viewBoxF().size();
    removeLayers();
    addLayers(document.layers(), m_canvas, QRectF(QPointF(0, 0), m_naturalSize));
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
        placePart(part, document, index, full);
    }
    for (AnimatedAssetPart* part : created)
        wireBehaviour(part, m_behaviours.at(part->elementId()));
    applyScale();
}

// Parts stand between their owner's layers (the background's, for a top-level part):
// layer k, part k, layer k + 1; layer 0 of a part is its own item's drawing.
void AnimatedAsset::placePart(AnimatedAssetPart* part, const AnimatedAssetDocument& document,
                              std::size_t index, const QSvgRenderer& full) {
    const AnimatedAssetDocument::Part& read = document.parts()[index];
    part->setDocument(read.drawing, m_naturalSize);
    part->setBounds(full.transformForElement(read.id)
                        .mapRect(full.boundsOnElement(read.id))
                        .translated(-full.viewBoxF().topLeft()));
    const bool topLevel = read.owner < 0;
    part->setParentItem(topLevel ? m_canvas : m_parts.at(document.parts()[std::size_t(read.owner)].id));
    part->setZValue(2 * (topLevel ? read.slot : read.enclosedSlot) + 1);
    addLayers(read.layers, part, part->bounds());
    leaveHoversOutOfPointerArea(part, document, index, full);
}

namespace {
QRectF boundsIn(const QSvgRenderer& renderer, const QString& id) {
    return renderer.transformForElement(id)
        .mapRect(renderer.boundsOnElement(id))
        .translated(-renderer.viewBoxF().topLeft());
}
} // namespace

// A part takes the pointer over what it draws at all times, not over the highlights it
// reveals: a label shown on roll over may reach over the neighbouring buttons, which
// would then open from this one.
void AnimatedAsset::leaveHoversOutOfPointerArea(AnimatedAssetPart* part,
                                                const AnimatedAssetDocument& document, std::size_t index,
                                                const QSvgRenderer& full) {
    const auto& parts = document.parts();
    bool enclosesHover = false;
    QRectF area;
    for (const AnimatedAssetDocument::Part& enclosed : parts) {
        if (enclosed.owner != int(index))
            continue;
        if (enclosed.behaviour.hover)
            enclosesHover = true;
        else
            area |= boundsIn(full, enclosed.id);
    }
    if (!enclosesHover)
        return;
    const AnimatedAssetDocument::Part& read = parts[index];
    area |= boundsIn(QSvgRenderer(read.drawing), read.id);
    for (const AnimatedAssetDocument::Layer& layer : read.layers)
        area |= boundsIn(QSvgRenderer(layer.drawing), read.id);
    QPainterPath pointerArea;
    pointerArea.addRect(area);
    part->setHitArea(pointerArea);
}

void AnimatedAsset::removeLayers() {
    for (AnimatedAssetPart* layer : m_layers)
        delete layer;
    m_layers.clear();
}

void AnimatedAsset::addLayers(const std::vector<AnimatedAssetDocument::Layer>& layers, Sprite* owner,
                              const QRectF& bounds) {
    for (const AnimatedAssetDocument::Layer& drawn : layers) {
        auto* layer = new AnimatedAssetPart(QString(), owner);
        layer->setMouseEnabled(false);
        layer->setZValue(2 * double(drawn.slot));
        layer->setDocument(drawn.drawing, m_naturalSize);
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
            if (event.type == DisplayEvent::CLICK && event.target == part)
                onClick(part);
        });
    if (behaviour.hover)
        wireHover(part);
    if (behaviour.spinDegreesPerSecond != 0) {
        part->setTransformOriginPoint(part->bounds().center());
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
    AnimatedAssetDocument document;
    if (!document.read(m_source, m_promotedIds + QStringList{id}, Paths::resolve(FOLDER))) {
        Log::debug("animated asset: " + id + " cannot be made a part: " + document.error());
        return nullptr;
    }
    if (!document.hasPart(id))
        return nullptr;
    m_promotedIds.push_back(id);
    build(document, QSvgRenderer(document.whole()));
    return m_parts.at(id);
}

std::vector<Sprite*> AnimatedAsset::buttonsNotifying(const QString& notice) const {
    std::vector<Sprite*> buttons;
    for (const auto& [id, behaviour] : m_behaviours)
        if (behaviour.notify == notice)
            buttons.push_back(m_parts.at(id));
    return buttons;
}
