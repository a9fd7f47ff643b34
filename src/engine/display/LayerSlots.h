#pragma once

#include "engine/display/Sprite.h"

#include <QGraphicsItem>
#include <iterator>
#include <map>

// The layers of a display container stacked by slot, bottom to top in the order of
// `Slot` (an enum): a layer added later takes its slot whatever the order it comes in,
// above the layers of lower slots and below those of higher ones. The container owns the
// layers as its children; this only knows which item is in which slot. Main thread only.
template <class Slot> class LayerSlots {
public:
    // Adds `item` to `container` in `slot`, replacing what the slot knew.
    void add(Sprite& container, QGraphicsItem* item, Slot slot) {
        m_layers[slot] = item;
        const auto below = std::distance(m_layers.begin(), m_layers.find(slot));
        container.addChildAt(item, int(below));
    }
    // The layer in that slot, or null while none has been added.
    QGraphicsItem* at(Slot slot) const {
        const auto found = m_layers.find(slot);
        return found == m_layers.end() ? nullptr : found->second;
    }
    void clear() { m_layers.clear(); }

private:
    std::map<Slot, QGraphicsItem*> m_layers;
};
