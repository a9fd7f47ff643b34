#pragma once

#include "engine/display/Sprite.h"

#include <memory>

class DINTextField;
class FocusRing;
class SyntheVO;

// The label of a synthe: its title over up to two captions, in three styles: on a
// waveform's curve (a thin rule beside the captions), as a caption box over the
// film (on a white background), and in the pan view (black, a bolder rule). The
// texts take no pointer input; the whole label is drawn from a cached bitmap.
// Owns its texts. Main thread only.
class SyntheRenderer : public Sprite {
    Q_OBJECT
public:
    static constexpr double HIT_AREA_MARGIN = 32;

    explicit SyntheRenderer(std::shared_ptr<SyntheVO> synthe, bool drawBackground = false, bool pan = false);

    // An invisible band of HIT_AREA_MARGIN around the label takes the pointer for it.
    void addHitArea();
    // Rings the label while the keyboard's focus is on it.
    void setFocused(bool focused);
    bool focused() const { return m_focusRing != nullptr; }

    const std::shared_ptr<SyntheVO>& synthe() const { return m_synthe; }
    // Heights of the title and of the first caption; 0 when absent.
    double titleHeight() const;
    double captionHeight() const;
    double labelWidth() const;
    double labelHeight() const;

    // Media time at which the label was put up (the film's captions time out from it).
    double startTime = 0;

private:
    DINTextField* addText(const QString& text, double size, double y);
    void drawBackground();
    void drawRule(bool pan);

    std::shared_ptr<SyntheVO> m_synthe;
    bool m_pan;
    DINTextField* m_title = nullptr;
    DINTextField* m_firstCaption = nullptr;
    DINTextField* m_secondCaption = nullptr;
    FocusRing* m_focusRing = nullptr;
};
