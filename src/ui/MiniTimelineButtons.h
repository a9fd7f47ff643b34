#pragma once

#include "engine/display/DisplayEvent.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class AnimatedAsset;
class AnimatedAssetPart;

// The chapter buttons of the animated mini-timeline: each sends NAVIGATION_NOTICE with
// the id of its section. The button under the pointer, whose highlight names its
// chapter from the moment the pointer comes over it, takes the click at once: a click
// on it asks `navigate` for its section (the id may be empty: `navigate` decides). A
// notice from no button under the pointer goes nowhere.
//
// Listens to the asset's buttons, which must outlive it (the owner keeps both). Main
// thread only.
class MiniTimelineButtons {
public:
    static inline const QString NAVIGATION_NOTICE = QStringLiteral("timeline_navigation");
    static inline const QString SECTION_ID = QStringLiteral("sectionId");

    using Navigate = std::function<void(const QString& sectionId, const QString& buttonId)>;

    MiniTimelineButtons(AnimatedAsset& asset, Navigate navigate);
    ~MiniTimelineButtons();
    MiniTimelineButtons(const MiniTimelineButtons&) = delete;
    MiniTimelineButtons& operator=(const MiniTimelineButtons&) = delete;

    std::size_t count() const { return m_buttons.size(); }

private:
    struct Button {
        AnimatedAssetPart* part;
        std::uint64_t overListener = 0;
        std::uint64_t outListener = 0;
    };

    void onRollOver(Button& button);
    void onRollOut(Button& button);
    void onNotice(const DisplayEvent& event);

    AnimatedAsset& m_asset;
    Navigate m_navigate;
    std::vector<Button> m_buttons;
    // The button under the pointer: the one a notice comes from.
    Button* m_hovered = nullptr;
    std::uint64_t m_noticeListener = 0;
};
