#pragma once

#include "curtain/ICurtainAsset.h"
#include "engine/display/Sprite.h"

#include <functional>

// The base of the curtain's views: a container over the whole stage that remembers
// the stage size and takes no pointer input, neither itself nor its children, so
// that clicks reach the documentary screen below. dispose() deletes every child.
// Main thread only.
class AbstractAsset : public Sprite, public ICurtainAsset {
    Q_OBJECT
public:
    AbstractAsset(int stageW, int stageH, QGraphicsItem* parent = nullptr);

    // The curtain's operations, not QGraphicsItem's namesakes (visibility, item data).
    using ICurtainAsset::data;
    using ICurtainAsset::hide;
    using ICurtainAsset::setData;
    using ICurtainAsset::show;

    void onResize(int width, int height) override;
    void dispose() override;

    int stageW() const { return m_stageW; }
    int stageH() const { return m_stageH; }

protected:
    // Adds `item` on top of the content, transparent until a fade brings it in.
    template <class Item> Item* addUnseen(Item* item) {
        item->setOpacity(0);
        addChild(item);
        return item;
    }
    // Where a box of `size` starts to sit in the middle of `room`, on a whole pixel.
    static double centred(double room, double size);
    // Tweens the opacity of `target` to `alpha`. The tween cancels those pending or
    // running on `target` (their completions with them) unless it runs `alongside`.
    static void fade(Sprite& target, double alpha, double duration, double delay, Easing easing,
                     std::function<void()> onComplete = {}, bool alongside = false);

private:
    int m_stageW;
    int m_stageH;
};
