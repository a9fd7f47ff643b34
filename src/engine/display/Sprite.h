#pragma once

#include "engine/display/DisplayEvent.h"
#include "engine/signal.h"

#include <QGraphicsObject>
#include <QPainterPath>
#include <QTransform>
#include <optional>

class Stage;

// A display container over QGraphicsObject: position, opacity, visibility and
// stacking come from Qt; this adds children management, pointer input on/off for
// the sprite and for its children, clicks (press and release on the same sprite),
// roll over/out, bubbling notifications and entry/exit notices of the display tree.
//
// Ownership: a child belongs to its parent (Qt deletes children with the parent);
// removeChild hands it back to the caller. Main thread only.
//
// A sprite constructed with a parent that is already displayed enters the tree
// before it is fully built, so no entry notice reaches it or the mediator map: add
// views that have mediators with addChild.
class Sprite : public QGraphicsObject {
    Q_OBJECT
public:
    explicit Sprite(QGraphicsItem* parent = nullptr);
    ~Sprite() override;

    void addChild(QGraphicsItem* child);
    void addChildAt(QGraphicsItem* child, int index);
    // Detaches the child; the caller owns it afterwards.
    void removeChild(QGraphicsItem* child);
    // Detaches and deletes every child.
    void removeChildren();
    int numChildren() const { return childItems().size(); }
    bool contains(const QGraphicsItem* item) const;

    // The stage this sprite is displayed on, or null when it is not in a display tree.
    Stage* stage() const;

    double x() const { return pos().x(); }
    double y() const { return pos().y(); }
    void setX(double x) { setPos(x, pos().y()); }
    void setY(double y) { setPos(pos().x(), y); }
    double alpha() const { return opacity(); }
    void setAlpha(double alpha) { setOpacity(alpha); }

    // Pointer input for this sprite itself (clicks, roll over/out); with it off the
    // pointer reaches what lies below, and the children keep their own input.
    void setMouseEnabled(bool enabled);
    bool mouseEnabled() const { return m_mouseEnabled; }
    // Pointer input for the descendants (plain Qt items included); when off, clicks
    // on them reach this sprite.
    void setMouseChildren(bool enabled);
    bool mouseChildren() const { return m_mouseChildren; }
    void setHandCursor(bool hand);
    // An explicit area that takes the pointer; an empty path means the drawn content
    // (or, with mouse children off, the children's bounds).
    void setHitArea(const QPainterPath& area);

    // Bitmap caching: the sprite and its present descendants are drawn into off-screen
    // pictures and shown from them until their content changes. The pictures follow
    // the display resolution (redrawn when scaled or rotated) unless a cache transform
    // is set where supported: the picture is then drawn once through that transform and
    // scaled with the item, cheaper and less sharp.
    void setCacheAsBitmap(bool on);
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    // Cache transforms exist on the mobile platforms only; desktops redraw caches at
    // the display's resolution, which keeps scaled pictures sharp.
    static bool cacheTransformSupported();
    void setCacheTransform(const QTransform& transform);
    std::optional<QTransform> cacheTransform() const { return m_cacheTransform; }

    // Sends event from this sprite up through its ancestors until one stops it. The
    // ancestors are those of the moment it is sent; one deleted by a listener is skipped.
    void bubble(DisplayEvent& event);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Every notification reaching this sprite, its own and its descendants' (bubbled).
    Signal<DisplayEvent&> eventSgnl;
    Signal<> rollOverSgnl;
    Signal<> rollOutSgnl;
    Signal<> addedToStageSgnl;
    Signal<> removedFromStageSgnl;

    // Class-wide notices for every sprite entering or leaving a display tree (the
    // mediator map listens here).
    static Signal<Sprite*>& enteredDisplaySgnl();
    static Signal<Sprite*>& leftDisplaySgnl();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    // The area this sprite draws itself, in its own coordinates; empty for a plain container.
    virtual QRectF contentRect() const { return {}; }

private:
    void updateInput();
    bool takesInput() const;
    // True when an ancestor has switched its children's input off.
    bool childrenBlocked() const;
    void notifyTree(bool entered);

    bool m_mouseEnabled = true;
    bool m_mouseChildren = true;
    bool m_inDisplay = false;
    bool m_pressed = false;
    QPainterPath m_hitArea;
    bool m_cacheAsBitmap = false;
    std::optional<QTransform> m_cacheTransform;
};
