#include "engine/display/Stage.h"

#include "engine/Log.h"
#include "engine/display/Sprite.h"
#include "engine/display/StageWindow.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace {
const char* const STAGE_PROPERTY = "qelStage";

std::optional<Qt::CursorShape> cursorShapeNamed(const QString& name) {
    static const QHash<QString, Qt::CursorShape> shapes{
        {"arrow", Qt::ArrowCursor},  {"button", Qt::PointingHandCursor}, {"hand", Qt::PointingHandCursor},
        {"ibeam", Qt::IBeamCursor},  {"wait", Qt::WaitCursor},           {"cross", Qt::CrossCursor},
        {"move", Qt::SizeAllCursor}, {"grab", Qt::OpenHandCursor},       {"grabbing", Qt::ClosedHandCursor}};
    const auto it = shapes.find(name);
    if (it == shapes.end())
        return std::nullopt;
    return *it;
}
} // namespace

Stage::Stage() : m_root(new Sprite) {
    // This must come before the root is added: the root looks up the stage when it enters the
    // scene, and without the property it would count as not displayed.
    m_scene.setProperty(STAGE_PROPERTY, QVariant::fromValue(static_cast<QObject*>(this)));
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene.installEventFilter(this);
    // The scene takes ownership of the root, which is why m_root is never deleted directly.
    m_scene.addItem(m_root);
}

Stage::~Stage() {
    // The window works on this stage, so it goes first, while the scene is still intact.
    m_window.reset();
    m_scene.removeEventFilter(this);
    m_scene.setProperty(STAGE_PROPERTY, QVariant());
    // Deletes the root and everything below it. The property is already gone, so sprites find no
    // stage by now, but their exit notices still go out because their destructors rely on their
    // own flag.
    m_scene.clear();
}

Stage* Stage::ofScene(const QGraphicsScene* scene) {
    if (!scene)
        return nullptr;
    // A scene without the property yields an invalid variant, then a null object, and so a null
    // stage.
    return qobject_cast<Stage*>(scene->property(STAGE_PROPERTY).value<QObject*>());
}

void Stage::setSize(int width, int height) {
    m_width = width;
    m_height = height;
    // The scene rectangle is updated before the notice, so resize listeners already see the new
    // layout area. Setting the same size again still raises it.
    m_scene.setSceneRect(0, 0, width, height);
    raiseResize();
}

void Stage::setWindowSize(int width, int height) {
    m_windowSize = QSize(width, height);
    m_scale = 1;
    if (m_scaleReference && width > 0 && height > 0)
        m_scale = std::min(width / m_scaleReference->width(), height / m_scaleReference->height());
    if (m_window)
        m_window->setTransform(QTransform::fromScale(m_scale, m_scale));
    // Rounded up: the scene covers the window to its last pixel.
    setSize(int(std::ceil(width / m_scale - 1e-9)), int(std::ceil(height / m_scale - 1e-9)));
}

void Stage::setScaleReference(std::optional<QSizeF> reference) {
    if (reference == m_scaleReference)
        return;
    m_scaleReference = reference;
    // Before the window's first size there is nothing to scale yet.
    if (m_window && !m_windowSize.isEmpty())
        setWindowSize(m_windowSize.width(), m_windowSize.height());
}

void Stage::setDisplayState(DisplayState state) {
    if (state == m_state)
        return;
    m_state = state;
    if (m_window)
        m_window->applyDisplayState(state);
    displayStateSgnl.dispatch(state);
}

void Stage::setPointerHidden(bool hidden) {
    m_pointerHidden = hidden;
    if (m_window)
        m_window->applyCursor(forcedCursor());
}

bool Stage::setCursorName(const QString& name) {
    // "auto" is not in the table of shapes and has to be let through separately. That same absence
    // makes forcedCursor return nothing for it.
    if (name != "auto" && !cursorShapeNamed(name)) {
        Log::debug("unknown cursor: " + name);
        return false;
    }
    m_cursorName = name;
    if (m_window)
        m_window->applyCursor(forcedCursor());
    return true;
}

std::optional<Qt::CursorShape> Stage::forcedCursor() const {
    // Hiding wins over the name but does not erase it: a cursor named while the pointer is hidden
    // appears once it is shown again.
    if (m_pointerHidden)
        return Qt::BlankCursor;
    return cursorShapeNamed(m_cursorName);
}

void Stage::showWindow(int width, int height) {
    // When a window already exists, the new one is built before the old one is destroyed.
    m_window = std::make_unique<StageWindow>(*this);
    m_window->resize(width, height);
    m_window->applyDisplayState(m_state);
    m_window->applyCursor(forcedCursor());
}

QImage Stage::render() {
    // The scene hands its items' changes on in a queued call (effects learn of them
    // there, and a cached blur drops its picture): the picture must show them now.
    QCoreApplication::sendPostedEvents(&m_scene, QEvent::MetaCall);
    // A shown window is asked for its picture: items cached per device keep a picture
    // for the window, which its frames keep up to date, and another for any other
    // device, which only the first drawing after a change refreshes, and the window's
    // frames have taken that.
    if (m_window)
        return m_window->viewport()->grab().toImage();
    QImage image(std::max(1, m_width), std::max(1, m_height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_scene.render(&painter, QRectF(0, 0, m_width, m_height), QRectF(0, 0, m_width, m_height));
    return image;
}

void Stage::notifyPointerMove(QPointF at) {
    // Stored before the dispatch, so that listeners reading pointer() get the position they are
    // being told about.
    m_pointer = at;
    pointerMoveSgnl.dispatch(at);
}

void Stage::notifyPointerDown(QPointF at) {
    m_pointer = at;
    pointerDownSgnl.dispatch(at);
}

void Stage::notifyPointerUp(QPointF at) {
    m_pointer = at;
    pointerUpSgnl.dispatch(at);
}

void Stage::notifyPainted() {
    if (!m_painted)
        Log::moment("Stage: first frame painted");
    m_painted = true;
    paintedSgnl.dispatch();
}

// The view hands Tab and Shift+Tab to the scene twice when the scene leaves them (once
// for the items' own focus chain, then as any key): the stage takes them the first
// time, so that each reaches the stage's listeners once. Other keys go on to the items.
bool Stage::takeKeyPress(QKeyEvent* event) {
    notifyKeyDown(event->key());
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        return false;
    event->accept();
    return true;
}

bool Stage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_scene)
        return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
        notifyPointerMove(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
        break;
    case QEvent::GraphicsSceneMousePress:
        notifyPointerDown(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
        break;
    case QEvent::GraphicsSceneMouseRelease:
        notifyPointerUp(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
        break;
    case QEvent::KeyPress:
        return takeKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        notifyKeyUp(static_cast<QKeyEvent*>(event)->key());
        break;
    default:
        break;
    }
    return false;
}
