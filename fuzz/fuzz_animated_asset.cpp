// The animated asset's reading: its parts, their behaviour, the drawing order and the
// documents each part and background layer draws, with the elements "a" and "b" asked
// for as parts too. What it reads must hold together: every drawing parses again with an
// <svg> root, enclosing parts come before the parts they enclose, the top-level parts
// and the layers keep the drawing order. A break of these aborts, as a crash would.
#include "FuzzSupport.h"

#include "engine/assets/AnimatedAssetDocument.h"

#include <cstdlib>
#include <pugixml.hpp>

namespace {
void require(bool holds) {
    if (!holds)
        std::abort();
}

void requireSvg(const QByteArray& drawing) {
    pugi::xml_document document;
    require(bool(document.load_buffer(drawing.constData(), size_t(drawing.size()))));
    const QString name = QString::fromUtf8(document.document_element().name());
    require(name.mid(name.indexOf(':') + 1) == "svg");
}

void check(const AnimatedAssetDocument& document) {
    const std::vector<AnimatedAssetDocument::Part>& parts = document.parts();
    require(parts.size() <= size_t(AnimatedAssetDocument::MAX_PARTS));
    int topLevel = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const AnimatedAssetDocument::Part& part = parts[index];
        require(document.hasPart(part.id));
        require(part.owner < int(index));
        require(part.owner < 0 ? part.slot == topLevel++ : part.slot == -1);
        requireSvg(part.drawing);
    }
    int previous = -1;
    for (const AnimatedAssetDocument::Layer& layer : document.layers()) {
        require(layer.slot > previous && layer.slot <= topLevel);
        previous = layer.slot;
        requireSvg(layer.drawing);
    }
    for (const QString& id : document.interactiveIds())
        require(document.hasPart(id));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AnimatedAssetDocument document;
    if (document.read(FuzzSupport::bytes(data, size), {"a", "b"}))
        check(document);
    else
        require(!document.error().isEmpty() && document.parts().empty());
    return 0;
}
