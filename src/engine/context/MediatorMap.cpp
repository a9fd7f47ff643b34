/*
 * Keeps the mediators of displayed views in step with two static Sprite signals. Entering tries
 * the mappings in order until one yields a mediator, and leaving takes that mediator out again.
 * The listeners capture this, so the destructor must remove both.
 */
#include "engine/context/MediatorMap.h"

MediatorMap::MediatorMap(Injector& injector) : m_injector(injector) {
    m_enteredId = Sprite::enteredDisplaySgnl().add([this](Sprite* sprite) { onEntered(sprite); });
    m_leftId = Sprite::leftDisplaySgnl().add([this](Sprite* sprite) { onLeft(sprite); });
}

MediatorMap::~MediatorMap() {
    Sprite::enteredDisplaySgnl().remove(m_enteredId);
    Sprite::leftDisplaySgnl().remove(m_leftId);
}

Mediator* MediatorMap::mediatorOf(const Sprite* view) const {
    const auto it = m_mediators.find(view);
    return it == m_mediators.end() ? nullptr : it->second.get();
}

void MediatorMap::onEntered(Sprite* sprite) {
    if (hasMediatorFor(sprite))
        return;
    for (const auto& create : m_mappings) {
        if (auto mediator = create(sprite)) {
            Mediator* registered = mediator.get();
            m_mediators.emplace(sprite, std::move(mediator));
            registered->onRegister();
            return;
        }
    }
}

void MediatorMap::onLeft(Sprite* sprite) {
    const auto it = m_mediators.find(sprite);
    if (it == m_mediators.end())
        return;
    auto mediator = std::move(it->second);
    // Erased before preRemove(), so a lookup from there finds nothing; the local pointer keeps the
    // mediator alive until the call returns.
    m_mediators.erase(it);
    mediator->preRemove();
}
