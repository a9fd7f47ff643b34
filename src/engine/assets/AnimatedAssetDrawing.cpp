#include "engine/assets/AnimatedAssetDrawing.h"

#include "engine/io/JobBatch.h"

#include <QSvgRenderer>
#include <QThread>
#include <QTransform>
#include <cmath>

namespace {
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

QRectF boundsIn(const QSvgRenderer& renderer, const QString& id) {
    return renderer.transformForElement(id)
        .mapRect(renderer.boundsOnElement(id))
        .translated(-renderer.viewBoxF().topLeft());
}

// Made here, handed to the thread that draws it.
AnimatedAssetDrawing::Renderer rendererOf(const QByteArray& drawing, QThread* drawsOn) {
    auto renderer = std::make_unique<QSvgRenderer>(drawing);
    renderer->moveToThread(drawsOn);
    return renderer;
}

std::vector<AnimatedAssetDrawing::Renderer>
renderersOf(const std::vector<AnimatedAssetDocument::Layer>& layers, QThread* drawsOn) {
    std::vector<AnimatedAssetDrawing::Renderer> renderers;
    for (const AnimatedAssetDocument::Layer& layer : layers)
        renderers.push_back(rendererOf(layer.drawing, drawsOn));
    return renderers;
}
} // namespace

AnimatedAssetDrawing::AnimatedAssetDrawing(const QByteArray& svg, const QStringList& promotedIds,
                                           const QString& pictureFolder, QThread* drawsOn)
    : m_source(svg), m_drawsOn(drawsOn) {
    if (!m_document.read(svg, promotedIds, pictureFolder)) {
        m_problem = m_document.error();
        return;
    }
    const QSvgRenderer whole(m_document.whole());
    if (!whole.isValid())
        m_problem = QStringLiteral("Qt SVG cannot read it");
    else
        m_problem = sizeProblem(whole.viewBoxF());
    if (m_problem.isEmpty())
        load(whole);
}

AnimatedAssetDrawing::~AnimatedAssetDrawing() = default;

// The renderers are loaded together on the loaders' workers, each job its own; the bounds
// are read from the whole drawing's renderer first, by this thread alone.
void AnimatedAssetDrawing::load(const QSvgRenderer& whole) {
    m_naturalSize = whole.viewBoxF().size();
    const auto& parts = m_document.parts();
    m_parts.resize(parts.size());
    std::vector<JobBatch::Job> jobs{[this] {
        m_background = renderersOf(m_document.layers(), m_drawsOn);
    }};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        PartDrawing& drawn = m_parts[index];
        drawn.bounds = boundsIn(whole, parts[index].id);
        const std::optional<QRectF> enclosed = enclosedArea(whole, index);
        jobs.push_back([this, index, enclosed, &drawn] {
            const AnimatedAssetDocument::Part& read = m_document.parts()[index];
            drawn.renderer = rendererOf(read.drawing, m_drawsOn);
            drawn.layers = renderersOf(read.layers, m_drawsOn);
            if (enclosed)
                drawn.pointerArea = *enclosed | ownArea(read);
        });
    }
    JobBatch::run(std::move(jobs));
}

// A part takes the pointer over what it draws at all times, not over the highlights it
// reveals: a label shown on roll over may reach over the neighbouring buttons, which
// would then open from this one. What the other parts it encloses draw, when one of them
// is a roll-over; none otherwise.
std::optional<QRectF> AnimatedAssetDrawing::enclosedArea(const QSvgRenderer& whole, std::size_t index) const {
    bool enclosesHover = false;
    QRectF area;
    for (const AnimatedAssetDocument::Part& enclosed : m_document.parts()) {
        if (enclosed.owner != int(index))
            continue;
        if (enclosed.behaviour.hover)
            enclosesHover = true;
        else
            area |= boundsIn(whole, enclosed.id);
    }
    return enclosesHover ? std::optional<QRectF>(area) : std::nullopt;
}

// What the part draws itself, in its own layers.
QRectF AnimatedAssetDrawing::ownArea(const AnimatedAssetDocument::Part& part) {
    QRectF area = boundsIn(QSvgRenderer(part.drawing), part.id);
    for (const AnimatedAssetDocument::Layer& layer : part.layers)
        area |= boundsIn(QSvgRenderer(layer.drawing), part.id);
    return area;
}
