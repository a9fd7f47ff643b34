#pragma once

#include "engine/context/Injector.h"
#include "engine/context/Mediator.h"
#include "engine/display/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Maps a view class to a mediator class: when a view of that class enters the
// display tree, MediatorT(view, injector) is created and told onRegister(); when the
// view leaves (or is destroyed), the mediator is told preRemove() and destroyed.
// Views of several mapped classes get the mediator of the first matching mapping.
// Owns the mediators; main thread only. A view destroyed while displayed leaves from
// its Sprite destructor, when its own class's members are already gone: mediators
// must not touch them then.
class MediatorMap {
public:
    explicit MediatorMap(Injector& injector);
    ~MediatorMap();
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;

    template <class ViewT, class MediatorT> void mapView() {
        Injector& injector = m_injector;
        m_mappings.push_back([&injector](Sprite* sprite) -> std::unique_ptr<Mediator> {
            if (auto* view = dynamic_cast<ViewT*>(sprite))
                return std::make_unique<MediatorT>(view, injector);
            return nullptr;
        });
    }

    bool hasMediatorFor(const Sprite* view) const { return m_mediators.count(view) != 0; }
    Mediator* mediatorOf(const Sprite* view) const;

private:
    void onEntered(Sprite* sprite);
    void onLeft(Sprite* sprite);

    Injector& m_injector;
    std::vector<std::function<std::unique_ptr<Mediator>(Sprite*)>> m_mappings;
    std::map<const Sprite*, std::unique_ptr<Mediator>> m_mediators;
    Signal<Sprite*>::ListenerId m_enteredId;
    Signal<Sprite*>::ListenerId m_leftId;
};
