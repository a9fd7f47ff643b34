#include "engine/assets/AnimatedAsset.h"

#include "engine/Log.h"
#include "engine/assets/AnimatedAssetPart.h"
#include "engine/net/Browser.h"
#include "engine/time/FrameDriver.h"

#include <QSet>
#include <QSvgRenderer>
#include <cmath>
#include <functional>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

namespace {
const QString DATA_PREFIX = QStringLiteral("data-");

QString text(const pugi::char_t* value) {
    return QString::fromUtf8(value);
}

QString localName(const pugi::xml_node& node) {
    const QString name = text(node.name());
    return name.mid(name.indexOf(':') + 1);
}

QString idOf(const pugi::xml_node& node) {
    return text(node.attribute("id").value());
}

// Elements that draw nothing themselves; every reduced document keeps them so that
// gradients, clip paths, symbols and styles still resolve.
bool isNonRendering(const pugi::xml_node& node) {
    static const QSet<QString> names{"defs",  "style",   "linearGradient", "radialGradient", "clipPath",
                                     "mask",  "pattern", "filter",         "marker",         "symbol",
                                     "title", "desc",    "metadata",       "font",           "font-face"};
    return names.contains(localName(node));
}

bool isInteractive(const pugi::xml_node& node) {
    if (idOf(node).isEmpty())
        return false;
    const QString role = text(node.attribute("data-role").value());
    return node.attribute("data-notify") || node.attribute("data-href") || node.attribute("data-spin") ||
           role == "hover" || role == "hover-zone";
}

bool containsId(const pugi::xml_node& node, const QString& id) {
    if (id.isEmpty())
        return false;
    const QByteArray wanted = id.toUtf8();
    return node.find_node([&wanted](const pugi::xml_node& n) {
        return wanted == n.attribute("id").value();
    }) != pugi::xml_node();
}

// "data-section-id" -> "sectionId".
QString dataKey(const QString& attribute) {
    const QStringList words = attribute.mid(DATA_PREFIX.size()).split('-', Qt::SkipEmptyParts);
    QString key;
    for (const QString& word : words)
        key += key.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
    return key;
}

// Removes every drawn element that the part `target` does not own: elements inside
// another part, and everything beside the target's ancestors.
void prune(pugi::xml_node node, const QString& owner, const QString& target, const QSet<QString>& parts) {
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || isNonRendering(child))
            continue;
        const QString id = idOf(child);
        const QString childOwner = parts.contains(id) ? id : owner;
        if (childOwner == target || containsId(child, target))
            prune(child, childOwner, target, parts);
        else
            doomed.push_back(child);
    }
    for (const pugi::xml_node& child : doomed)
        node.remove_child(child);
}

QByteArray reducedDocument(const pugi::xml_document& source, const QString& target,
                           const QSet<QString>& parts) {
    pugi::xml_document copy;
    copy.reset(source);
    prune(copy.document_element(), QString(), target, parts);
    std::ostringstream out;
    copy.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

using DrawingOrder = std::unordered_map<const void*, int>;

// Every element's place in the order SVG draws them (document order).
DrawingOrder drawingOrderOf(const pugi::xml_node& root) {
    DrawingOrder order;
    int next = 0;
    std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& node) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            order[child.internal_object()] = next++;
            walk(child);
        }
    };
    walk(root);
    return order;
}

bool containsPart(const pugi::xml_node& node, const QSet<QString>& parts) {
    return node.find_node([&parts](const pugi::xml_node& n) { return parts.contains(idOf(n)); }) !=
           pugi::xml_node();
}

// Keeps the drawn elements that belong to no part and stand, in drawing order, in
// [from, to); the containers of parts stay as structure, the parts go.
void pruneLayer(pugi::xml_node node, const QSet<QString>& parts, const DrawingOrder& order, int from,
                int to) {
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || isNonRendering(child))
            continue;
        if (parts.contains(idOf(child))) {
            doomed.push_back(child);
        } else if (containsPart(child, parts)) {
            pruneLayer(child, parts, order, from, to);
        } else {
            const int at = order.at(child.internal_object());
            if (at < from || at >= to)
                doomed.push_back(child);
        }
    }
    for (const pugi::xml_node& child : doomed)
        node.remove_child(child);
}

// True when something outside the non-drawing elements (defs, styles...) paints.
bool drawsAnything(const pugi::xml_node& node) {
    static const QSet<QString> shapes{"rect",    "circle", "ellipse", "line",  "polyline",
                                      "polygon", "path",   "text",    "image", "use"};
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || isNonRendering(child))
            continue;
        if (shapes.contains(localName(child)) || drawsAnything(child))
            return true;
    }
    return false;
}

// The background drawn between two parts of the top level, so that what the document
// draws after a part stays above it; empty when nothing is drawn between them.
QByteArray backgroundLayer(const pugi::xml_document& source, const QSet<QString>& parts, int from, int to) {
    pugi::xml_document copy;
    copy.reset(source);
    pruneLayer(copy.document_element(), parts, drawingOrderOf(copy.document_element()), from, to);
    if (!drawsAnything(copy.document_element()))
        return {};
    std::ostringstream out;
    copy.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

// A designer's slip: behaviour attributes on an element without id do nothing.
void warnAboutElementsWithoutId(const pugi::xml_document& doc) {
    for (const pugi::xpath_node& hit :
         doc.select_nodes("//*[not(@id) and (@data-notify or @data-href or @data-spin or @data-role)]"))
        Log::debug("animated asset: <" + localName(hit.node()) +
                   "> with data- behaviour but no id is ignored");
}

// Every element with an id, in document order.
std::vector<pugi::xml_node> elementsWithId(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> found;
    for (const pugi::xpath_node& hit : doc.select_nodes("//*[@id]"))
        found.push_back(hit.node());
    return found;
}

// The nearest enclosing element that is a part, or "" for the background.
QString ownerOf(pugi::xml_node node, const QSet<QString>& parts) {
    for (node = node.parent(); node; node = node.parent())
        if (parts.contains(idOf(node)))
            return idOf(node);
    return {};
}
} // namespace

AnimatedAsset::AnimatedAsset(QGraphicsItem* parent) : Sprite(parent), m_canvas(new Sprite(this)) {}

AnimatedAsset::~AnimatedAsset() {
    if (m_frameListener)
        m_driver->frameSgnl.remove(m_frameListener);
}

QString AnimatedAsset::pathFor(const QString& logicalName) {
    return QStringLiteral("assets/anim/") + logicalName + QStringLiteral(".svg");
}

bool AnimatedAsset::setDocument(const QByteArray& svg) {
    m_canvas->removeChildren();
    m_parts.clear();
    m_behaviours.clear();
    m_partIds.clear();
    m_background.clear();
    m_source = svg;
    pugi::xml_document doc;
    if (doc.load_buffer(svg.constData(), svg.size())) {
        for (pugi::xml_node node : elementsWithId(doc))
            if (isInteractive(node))
                m_partIds.push_back(idOf(node));
        warnAboutElementsWithoutId(doc);
    }
    m_interactiveIds = m_partIds;
    if (rebuild())
        return true;
    m_source.clear();
    m_partIds.clear();
    m_interactiveIds.clear();
    m_naturalSize = QSizeF(0, 0);
    return false;
}

bool AnimatedAsset::rebuild() {
    pugi::xml_document doc;
    if (!doc.load_buffer(m_source.constData(), m_source.size()) || localName(doc.document_element()) != "svg")
        return false;
    QSvgRenderer full(m_source);
    const QRectF viewBox = full.viewBoxF();
    if (!full.isValid() || viewBox.isEmpty())
        return false;
    prepareGeometryChange();
    m_naturalSize = viewBox.size();
    const QSet<QString> parts(m_partIds.begin(), m_partIds.end());

    const DrawingOrder drawing = drawingOrderOf(doc.document_element());
    std::vector<int> topLevelStarts;
    for (pugi::xml_node node : elementsWithId(doc))
        if (parts.contains(idOf(node)) && ownerOf(node, parts).isEmpty())
            topLevelStarts.push_back(drawing.at(node.internal_object()));
    rebuildBackground(doc, parts, topLevelStarts);

    std::vector<AnimatedAssetPart*> created;
    int order = 0;
    int topLevel = 0;
    for (pugi::xml_node node : elementsWithId(doc)) {
        const QString id = idOf(node);
        if (!parts.contains(id))
            continue;
        AnimatedAssetPart*& part = m_parts[id];
        if (!part) {
            part = new AnimatedAssetPart(id, m_canvas);
            created.push_back(part);
            Behaviour behaviour;
            for (pugi::xml_attribute attribute : node.attributes()) {
                const QString name = text(attribute.name());
                if (name.startsWith(DATA_PREFIX) && name != "data-notify")
                    behaviour.data.insert(dataKey(name), text(attribute.value()));
            }
            behaviour.notify = text(node.attribute("data-notify").value());
            behaviour.href = text(node.attribute("data-href").value());
            behaviour.newWindow = text(node.attribute("data-target").value()) == "new";
            behaviour.hoverZone = text(node.attribute("data-role").value()) == "hover-zone";
            behaviour.hover = text(node.attribute("data-role").value()) == "hover";
            behaviour.spinDegreesPerSecond = node.attribute("data-spin").as_double();
            m_behaviours[id] = behaviour;
        }
        part->setDocument(reducedDocument(doc, id, parts), m_naturalSize);
        part->setBounds(
            full.transformForElement(id).mapRect(full.boundsOnElement(id)).translated(-viewBox.topLeft()));
        const QString owner = ownerOf(node, parts);
        part->setParentItem(owner.isEmpty() ? m_canvas : m_parts.at(owner));
        // Top-level parts stand between the background layers: layer k, part k, layer k + 1.
        part->setZValue(owner.isEmpty() ? 2 * topLevel++ + 1 : order);
        ++order;
    }
    for (AnimatedAssetPart* part : created)
        wireBehaviour(part, m_behaviours.at(part->elementId()));
    applyScale();
    return true;
}

void AnimatedAsset::rebuildBackground(const pugi::xml_document& doc, const QSet<QString>& parts,
                                      const std::vector<int>& topLevelStarts) {
    for (AnimatedAssetPart* layer : m_background)
        delete layer;
    m_background.clear();
    for (std::size_t k = 0; k <= topLevelStarts.size(); ++k) {
        const int from = k == 0 ? 0 : topLevelStarts[k - 1];
        const int to = k == topLevelStarts.size() ? std::numeric_limits<int>::max() : topLevelStarts[k];
        const QByteArray drawing = backgroundLayer(doc, parts, from, to);
        if (drawing.isEmpty())
            continue;
        auto* layer = new AnimatedAssetPart(QString(), m_canvas);
        layer->setMouseEnabled(false);
        layer->setZValue(2 * double(k));
        layer->setDocument(drawing, m_naturalSize);
        layer->setBounds(QRectF(QPointF(0, 0), m_naturalSize));
        m_background.push_back(layer);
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
    FrameDriver::current().tweener().to(
        layer, HOVER_FADE_DURATION,
        {TweenProperty{[layer] { return layer->opacity(); }, [layer](double v) { layer->setOpacity(v); },
                       shown ? 1.0 : 0.0}},
        std::move(options));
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
    pugi::xml_document doc;
    if (id.isEmpty() || !doc.load_buffer(m_source.constData(), m_source.size()) ||
        !containsId(doc.document_element(), id))
        return nullptr;
    m_partIds.push_back(id);
    rebuild();
    return m_parts.at(id);
}

std::vector<Sprite*> AnimatedAsset::buttonsNotifying(const QString& notice) const {
    std::vector<Sprite*> buttons;
    for (const auto& [id, behaviour] : m_behaviours)
        if (behaviour.notify == notice)
            buttons.push_back(m_parts.at(id));
    return buttons;
}
