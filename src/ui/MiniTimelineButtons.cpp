/*
 * Turns an asset's navigation notices into calls of m_navigate. Roll-over and roll-out listeners
 * keep m_hovered at the button under the pointer; a notice heard on the asset supplies the section
 * id, and m_hovered supplies the button id.
 */
#include "ui/MiniTimelineButtons.h"

#include "engine/assets/AnimatedAsset.h"
#include "engine/assets/AnimatedAssetPart.h"

MiniTimelineButtons::MiniTimelineButtons(AnimatedAsset& asset, Navigate navigate)
    : m_asset(asset), m_navigate(std::move(navigate)) {
    const std::vector<Sprite*> parts = asset.buttonsNotifying(NAVIGATION_NOTICE);
    // Listeners hold addresses of the entries: the list is filled once, never moved after.
    m_buttons.reserve(parts.size());
    for (Sprite* part : parts)
        m_buttons.push_back({static_cast<AnimatedAssetPart*>(part)});
    for (Button& button : m_buttons) {
        button.overListener = button.part->rollOverSgnl.add([this, &button] { onRollOver(button); });
        button.outListener = button.part->rollOutSgnl.add([this, &button] { onRollOut(button); });
    }
    m_noticeListener = asset.eventSgnl.add([this](DisplayEvent& event) { onNotice(event); });
}

MiniTimelineButtons::~MiniTimelineButtons() {
    // The listeners capture this object and its entries, so they are removed before either goes
    // away.
    m_asset.eventSgnl.remove(m_noticeListener);
    for (Button& button : m_buttons) {
        button.part->rollOverSgnl.remove(button.overListener);
        button.part->rollOutSgnl.remove(button.outListener);
    }
}

void MiniTimelineButtons::onRollOver(Button& button) {
    m_hovered = &button;
}

void MiniTimelineButtons::onRollOut(Button& button) {
    // Only the button that is still current clears the pointer: if B's roll-over comes before A's
    // roll-out, B stays hovered.
    if (m_hovered == &button)
        m_hovered = nullptr;
}

void MiniTimelineButtons::onNotice(const DisplayEvent& event) {
    if (event.type != NAVIGATION_NOTICE || !m_hovered)
        return;
    m_navigate(event.data.value(SECTION_ID).toString(), m_hovered->part->elementId());
}
