/*
 * Reads SVG texts into an AnimatedAssetDocument and checks how it takes them apart: into parts,
 * the elements that react, move or were asked for by id, and into layers, what is drawn between
 * them. Each part and layer carries a drawing, an SVG text of its own, which the helpers parse
 * again to see which ids it holds. Slots give the stacking: layer n lies beneath the top-level
 * part of slot n. A refused text is judged by error() and errorLine().
 */
#include "engine/assets/AnimatedAssetDocument.h"

#include "GeneratedAssets.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

namespace {
using GeneratedAssets::buttons;
using GeneratedAssets::nested;
using GeneratedAssets::SVG_START;

// The ids of the elements a drawing holds, in document order.
QStringList idsIn(const QByteArray& drawing) {
    pugi::xml_document document;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; a drawing
    // that does not parse fails the test, and the ids found so far are still returned.
    EXPECT_TRUE(document.load_buffer(drawing.constData(), size_t(drawing.size())));
    QStringList ids;
    for (const pugi::xpath_node& hit : document.select_nodes("//*[@id]"))
        ids << hit.node().attribute("id").value();
    return ids;
}

// The attribute of the element with this id in the drawing ("" when absent).
QString attributeIn(const QByteArray& drawing, const char* id, const char* attribute) {
    pugi::xml_document document;
    document.load_buffer(drawing.constData(), size_t(drawing.size()));
    // Finds the first match in document order. Missing nodes and attributes read as "" in pugixml,
    // never as null, so strcmp can take the id of any node, and an absent element gives "" too.
    const pugi::xml_node element = document.find_node(
        [id](const pugi::xml_node& node) { return std::strcmp(node.attribute("id").value(), id) == 0; });
    return element.attribute(attribute).value();
}

// Gives a reference into the document, which must outlive it. An unknown id records a failure and
// yields the first part, so that the test can go on to its other checks.
const AnimatedAssetDocument::Part& partNamed(const AnimatedAssetDocument& document, const QString& id) {
    for (const AnimatedAssetDocument::Part& part : document.parts())
        if (part.id == id)
            return part;
    ADD_FAILURE() << "no part " << id.toStdString();
    return document.parts().front();
}

// Before, between and after the top-level parts; a group (no part) above a button; a
// part nested in a part; definitions at the root and in the group.
const QByteArray LAYERED = SVG_START + R"svg(
    <title>panel</title>
    <defs><linearGradient id="rootGradient"><stop offset="0" stop-color="#f00"/></linearGradient></defs>
    <rect id="backdrop" width="400" height="250"/>
    <g id="card" data-notify="open" transform="translate(10,10)">
      <rect id="cardFace" width="50" height="50"/>
      <g id="badge" data-role="hover"><circle id="badgeDot" r="4"/></g>
      <rect id="cardEdge" width="50" height="2"/>
    </g>
    <rect id="between" y="100" width="10" height="10"/>
    <g id="frame" opacity="0.5">
      <defs><linearGradient id="frameGradient"><stop offset="0" stop-color="#0f0"/></linearGradient></defs>
      <rect id="frameBack" y="200" width="10" height="10"/>
      <rect id="go" data-notify="go" x="100" y="200" width="10" height="10"/>
      <rect id="frameFront" x="200" y="200" width="10" height="10"/>
    </g>
    <rect id="last" x="300" width="10" height="10" fill="url(#frameGradient)"/>
</svg>)svg";
} // namespace

TEST(AnimatedAssetDocument, EachDrawnElementLandsInExactlyTheDocumentOfItsPlace) {
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(LAYERED)) << document.error().toStdString();
    // Every place that draws an id is added to its list, so an element drawn twice gives two
    // entries and fails as surely as one drawn nowhere, whose list is empty.
    std::map<QString, QStringList> drawnBy;
    for (const AnimatedAssetDocument::Part& part : document.parts()) {
        for (const QString& id : idsIn(part.drawing))
            drawnBy[id] << "part " + part.id;
        for (const AnimatedAssetDocument::Layer& layer : part.layers)
            for (const QString& id : idsIn(layer.drawing))
                drawnBy[id] << "part " + part.id + " layer " + QString::number(layer.slot);
    }
    for (const AnimatedAssetDocument::Layer& layer : document.layers())
        for (const QString& id : idsIn(layer.drawing))
            drawnBy[id] << "layer " + QString::number(layer.slot);
    // The part card takes slot 0 and go slot 1, so between and frameBack, drawn after card and
    // before go, share layer 1. Inside card the count starts again: cardFace comes before badge
    // and is in the part's own drawing, cardEdge comes after it and is in layer 1.
    const std::map<QString, QStringList> expected{
        {"backdrop", {"layer 0"}},           {"cardFace", {"part card"}}, {"badgeDot", {"part badge"}},
        {"cardEdge", {"part card layer 1"}}, {"between", {"layer 1"}},    {"frameBack", {"layer 1"}},
        {"frameFront", {"layer 2"}},         {"last", {"layer 2"}},       {"go", {"part go"}},
    };
    // Only drawn elements are looked up: definitions such as rootGradient and ancestors such as
    // card rightly stand in several drawings.
    for (const auto& [id, documents] : expected)
        EXPECT_EQ(drawnBy[id], documents) << id.toStdString();
}

TEST(AnimatedAssetDocument, PartsKnowTheirOwnerAndTopLevelPartsTheirSlot) {
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(LAYERED));
    struct Case {
        const char* id;
        const char* owner;
        int slot;
    };
    // A nested part has its owner's index in parts() and slot -1; a top-level part has owner -1.
    // The group around go is no part, so go is top-level.
    for (const Case& c : {Case{"card", nullptr, 0}, Case{"badge", "card", -1}, Case{"go", nullptr, 1}}) {
        const AnimatedAssetDocument::Part& part = partNamed(document, c.id);
        EXPECT_EQ(part.slot, c.slot) << c.id;
        if (c.owner)
            EXPECT_EQ(document.parts()[size_t(part.owner)].id, c.owner) << c.id;
        else
            EXPECT_EQ(part.owner, -1) << c.id;
    }
    EXPECT_EQ(document.interactiveIds(), (QStringList{"card", "badge", "go"}));
    std::vector<int> layerSlots;
    for (const AnimatedAssetDocument::Layer& layer : document.layers())
        layerSlots.push_back(layer.slot);
    EXPECT_EQ(layerSlots, (std::vector<int>{0, 1, 2}));
}

TEST(AnimatedAssetDocument, ANestedPartKeepsItsAncestorsAsStructureAndTheDefinitions) {
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(LAYERED));
    const QByteArray& badge = partNamed(document, "badge").drawing;
    // card is there without cardFace and cardEdge: as an ancestor it gives its transform, while
    // what it draws stays in its own documents.
    EXPECT_EQ(idsIn(badge), (QStringList{"rootGradient", "card", "badge", "badgeDot"}));
    EXPECT_EQ(attributeIn(badge, "card", "transform"), "translate(10,10)") << "inherited transforms apply";
    EXPECT_TRUE(badge.contains("<title>panel</title>"));
    // The group above the button keeps its definitions and attributes there too.
    EXPECT_EQ(idsIn(partNamed(document, "go").drawing),
              (QStringList{"rootGradient", "frame", "frameGradient", "go"}));
}

TEST(AnimatedAssetDocument, DefinitionsOfAGroupAbovePartsReachEveryLayer) {
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(LAYERED));
    // The rect last uses frameGradient from outside the group, so its layer must have it; layer 0
    // gets it too, though it stands before the group.
    for (const AnimatedAssetDocument::Layer& layer : document.layers())
        EXPECT_TRUE(idsIn(layer.drawing).contains("frameGradient")) << layer.slot;
}

TEST(AnimatedAssetDocument, LayersThatDrawNothingAreLeftOut) {
    AnimatedAssetDocument document;
    // Three buttons leave places 0 to 3 for layers, but nothing is drawn between or after them, so
    // just the one beneath remains.
    ASSERT_TRUE(document.read(buttons(3, "<rect width='400' height='250'/>")));
    ASSERT_EQ(document.layers().size(), 1u);
    EXPECT_EQ(document.layers()[0].slot, 0);
    EXPECT_EQ(document.parts().size(), 3u);
}

TEST(AnimatedAssetDocument, PromotedElementsBecomePartsInDocumentOrder) {
    AnimatedAssetDocument document;
    // The ids are given out of order and one matches nothing: the parts still follow the document,
    // the unknown id is passed over, and a promoted part does not become interactive.
    ASSERT_TRUE(document.read(LAYERED, {"frameFront", "nothing_here", "between"}));
    QStringList ids;
    for (const AnimatedAssetDocument::Part& part : document.parts())
        ids << part.id;
    EXPECT_EQ(ids, (QStringList{"card", "badge", "between", "go", "frameFront"}));
    EXPECT_FALSE(document.hasPart("nothing_here"));
    EXPECT_EQ(document.interactiveIds(), (QStringList{"card", "badge", "go"}));
    EXPECT_EQ(idsIn(partNamed(document, "frameFront").drawing),
              (QStringList{"rootGradient", "frame", "frameGradient", "frameFront"}));
}

TEST(AnimatedAssetDocument, BehaviourComesFromTheDataAttributes) {
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(SVG_START + R"(
        <g id="link" data-href="https://example.org/" data-target="new"/>
        <g id="spinner" data-spin="-45.5"/>
        <g id="zone" data-role="hover-zone"><g id="glow" data-role="hover"/></g>
        <g id="start" data-notify="start_section" data-section-id="8-1" data-kind="full"/></svg>)"));
    const AnimatedAssetDocument::Behaviour& link = partNamed(document, "link").behaviour;
    EXPECT_EQ(link.href, "https://example.org/");
    EXPECT_TRUE(link.newWindow);
    EXPECT_DOUBLE_EQ(partNamed(document, "spinner").behaviour.spinDegreesPerSecond, -45.5);
    EXPECT_TRUE(partNamed(document, "zone").behaviour.hoverZone);
    EXPECT_TRUE(partNamed(document, "glow").behaviour.hover);
    const AnimatedAssetDocument::Behaviour& start = partNamed(document, "start").behaviour;
    EXPECT_EQ(start.notify, "start_section");
    // Other data attributes are collected as strings under camel-case names, data-section-id as
    // sectionId; notify has its own field and stays out of the map.
    EXPECT_EQ(start.data, (QVariantMap{{"sectionId", "8-1"}, {"kind", "full"}}));
}

TEST(AnimatedAssetDocument, ARepeatedIdIsOnePartDrawingAllItsElements) {
    AnimatedAssetDocument document;
    ASSERT_TRUE(document.read(SVG_START + R"(
        <g id="twin" data-notify="first"><rect id="one"/></g>
        <rect id="middle"/>
        <g id="twin" data-notify="second"><rect id="two"/></g></svg>)"));
    ASSERT_EQ(document.parts().size(), 1u);
    // The first element decides the behaviour; the second adds only its drawing.
    EXPECT_EQ(document.parts()[0].behaviour.notify, "first");
    EXPECT_EQ(idsIn(document.parts()[0].drawing), (QStringList{"twin", "one", "twin", "two"}));
    EXPECT_EQ(document.interactiveIds(), QStringList{"twin"});
}

TEST(AnimatedAssetDocument, AtItsLimitsItReads) {
    struct Case {
        const char* name;
        QByteArray svg;
    };
    // Definitions are copied into each part's drawing: 1000 parts with 16 KiB each make 16,384,000
    // bytes, under the limit of 33,554,432, while the 40 KiB of the next test make 40,960,000.
    const Case cases[] = {
        {"a thousand parts", buttons(AnimatedAssetDocument::MAX_PARTS)},
        {"nested to the limit", nested(AnimatedAssetDocument::MAX_DEPTH)},
        {"definitions a thousand parts may repeat",
         buttons(AnimatedAssetDocument::MAX_PARTS, "<desc>" + QByteArray(16 * 1024, 'x') + "</desc>")},
    };
    for (const Case& c : cases) {
        AnimatedAssetDocument document;
        EXPECT_TRUE(document.read(c.svg)) << c.name << ": " << document.error().toStdString();
    }
    AnimatedAssetDocument deep;
    ASSERT_TRUE(deep.read(nested(AnimatedAssetDocument::MAX_DEPTH)));
    // The ancestors survive at full depth: 254 of the 256 levels are groups.
    EXPECT_EQ(deep.parts()[0].drawing.count("<g"), AnimatedAssetDocument::MAX_DEPTH - 2);
}

TEST(AnimatedAssetDocument, WhatCouldStallThePlayerIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        QByteArray svg;
        QStringList promoted;
        std::string reason;
    };
    // The limits are spelled out in these messages, so a change of MAX_PARTS or MAX_DEPTH must be
    // made here as well.
    const std::string tooManyParts = "it has more than 1000 parts";
    const std::string tooDeep = "it nests elements deeper than 256 levels";
    // The cases just past a limit fix where it lies; those of a hundred thousand would show a read
    // that builds or recurses before it counts, by its time or a stack overflow. The promoted rect
    // is the 1001st part; left as background it would not count.
    const Case cases[] = {
        {"one part too many", buttons(AnimatedAssetDocument::MAX_PARTS + 1), {}, tooManyParts},
        {"a hundred thousand parts", buttons(100000), {}, tooManyParts},
        {"one promoted part too many",
         buttons(AnimatedAssetDocument::MAX_PARTS, "<rect id='plain'/>"),
         {"plain"},
         tooManyParts},
        {"one level too deep", nested(AnimatedAssetDocument::MAX_DEPTH + 1), {}, tooDeep},
        {"a hundred thousand levels", nested(100000), {}, tooDeep},
        {"definitions repeated into each part",
         buttons(AnimatedAssetDocument::MAX_PARTS, "<desc>" + QByteArray(40 * 1024, 'x') + "</desc>"),
         {},
         "drawing its parts apart would copy more than 33554432 bytes"},
    };
    for (const Case& c : cases) {
        AnimatedAssetDocument document;
        EXPECT_FALSE(document.read(c.svg, c.promoted)) << c.name;
        EXPECT_EQ(document.error().toStdString(), c.reason) << c.name;
        // These refusals concern the document as a whole, so they name no line.
        EXPECT_EQ(document.errorLine(), 0) << c.name;
        EXPECT_TRUE(document.parts().empty()) << c.name;
    }
}

// With the line it is about, where there is one, for the makers' check.
TEST(AnimatedAssetDocument, WhatIsNotAnSvgToDrawIsRefusedWithTheReason) {
    struct Case {
        QByteArray svg;
        const char* reason;
        int line;
    };
    const Case cases[] = {
        {"", "not XML (No document element found at byte 0)", 1},
        {"<svg xmlns='http://www.w3.org/2000/svg'><rect",
         "not XML (Error parsing start element tag at byte 44)", 1},
        {"<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg'>\n<g></rect>\n</svg>",
         "not XML (Start-end tags mismatch at byte 68)", 3},
        {"<html><body/></html>", "its root element is <html>, not <svg>", 1},
        {"<?xml version='1.0'?>\n\n<html/>", "its root element is <html>, not <svg>", 3},
        {"<svg viewBox='0 0 0 10'/>", "its viewBox \"0 0 0 10\" has no finite positive size", 1},
        {"<svg viewBox='0 0 nan 10'/>", "its viewBox \"0 0 nan 10\" has no finite positive size", 1},
        {"<svg viewBox='0 0 inf 10'/>", "its viewBox \"0 0 inf 10\" has no finite positive size", 1},
        {"<svg viewBox='0 0 1e400 10'/>", "its viewBox \"0 0 1e400 10\" has no finite positive size", 1},
        {"<svg viewBox='0 0 -5 10'/>", "its viewBox \"0 0 -5 10\" has no finite positive size", 1},
        {"<svg viewBox='nan 0 20 10'/>", "its viewBox \"nan 0 20 10\" has no finite positive size", 1},
        {"<!-- drawn by hand -->\n<svg viewBox='0 0 20'/>",
         "its viewBox \"0 0 20\" has no finite positive size", 2},
    };
    for (const Case& c : cases) {
        AnimatedAssetDocument document;
        EXPECT_FALSE(document.read(c.svg)) << c.svg.constData();
        EXPECT_EQ(document.error().toStdString(), c.reason) << c.svg.constData();
        EXPECT_EQ(document.errorLine(), c.line) << c.svg.constData();
    }
    AnimatedAssetDocument good;
    // A comma, spaces around the numbers and a missing xmlns are all accepted.
    EXPECT_TRUE(good.read("<svg viewBox=' 0,0 20 10 '/>")) << good.error().toStdString();
}
