/*
 * Connects Qt's graphics items to the display tree's own rules for children, pointer input and
 * notices. Qt reports parent and scene changes to itemChange, which refreshes input down the
 * subtree or announces entry and exit. Input flags are pushed from ancestors to descendants by
 * updateInput, so it has to run after any change of a flag or of ancestry. Clicks start in the
 * mouse handlers and travel up through bubble, while boundingRect and shape decide where the
 * pointer can hit.
 */
#include "engine/display/Sprite.h"

#include "engine/display/Stage.h"
#include "engine/time/FrameDriver.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>
#include <vector>

Sprite::Sprite(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

Sprite::~Sprite() {
    // Tweens are cancelled by this address, the one under which they were started; a tween left
    // running would write to a dead item.
    FrameDriver::current().tweener().cancel(this);
    // Qt detaches the item from its scene only in the base destructors, where this class's
    // itemChange is no longer called, so the exit notice has to go out here. By now the parts of
    // derived classes are already gone.
    if (m_inDisplay)
        notifyTree(false);
}

Signal<Sprite*>& Sprite::enteredDisplaySgnl() {
    static Signal<Sprite*> signal;
    return signal;
}

Signal<Sprite*>& Sprite::leftDisplaySgnl() {
    static Signal<Sprite*> signal;
    return signal;
}

void Sprite::addChild(QGraphicsItem* child) {
    // For a child already in the list this index is one too many; addChildAt clamps it, and the
    // child moves to the top.
    addChildAt(child, numChildren());
}

void Sprite::addChildAt(QGraphicsItem* child, int index) {
    if (!child || child == this)
        return;
    // If this sprite is on a stage, the child's entry notice goes out from within this call,
    // before its stacking value is set.
    child->setParentItem(this);
    // Stacking follows the list order, as children were added or inserted.
    const auto children = childItems();
    QList<QGraphicsItem*> ordered;
    for (QGraphicsItem* item : children)
        if (item != child)
            ordered.push_back(item);
    // The index counts positions among the other children. With A, B, C in the list, inserting C
    // at 0 gives C, A, B with z-values 0, 1, 2.
    ordered.insert(std::clamp<qsizetype>(index, 0, ordered.size()), child);
    for (int i = 0; i < ordered.size(); ++i)
        ordered[i]->setZValue(i);
    if (auto* sprite = dynamic_cast<Sprite*>(child))
        sprite->updateInput();
}

void Sprite::removeChild(QGraphicsItem* child) {
    if (!child || child->parentItem() != this)
        return;
    // Without a parent the item would stay in the scene as a top-level item; removing it from the
    // scene takes it off the display and leads to its exit notice.
    child->setParentItem(nullptr);
    if (child->scene())
        child->scene()->removeItem(child);
}

void Sprite::removeChildren() {
    const auto children = childItems();
    for (QGraphicsItem* child : children) {
        removeChild(child);
        delete child;
    }
}

bool Sprite::contains(const QGraphicsItem* item) const {
    for (const QGraphicsItem* p = item; p; p = p->parentItem())
        if (p == this)
            return true;
    return false;
}

Stage* Sprite::stage() const {
    return Stage::ofScene(scene());
}

void Sprite::setMouseEnabled(bool enabled) {
    m_mouseEnabled = enabled;
    updateInput();
}

void Sprite::setMouseChildren(bool enabled) {
    // The children's bounds belong to boundingRect only while mouse children are off, so this
    // switch alters the geometry.
    prepareGeometryChange();
    m_mouseChildren = enabled;
    updateInput();
}

void Sprite::setHandCursor(bool hand) {
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void Sprite::setHitArea(const QPainterPath& area) {
    prepareGeometryChange();
    m_hitArea = area;
}

bool Sprite::childrenBlocked() const {
    // The walk starts at the parent and goes all the way up, so one ancestor with mouse children
    // off blocks its whole subtree, whatever the sprites between say.
    for (const QGraphicsItem* p = parentItem(); p; p = p->parentItem())
        if (auto* sprite = dynamic_cast<const Sprite*>(p); sprite && !sprite->m_mouseChildren)
            return true;
    return false;
}

bool Sprite::takesInput() const {
    return m_mouseEnabled && !childrenBlocked();
}

void Sprite::updateInput() {
    const bool input = takesInput();
    // An item that accepts no button is passed over by Qt, and the press goes on to what lies
    // beneath it.
    setAcceptedMouseButtons(input ? Qt::LeftButton : Qt::NoButton);
    setAcceptHoverEvents(input);
    // Whether descendants may take the pointer does not depend on this sprite's own
    // input: a container that ignores the pointer still lets its children have it.
    const bool childrenInput = m_mouseChildren && !childrenBlocked();
    for (QGraphicsItem* child : childItems()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            sprite->updateInput();
        } else {
            child->setAcceptedMouseButtons(childrenInput ? Qt::AllButtons : Qt::NoButton);
        }
    }
}

bool Sprite::cacheTransformSupported() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return true;
#else
    return false;
#endif
}

void Sprite::setCacheTransform(const QTransform& transform) {
    m_cacheTransform = transform;
    // Mode and picture size are chosen in setCacheAsBitmap, so a cache already on must be set up
    // again to use the new transform.
    if (m_cacheAsBitmap)
        setCacheAsBitmap(true);
}

void Sprite::setCacheAsBitmap(bool on) {
    m_cacheAsBitmap = on;
    QGraphicsItem::CacheMode mode = QGraphicsItem::NoCache;
    QSize logicalSize;
    if (on && m_cacheTransform && cacheTransformSupported()) {
        mode = QGraphicsItem::ItemCoordinateCache;
        // An empty size lets Qt use the item's own bounds. A scale of 0.5 on bounds of 200 by 100
        // asks for a picture of 100 by 50.
        if (!m_cacheTransform->isIdentity())
            logicalSize = m_cacheTransform->mapRect(boundingRect()).size().toSize();
    } else if (on) {
        mode = QGraphicsItem::DeviceCoordinateCache;
    }
    // Qt caches each item's own drawing: the descendants are cached with it.
    std::vector<QGraphicsItem*> items{this};
    while (!items.empty()) {
        QGraphicsItem* item = items.back();
        items.pop_back();
        item->setCacheMode(mode, logicalSize);
        for (QGraphicsItem* child : item->childItems())
            items.push_back(child);
    }
}

void Sprite::bubble(DisplayEvent& event) {
    if (!event.target)
        event.target = this;
    // The path is taken before any listener runs: a listener may delete a sprite on
    // it (a close button, its own panel), which is then skipped.
    std::vector<QPointer<Sprite>> path;
    for (QGraphicsItem* item = this; item; item = item->parentItem())
        if (auto* sprite = dynamic_cast<Sprite*>(item))
            path.emplace_back(sprite);
    // The loop uses only local data, since a listener may have deleted this very sprite. The stop
    // flag is tested before each dispatch, so an event that arrives already stopped reaches
    // nobody.
    for (const QPointer<Sprite>& sprite : path) {
        if (event.stopped)
            return;
        if (sprite)
            sprite->eventSgnl.dispatch(event);
    }
}

QRectF Sprite::boundingRect() const {
    // The bounds join content and hit area, whereas shape uses the hit area alone: content of 100
    // by 40 with a hit area of 120 by 30 has bounds of 120 by 40 but takes the pointer only in 120
    // by 30.
    QRectF rect = contentRect();
    if (!m_hitArea.isEmpty())
        rect |= m_hitArea.boundingRect();
    if (!m_mouseChildren)
        rect |= childrenBoundingRect();
    return rect;
}

QPainterPath Sprite::shape() const {
    QPainterPath path;
    if (!m_hitArea.isEmpty())
        return m_hitArea;
    const QRectF content = contentRect();
    if (!content.isEmpty())
        path.addRect(content);
    if (!m_mouseChildren)
        path.addRect(childrenBoundingRect());
    return path;
}

void Sprite::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QVariant Sprite::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged) {
        // A scene that has no stage does not count as display. Comparing with m_inDisplay keeps a
        // move that changes nothing from raising a second notice.
        const bool entered = scene() && Stage::ofScene(scene());
        if (entered != m_inDisplay)
            notifyTree(entered);
    }
    if (change == ItemParentHasChanged)
        updateInput();
    return QGraphicsObject::itemChange(change, value);
}

void Sprite::notifyTree(bool entered) {
    // The flag changes before any listener runs, so a scene change made by a listener is compared
    // with the new state. Only this sprite is announced; Qt reports the scene change to each
    // descendant separately.
    m_inDisplay = entered;
    if (entered) {
        addedToStageSgnl.dispatch();
        enteredDisplaySgnl().dispatch(this);
    } else {
        removedFromStageSgnl.dispatch();
        leftDisplaySgnl().dispatch(this);
    }
}

void Sprite::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressed = true;
    // Accepting the press makes this item the mouse grabber, so the release comes here even if the
    // pointer has moved away.
    event->accept();
}

void Sprite::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Because of the grab the release may lie outside the sprite, and then it is no click.
    const bool click = m_pressed && shape().contains(event->pos());
    // Cleared before bubbling, because a click listener may delete this sprite; no member is
    // touched after bubble.
    m_pressed = false;
    if (click) {
        DisplayEvent clickEvent{DisplayEvent::CLICK, this, {}};
        bubble(clickEvent);
    }
}

void Sprite::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    rollOverSgnl.dispatch();
}

void Sprite::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    rollOutSgnl.dispatch();
}
