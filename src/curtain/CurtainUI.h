#pragma once

#include "common/ActionSgnlVO.h"
#include "content/DocumentSectionVO.h"
#include "engine/display/Sprite.h"
#include "engine/signal.h"
#include "engine/time/Scheduler.h"

#include <cstddef>
#include <memory>
#include <optional>

class AbstractAsset;
class ElementVO;
class IDocScreen;

// The overlay layer of the documentary screen: shows a section's curtain elements
// (photos, steles, texts, titles) one at a time, each in a view of its kind. An
// element replaces the one before it at once and then fades in; a photo or a text
// with a duration hands over to the next element after its own delay + duration, a
// title or a stele stays until the section ends, and the last photo of a list waits
// for the section's end too. The viewer may skip from a photo to the next one.
//
// Fade-ins last 1 s more than the section's fadeInDuration and wait for its
// haloInDuration (and a timed text's own delay). Hand-overs are counted from the
// moment each element was due, on the project clock, so a series keeps its timing
// whatever the frame rate; pausing playback does not pause them.
//
// Neither the layer nor its children take pointer input: clicks reach the screen
// below. It dispatches no action. An element of a kind it has no view for ends the
// sequence there and leaves the curtain empty. Main thread only.
class CurtainUI : public Sprite {
    Q_OBJECT
public:
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;

    // Seconds added to the section's fadeInDuration: no fade-in is shorter.
    static constexpr double FADE_IN_EXTRA = 1;
    // Seconds of the fade of the element on screen when hide() ends the sequence.
    static constexpr double HIDE_DURATION = 1;

    // `cmdActionSgnl` is the screen's action signal and must outlive the curtain.
    CurtainUI(int stageW, int stageH, CmdActionSgnl& cmdActionSgnl, QGraphicsItem* parent = nullptr);
    ~CurtainUI() override;

    // The screen whose pointing hand the curtain drops when the last photo of a list
    // comes (a click would do nothing more); may be null. Not owned; it must outlive
    // the curtain.
    void setDocScreen(IDocScreen* screen);
    // Starts the section's sequence from its first curtain element, whatever was on
    // screen (that one goes at once). A null section, or one without curtain
    // elements, empties the curtain.
    void showElements(std::shared_ptr<DocumentSectionVO> section);
    // The viewer's click: from a photo, the next element at once. Nothing when no
    // photo is on screen or the list has one element; on the last photo it only
    // cancels what is pending.
    void showNext();
    // Fades the element on screen over the section's fadeOutDuration; the sequence
    // goes on.
    void fadeOut();
    // Ends the sequence: the element on screen fades out over HIDE_DURATION and stays,
    // transparent, until the next showElements.
    void hide();
    void onResize(int width, int height);
    // Ends the sequence and deletes every child.
    void dispose();

    // The view of the element on screen (or kept transparent after hide), or null.
    AbstractAsset* current() const { return m_current; }
    // Whether a line of text or a title shows now.
    bool showsWords() const;

private:
    void showElementAt(std::size_t index, double dueAt);
    void present(AbstractAsset& asset, const std::shared_ptr<ElementVO>& element, std::size_t index,
                 double dueAt);
    AbstractAsset* createAsset(const ElementVO* element) const;
    void removeCurrent();
    void armAdvance(double dueAt, std::size_t index);
    void cancelAdvance();
    void endSequence();

    int m_stageW;
    int m_stageH;
    // Kept for the screen's wiring; nothing is dispatched on it.
    CmdActionSgnl& m_cmdActionSgnl;
    IDocScreen* m_docScreen = nullptr;
    std::shared_ptr<DocumentSectionVO> m_section;
    // The section's curtain elements while the sequence runs; none once it has ended.
    std::optional<DocumentSectionVO::ElementList> m_elements;
    std::size_t m_currentIndex = 0;
    AbstractAsset* m_current = nullptr;
    Scheduler* m_advanceScheduler = nullptr;
    Scheduler::TaskId m_advance = 0;
};
