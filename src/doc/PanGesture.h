#pragma once

#include "doc/DocParts.h"
#include "engine/signal.h"

#include <QPointF>
#include <functional>

class DocumentSectionVO;
struct InterfaceTextsVO;

class IChromeScreen;
class Stage;
class StreamOnScreen;

// The pan view under the viewer's hand. A sideways drag anywhere but over the footer is
// smoothed into a pixel step per display frame (scaled by the pan speed); past
// OPENING_SPEED it opens the pan view over the paused programme, and each step past
// STEP_THRESHOLD moves it; after the release the strip glides on, slower each frame by the
// deceleration, until the speed falls to STOP_SPEED. A press and release without a step on
// a page that takes clicks goes to its section. The progress bar's cursor drives the view
// by time, and follows the view's time while it is open. The keys turn it a page at a
// time (Page Down, Page Up), to the first or the last page (Home, End), go to the page in
// the middle (Enter) or close it (Escape); Tab reaches the pages' labels.
//
// Every play closes the view (the screen calls close()). It reads the screen's parts at
// each call and follows the stage's pointer between start() and stop(). Main thread.
class PanGesture {
public:
    static constexpr double OPENING_SPEED = 100;
    static constexpr double STEP_THRESHOLD = 8;
    static constexpr double STOP_SPEED = 1;
    // Seconds into a page within which Page Up goes to the page before.
    static constexpr double PAGE_START_MARGIN = 0.5;

    // `navigate` asks for another section (the mini-timeline's); `texts` gives the
    // progress bar's tutorial.
    PanGesture(const DocParts& parts, const StreamOnScreen& streams, IChromeScreen& screen,
               const InterfaceTextsVO& texts, std::function<void(DocumentSectionVO&)> navigate)
        : m_parts(parts), m_streams(streams), m_screen(screen), m_texts(texts),
          m_navigate(std::move(navigate)) {}
    ~PanGesture() { stop(); }
    PanGesture(const PanGesture&) = delete;
    PanGesture& operator=(const PanGesture&) = delete;

    void start(Stage* stage);
    void stop();

    // Each display frame, before the section's own frame work.
    void onFrame();
    // Opens the view on the moment on screen, `deltaX` pixels per frame under way.
    void startPanning(double deltaX);
    void panToGlobalTime(double time);
    // The view goes and the programme's parts leave the pan state (every play asks).
    void close();
    bool isOpen() const { return m_open; }
    // Whether the last press was the pan view's: the screen's own click then lets it be.
    bool tookLastPress() const { return m_pressTaken; }
    // The pan view's keys; false for a key it leaves to others.
    bool handleKey(int key);
    // Tab past the chrome's buttons: to the next label of the pages (false past the last).
    bool focusNextLabel();
    // Goes to the section with that id of the programme (none when it is the one on
    // screen) and closes the view; false, and nothing happens, when no section has it.
    bool seekToSectionWithId(const QString& sectionId);
    // The progress bar's drag tutorial, the first time the pointer comes to the bar.
    void showProgressBarTutorial();

private:
    void onPress(QPointF at);
    void onRelease();
    void drag();
    void glide();
    void pan(double deltaX);
    void showPanTime();
    void setPanning(bool panning);
    void moveByPages(int pages);
    void showPage(DocumentSectionVO* section);
    bool enter();
    double pointerX() const;

    const DocParts& m_parts;
    const StreamOnScreen& m_streams;
    IChromeScreen& m_screen;
    const InterfaceTextsVO& m_texts;
    std::function<void(DocumentSectionVO&)> m_navigate;
    bool m_progressBarTutorialShown = false;
    Stage* m_stage = nullptr;
    Signal<QPointF>::ListenerId m_downListener = 0;
    Signal<QPointF>::ListenerId m_upListener = 0;
    bool m_open = false;
    bool m_mouseDown = false;
    bool m_click = false;
    bool m_pressTaken = false;
    double m_previousMouseX = 0;
    double m_deltaX = 0;
};
