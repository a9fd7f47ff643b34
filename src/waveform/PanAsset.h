#pragma once

#include "engine/display/Sprite.h"

#include <functional>
#include <memory>

class DocumentSectionVO;

// One page of the pan view: one stage width of the strip, standing for its section. At
// x = 0 the section's start lies at the left edge of the screen, at x = -W its end;
// `panTime` is the section's time (seconds from its start) under the left edge. A page
// shows the hand cursor and, but for the waveform page, takes a click anywhere on it.
// The pan view owns its pages; the section records outlive them. Main thread only.
class PanAsset : public Sprite {
    Q_OBJECT
public:
    PanAsset(std::shared_ptr<DocumentSectionVO> section, double stageWidth, double stageHeight);

    // Takes the new stage size (the pages re-centre what they show).
    virtual void onResize(double width, double height);
    // Moves the page by deltaX pixels and sets `panTime` from where it stands.
    virtual void pan(double deltaX);
    // Whether a click at the pointer goes to this page.
    virtual bool canClickUnderMouse() const { return true; }
    // What a click on the page does once the pan view has gone to its section and closed:
    // nothing, but on a waveform page's label (which then seeks to its synthe).
    virtual std::function<void()> clickUnderMouse() { return {}; }
    // The keyboard's focus among the page's labels: the next one (false past the last, the
    // focus then leaves the page), and what Enter does on the one in focus (empty without).
    virtual bool focusNextLabel() { return false; }
    virtual std::function<void()> activateFocusedLabel() { return {}; }
    virtual void clearFocus() {}

    const std::shared_ptr<DocumentSectionVO>& section() const { return m_section; }
    double stageWidth() const { return m_stageWidth; }
    double stageHeight() const { return m_stageHeight; }

    double panTime = 0;

protected:
    // Centres `item` on the page to whole pixels.
    void centre(QGraphicsItem& item) const;

private:
    std::shared_ptr<DocumentSectionVO> m_section;
    double m_stageWidth;
    double m_stageHeight;
};
