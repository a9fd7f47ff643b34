#pragma once

#include "common/ActionSgnlVO.h"
#include "engine/display/Sprite.h"
#include "engine/signal.h"
#include "waveform/PanShadow.h"

#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DocumentSectionVO;
class PanAsset;
class PhotoLoader;
class ShadowedText;

// The pan view: the whole programme laid out as a strip of pages, one stage width per
// section in programme order, over a textured backdrop, with a header at the top that
// says how to resume. The screen opens it on the section it plays, moves it by pixel
// steps (positive: to the right, towards earlier sections) or towards a time of the
// programme, and closes it. Pages come in as a gap opens at either edge and are dropped as
// they leave the screen, so only a few exist at a time; sections hidden in the pan have
// no page of their own (the page before stands for them). The page that would come in
// next at either end is made ahead, hidden (or kept as it leaves the screen), so that the
// frame that shows it does not build it (nor draw its pictures: they are made on a
// worker meanwhile). A click on a page goes to its
// section. `panTime` is the programme's time under the left edge after the last step.
//
// Owns its backdrop, header and pages; the action signal and the section records outlive
// it. Main thread only.
class PanUI : public Sprite {
    Q_OBJECT
public:
    using CmdActionSgnl = Signal<std::shared_ptr<ActionSgnlVO>>;

    static constexpr PanShadow SYNTHES_FILTER{8, 45, 0x323232, 0.5, 24};
    static constexpr PanShadow PHOTO_FILTER{14, 45, 0x323232, 0.3, 24};
    static constexpr PanShadow STELE_FILTER{8, 45, 0x323232, 0.5, 24};
    static constexpr PanShadow TEXT_FILTER{14, 45, 0x323232, 0.3, 24};
    static constexpr PanShadow TITLE_FILTER{14, 45, 0x323232, 0.3, 24};
    static constexpr PanShadow VIDEO_FILTER{14, 45, 0x323232, 0.3, 24};
    static constexpr PanShadow HEADER_FILTER{4, 45, 0x000000, 0.3, 4};
    // Seconds after a section shows before the page the view would open on is made.
    static constexpr double OPENING_PAGE_DELAY = 1;
    // The largest step of one call, as a share of the stage width.
    static constexpr double MAX_STEP = 0.75;
    static constexpr double HEADER_FADE = 2;
    static constexpr double BACKDROP_FADE = 1;

    PanUI(double stageWidth, double stageHeight, CmdActionSgnl& cmdActionSgnl, const QString& panHeader);
    ~PanUI() override;

    void onResize(int width, int height);
    // Opens on `section` (or the page that stands for it), `time` seconds into it.
    void show(const std::shared_ptr<DocumentSectionVO>& section, double deltaX, double time);
    void hide();
    // The page that show() would open on for that section, made ahead (a while after the
    // call, once the section's own start is over) when it does not follow the moment
    // the view opens at, as a waveform page does.
    void prepareOpeningOn(const std::shared_ptr<DocumentSectionVO>& section);
    // The strip afresh with that section's page at the left edge, at its start.
    void showPage(const std::shared_ptr<DocumentSectionVO>& section);
    bool isOpen() const { return m_open; }
    // Open with its backdrop faded in: opaque over the whole stage, nothing beneath shows.
    bool coversStage() const;
    void pan(double deltaX);
    // One step towards that time of the programme, in seconds (at most MAX_STEP of the
    // stage width, so that steps at each frame converge on it).
    void panToGlobalTime(double time);
    double panTime() const { return m_panTime; }

    bool canClickUnderMouse() const;
    // Goes to the section of the page under the pointer ("navigateToSection"); returns
    // what the page does once the view has closed (a label's seek), empty when nothing.
    std::function<void()> click();
    // The page whose span holds that x of the stage, or null.
    PanAsset* pageAt(double x) const;
    // The page at the middle of the screen, for the keyboard's Enter; null while closed.
    PanAsset* middlePage() const { return pageAt(m_stageWidth / 2); }
    // Goes to that page's section.
    void navigateTo(const PanAsset& page);

    // The keyboard's focus through the labels of the pages on screen, left to right; false
    // past the last (the focus then leaves the view). Enter on the one in focus goes to its
    // section, and returns what its label does once the view has closed (empty: no label
    // in focus, nothing happened).
    bool focusNextLabel();
    bool hasFocusedLabel() const { return m_focused != nullptr; }
    std::function<void()> activateFocusedLabel();

    const std::vector<PanAsset*>& pages() const { return m_pages; }

private:
    void startStrip(const std::shared_ptr<DocumentSectionVO>& section, double time, double deltaX);
    PanAsset* createPage(const std::shared_ptr<DocumentSectionVO>& section, double time, double deltaX);
    PanAsset* createCurtainPage(const std::shared_ptr<DocumentSectionVO>& section) const;
    static std::shared_ptr<DocumentSectionVO>
    pageSectionOf(const std::shared_ptr<DocumentSectionVO>& section);
    PanAsset* takeAhead(const DocumentSectionVO& section);
    void addPage(PanAsset* page, double x);
    PanAsset* pageFor(DocumentSectionVO& section, double time);
    void prepareAhead();
    void prepareAhead(DocumentSectionVO* section, double time, std::vector<PanAsset*>& kept);
    void keepAhead(PanAsset* page);
    void removeAhead();
    double stepWithinProgramme(double deltaX);
    void dropPagesOffScreen();
    void fillGaps();
    void updatePanTime();
    void buildHeader(const QString& text);
    void placeHeader();
    void removePages();
    PanAsset* leftmost() const;
    PanAsset* pageUnderPointer() const;
    std::vector<PanAsset*> pagesLeftToRight() const;
    PanAsset* rightmost() const;

    CmdActionSgnl& m_cmdActionSgnl;
    double m_stageWidth;
    double m_stageHeight;
    PhotoLoader* m_backdrop;
    Sprite* m_header;
    ShadowedText* m_headerPicture = nullptr;
    QSizeF m_headerSize;
    std::vector<PanAsset*> m_pages;
    // Hidden, not in the strip until a gap takes them.
    std::vector<PanAsset*> m_ahead;
    PanAsset* m_focused = nullptr;
    std::uint64_t m_openingTask = 0;
    double m_panTime = 0;
    bool m_open = false;
};
