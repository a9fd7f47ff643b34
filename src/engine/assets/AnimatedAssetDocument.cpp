#include "engine/assets/AnimatedAssetDocument.h"

#include "engine/assets/AnimatedAssetPictures.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

namespace {
const QString DATA_PREFIX = QStringLiteral("data-");

QString text(const pugi::char_t* value) {
    return QString::fromUtf8(value);
}

QString localName(const pugi::xml_node& node) {
    const QString name = text(node.name());
    return name.mid(name.indexOf(':') + 1);
}

// Elements that draw nothing themselves; every document keeps those of the elements it
// holds so that gradients, clip paths, symbols and styles still resolve.
bool isNonRendering(const pugi::xml_node& node) {
    static const QSet<QString> names{"defs",  "style",   "linearGradient", "radialGradient", "clipPath",
                                     "mask",  "pattern", "filter",         "marker",         "symbol",
                                     "title", "desc",    "metadata",       "font",           "font-face"};
    return names.contains(localName(node));
}

// A layer none of whose elements has one of these names draws nothing and is dropped.
bool isShape(const pugi::xml_node& node) {
    static const QSet<QString> shapes{"rect",    "circle", "ellipse", "line",  "polyline",
                                      "polygon", "path",   "text",    "image", "use"};
    return shapes.contains(localName(node));
}

bool hasBehaviour(const pugi::xml_node& node) {
    return node.attribute("data-notify") || node.attribute("data-href") || node.attribute("data-spin") ||
           node.attribute("data-role");
}

bool isInteractive(const pugi::xml_node& node, const QString& id) {
    if (id.isEmpty())
        return false;
    const QString role = text(node.attribute("data-role").value());
    return node.attribute("data-notify") || node.attribute("data-href") || node.attribute("data-spin") ||
           role == "hover" || role == "hover-zone";
}

// "data-section-id" -> "sectionId".
QString dataKey(const QString& attribute) {
    const QStringList words = attribute.mid(DATA_PREFIX.size()).split('-', Qt::SkipEmptyParts);
    QString key;
    for (const QString& word : words)
        key += key.isEmpty() ? word : word.left(1).toUpper() + word.mid(1);
    return key;
}

AnimatedAssetDocument::Behaviour behaviourOf(const pugi::xml_node& node) {
    AnimatedAssetDocument::Behaviour behaviour;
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
    return behaviour;
}

// Four finite numbers with a positive width and height; anything else would draw the
// asset stretched, or at a size taken from elsewhere.
bool isDrawableViewBox(const QString& value) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList numbers = value.trimmed().split(separators);
    if (numbers.size() != 4)
        return false;
    double size[4];
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        size[k] = numbers[k].toDouble(&ok);
        if (!ok || !std::isfinite(size[k]))
            return false;
    }
    return size[2] > 0 && size[3] > 0;
}

// The first element among `node` and its next siblings.
pugi::xml_node firstElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

bool holdsText(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children())
        if (child.type() != pugi::node_element)
            return true;
    return false;
}

// About the bytes that a copy of the element takes, with its text but not its elements.
qint64 weightOf(const pugi::xml_node& node) {
    qint64 weight = 3 + 2 * qint64(std::strlen(node.name()));
    for (pugi::xml_attribute attribute : node.attributes())
        weight += 4 + qint64(std::strlen(attribute.name())) + qint64(std::strlen(attribute.value()));
    for (pugi::xml_node child : node.children())
        if (child.type() != pugi::node_element)
            weight += qint64(std::strlen(child.value()));
    return weight;
}

QString tooManyParts() {
    return QStringLiteral("it has more than %1 parts").arg(AnimatedAssetDocument::MAX_PARTS);
}

QByteArray serialized(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}
} // namespace

// One element of the source, in document order (its index is its place in the drawing
// order); the links are to the indexes of other elements.
struct AnimatedAssetDocument::Element {
    pugi::xml_node node;
    QString id;
    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
    int depth = 1;
    // Non-rendering or inside such an element: copied whole with its parent, never walked.
    bool inert = false;
    // An <image>: its picture's name is checked, and made a full path.
    bool picture = false;
    // Has children that come along wherever it is copied: text, inert elements.
    bool decorated = false;
    // The part whose id it bears, the part that draws it (-1: the background), and the
    // output of that owner's layer at its place in the drawing order.
    int part = -1;
    int owner = -1;
    int layer = 0;
    bool holdsPart = false;
    // The bytes a copy takes: for an inert element its whole subtree; for a drawn one
    // itself and its decorations.
    qint64 weight = 0;
    // The documents it stands in: a part's index, or the part count + a layer's slot.
    std::vector<int> outputs;
};

AnimatedAssetDocument::AnimatedAssetDocument() = default;
AnimatedAssetDocument::~AnimatedAssetDocument() = default;

bool AnimatedAssetDocument::read(const QByteArray& svg, const QStringList& promotedIds,
                                 const QString& pictureFolder) {
    pugi::xml_document source;
    const pugi::xml_parse_result parsed = source.load_buffer(svg.constData(), size_t(svg.size()));
    const SourceLines lines(svg);
    if (!parsed)
        return fail(QStringLiteral("not XML (%1 at byte %2)").arg(parsed.description()).arg(parsed.offset),
                    lines.lineAt(parsed.offset));
    // Qt SVG reads with Qt's XML reader, which stops at such a byte.
    if (parsed.encoding == pugi::encoding_utf8)
        if (const auto invalid = lines.invalidUtf8())
            m_problems.push_back({invalid->line, invalid->message + ": Qt SVG cannot read the file"});
    const pugi::xml_node root = source.document_element();
    if (localName(root) != "svg")
        return fail("its root element is <" + localName(root) + ">, not <svg>", lines.lineOf(root));
    const pugi::xml_attribute viewBox = root.attribute("viewBox");
    if (viewBox && !isDrawableViewBox(text(viewBox.value())))
        return fail("its viewBox \"" + text(viewBox.value()) + "\" has no finite positive size",
                    lines.lineOf(root));
    if (!index(root))
        return false;
    checkPictures(lines, pictureFolder);
    m_whole = std::any_of(m_elements.begin(), m_elements.end(),
                          [](const Element& element) { return element.picture; })
                  ? serialized(source)
                  : svg;
    if (!findParts(promotedIds))
        return false;
    assignOwners();
    gatherOutputs();
    markDrawingLayers();
    if (!withinCopyBudget())
        return false;
    copyDrawings();
    m_elements = {};
    return true;
}

// Leaves nothing read behind: a refused document has no parts.
bool AnimatedAssetDocument::fail(const QString& reason, int line) {
    m_error = reason;
    m_errorLine = line;
    m_problems.clear();
    m_pictures.clear();
    m_whole.clear();
    m_elements = {};
    m_partIndex.clear();
    m_parts.clear();
    m_interactiveIds.clear();
    m_elementsWithoutId.clear();
    return false;
}

// A refused picture leaves an empty group in its place (AnimatedAssetPictures).
void AnimatedAssetDocument::checkPictures(const SourceLines& lines, const QString& folder) {
    AnimatedAssetPictures pictures(lines, folder);
    for (Element& element : m_elements) {
        if (localName(element.node) != "image")
            continue;
        element.picture = true;
        pictures.check(element.node);
    }
    m_problems.insert(m_problems.end(), pictures.problems().begin(), pictures.problems().end());
    m_pictures = pictures.pictures();
}

// Lists the elements in document order, without recursion: a file may nest far deeper
// than the stack allows.
bool AnimatedAssetDocument::index(const pugi::xml_node& root) {
    int parent = -1;
    for (pugi::xml_node node = root; node;) {
        addElement(node, parent);
        const int at = int(m_elements.size()) - 1;
        if (m_elements[at].depth > MAX_DEPTH)
            return fail(QStringLiteral("it nests elements deeper than %1 levels").arg(MAX_DEPTH));
        if (m_partIndex.size() > MAX_PARTS)
            return fail(tooManyParts());
        if (pugi::xml_node child = firstElement(node.first_child())) {
            parent = at;
            node = child;
            continue;
        }
        // Back up to the nearest ancestor that has a next sibling.
        node = pugi::xml_node();
        for (int current = at; current > 0 && !node; current = parent) {
            node = firstElement(m_elements[current].node.next_sibling());
            parent = m_elements[current].parent;
        }
    }
    return true;
}

void AnimatedAssetDocument::addElement(const pugi::xml_node& node, int parent) {
    const int at = int(m_elements.size());
    Element& element = m_elements.emplace_back();
    element.node = node;
    element.id = text(node.attribute("id").value());
    element.parent = parent;
    element.weight = weightOf(node);
    element.decorated = holdsText(node);
    if (parent >= 0) {
        Element& up = m_elements[parent];
        element.depth = up.depth + 1;
        element.inert = up.inert || isNonRendering(node);
        up.decorated = up.decorated || element.inert;
        (up.lastChild < 0 ? up.firstChild : m_elements[up.lastChild].nextSibling) = at;
        up.lastChild = at;
    }
    if (!element.id.isEmpty() && !m_firstElementById.contains(element.id))
        m_firstElementById.insert(element.id, at);
    // The part index is filled in once every part is known.
    if (isInteractive(node, element.id) && !m_partIndex.contains(element.id)) {
        m_partIndex.insert(element.id, -1);
        m_interactiveIds << element.id;
    }
    if (!node.attribute("id") && hasBehaviour(node))
        m_elementsWithoutId << localName(node);
}

bool AnimatedAssetDocument::findParts(const QStringList& promotedIds) {
    for (const QString& id : promotedIds)
        if (m_firstElementById.contains(id))
            m_partIndex.insert(id, -1);
    if (m_partIndex.size() > MAX_PARTS)
        return fail(tooManyParts());
    for (auto part = m_partIndex.cbegin(); part != m_partIndex.cend(); ++part)
        m_partElements.push_back(m_firstElementById.value(part.key()));
    std::sort(m_partElements.begin(), m_partElements.end());
    for (int at : m_partElements) {
        const Element& element = m_elements[at];
        m_partIndex[element.id] = int(m_parts.size());
        Part& part = m_parts.emplace_back();
        part.id = element.id;
        part.behaviour = behaviourOf(element.node);
    }
    return true;
}

void AnimatedAssetDocument::assignOwners() {
    const int partCount = int(m_parts.size());
    // By owner + 1: how many parts it encloses so far, and the last of them.
    std::vector<int> enclosed(std::size_t(partCount) + 1, 0);
    std::vector<int> lastEnclosed(std::size_t(partCount) + 1, -1);
    for (int at = 0; at < int(m_elements.size()); ++at) {
        Element& element = m_elements[at];
        const int above = element.parent < 0 ? -1 : m_elements[element.parent].owner;
        element.part = element.id.isEmpty() ? -1 : m_partIndex.value(element.id, -1);
        element.owner = element.part >= 0 ? element.part : above;
        const int last = lastEnclosed[std::size_t(element.owner + 1)];
        element.layer = last >= 0 ? outputAfter(last) : element.owner >= 0 ? element.owner : partCount;
        if (element.part >= 0 && m_partElements[element.part] == at) {
            Part& part = m_parts[element.part];
            part.owner = above;
            (above < 0 ? part.slot : part.enclosedSlot) = enclosed[std::size_t(above + 1)]++;
            lastEnclosed[std::size_t(above + 1)] = element.part;
        }
    }
    for (int at = int(m_elements.size()) - 1; at > 0; --at) {
        const Element& element = m_elements[at];
        Element& up = m_elements[element.parent];
        up.holdsPart = up.holdsPart || element.holdsPart || element.part >= 0;
        if (element.inert)
            up.weight += element.weight;
    }
}

int AnimatedAssetDocument::ownerOf(int output) const {
    const int partCount = int(m_parts.size());
    if (output < partCount)
        return output;
    return output == partCount ? -1 : m_parts[std::size_t(output - partCount - 1)].owner;
}

int AnimatedAssetDocument::slotOf(int output) const {
    const int partCount = int(m_parts.size());
    if (output <= partCount)
        return 0;
    const Part& below = m_parts[std::size_t(output - partCount - 1)];
    return (below.owner < 0 ? below.slot : below.enclosedSlot) + 1;
}

// Children before parents, so each element takes the union of its children's documents.
void AnimatedAssetDocument::gatherOutputs() {
    std::vector<int> stamp(std::size_t(everyLayerOf(int(m_parts.size()))), -1);
    for (int at = int(m_elements.size()) - 1; at >= 0; --at)
        if (!m_elements[at].inert)
            gatherOutputsOf(at, stamp);
}

void AnimatedAssetDocument::gatherOutputsOf(int at, std::vector<int>& stamp) {
    Element& element = m_elements[at];
    auto add = [&](int output) {
        if (stamp[std::size_t(output)] != at) {
            stamp[std::size_t(output)] = at;
            element.outputs.push_back(output);
        }
    };
    // Every part's document has the root, even one that draws nothing.
    if (at == 0)
        for (int part = 0; part < int(m_parts.size()); ++part)
            add(part);
    if (!element.holdsPart)
        add(element.layer);
    else if (element.decorated)
        add(everyLayerOf(element.owner));
    for (int child = element.firstChild; child >= 0; child = m_elements[child].nextSibling)
        for (int output : m_elements[child].outputs)
            add(output);
    // A layer its owner's every layer already stands for would get the element twice.
    std::erase_if(element.outputs, [&](int output) {
        return output < layerOutputCount() && stamp[std::size_t(everyLayerOf(ownerOf(output)))] == at;
    });
}

void AnimatedAssetDocument::markDrawingLayers() {
    const int partCount = int(m_parts.size());
    // A part's layer 0 is its own item's, which stands whatever it draws.
    m_layerDraws.assign(std::size_t(layerOutputCount()), false);
    std::fill_n(m_layerDraws.begin(), partCount, true);
    std::vector<bool> everyLayerDraws(std::size_t(partCount) + 1, false);
    for (const Element& element : m_elements) {
        if (element.inert || element.parent < 0 || !isShape(element.node))
            continue;
        for (int output : element.outputs)
            if (output < layerOutputCount())
                m_layerDraws[std::size_t(output)] = true;
            else
                everyLayerDraws[std::size_t(output - layerOutputCount())] = true;
    }
    m_drawingLayers.assign(std::size_t(partCount) + 1, {});
    for (int output = 0; output < layerOutputCount(); ++output) {
        const std::size_t owner = std::size_t(ownerOf(output) + 1);
        if (m_layerDraws[std::size_t(output)] || everyLayerDraws[owner]) {
            m_layerDraws[std::size_t(output)] = true;
            m_drawingLayers[owner].push_back(output);
        }
    }
}

bool AnimatedAssetDocument::isWanted(int output) const {
    return m_layerDraws[std::size_t(output)];
}

template <class Visit> void AnimatedAssetDocument::forEachOutput(const Element& element, Visit visit) const {
    for (int output : element.outputs)
        if (output >= layerOutputCount())
            for (int layer : m_drawingLayers[std::size_t(output - layerOutputCount())])
                visit(layer);
        else if (isWanted(output))
            visit(output);
}

bool AnimatedAssetDocument::withinCopyBudget() {
    qint64 total = 0;
    for (const Element& element : m_elements) {
        if (element.inert)
            continue;
        qint64 copies = 0;
        forEachOutput(element, [&copies](int) { ++copies; });
        total += copies * element.weight;
        if (total > MAX_COPIED_BYTES)
            return fail(QStringLiteral("drawing its parts apart would copy more than %1 bytes")
                            .arg(MAX_COPIED_BYTES));
    }
    return true;
}

// One walk over the drawn elements, copying each into every document it stands in, with
// its decorations in their places among its children.
void AnimatedAssetDocument::copyDrawings() {
    const std::size_t outputCount = std::size_t(layerOutputCount());
    Drawings drawings(outputCount);
    for (std::size_t output = 0; output < outputCount; ++output)
        if (isWanted(int(output)))
            drawings[output] = std::make_unique<pugi::xml_document>();
    Copies copies;
    struct Frame {
        int element;
        pugi::xml_node nextNode;
        int nextElement;
    };
    copyElement(0, drawings, copies);
    std::vector<Frame> walk{{0, m_elements[0].node.first_child(), m_elements[0].firstChild}};
    while (!walk.empty()) {
        Frame& frame = walk.back();
        const pugi::xml_node node = frame.nextNode;
        if (!node) {
            walk.pop_back();
            continue;
        }
        frame.nextNode = node.next_sibling();
        const Element& holder = m_elements[frame.element];
        if (node.type() == pugi::node_element) {
            const int at = frame.nextElement;
            frame.nextElement = m_elements[at].nextSibling;
            if (!m_elements[at].inert) {
                copyElement(at, drawings, copies);
                walk.push_back({at, node.first_child(), m_elements[at].firstChild});
                continue;
            }
        }
        forEachOutput(holder, [&](int output) {
            copies[std::size_t(holder.depth - 1)][std::size_t(output)].append_copy(node);
        });
    }
    keep(drawings);
}

// The element alone (name and attributes) under its parent's copy in each of its documents.
void AnimatedAssetDocument::copyElement(int at, Drawings& drawings, Copies& copies) const {
    const Element& element = m_elements[at];
    if (int(copies.size()) < element.depth)
        copies.emplace_back(drawings.size());
    forEachOutput(element, [&](int output) {
        const std::size_t slot = std::size_t(output);
        pugi::xml_node into =
            element.parent < 0 ? *drawings[slot] : copies[std::size_t(element.depth - 2)][slot];
        pugi::xml_node copy = into.append_child(element.node.name());
        for (pugi::xml_attribute attribute : element.node.attributes())
            copy.append_copy(attribute);
        copies[std::size_t(element.depth - 1)][slot] = copy;
    });
}

void AnimatedAssetDocument::keep(const Drawings& drawings) {
    for (std::size_t part = 0; part < m_parts.size(); ++part)
        m_parts[part].drawing = serialized(*drawings[part]);
    for (std::size_t owner = 0; owner < m_drawingLayers.size(); ++owner)
        for (int output : m_drawingLayers[owner])
            if (output >= int(m_parts.size()))
                (owner == 0 ? m_layers : m_parts[owner - 1].layers)
                    .push_back({slotOf(output), serialized(*drawings[std::size_t(output)])});
}
