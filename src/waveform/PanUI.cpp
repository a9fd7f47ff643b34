#include "waveform/PanUI.h"

#include "common/AssetFileNames.h"
#include "common/Options.h"
#include "content/DocumentSectionVO.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "curtain/HelveticaTextField.h"
#include "curtain/PhotoLoader.h"
#include "engine/Log.h"
#include "engine/display/OpacityTween.h"
#include "engine/display/ShadowedText.h"
#include "engine/display/Stage.h"
#include "engine/time/FrameDriver.h"
#include "waveform/EndPanAsset.h"
#include "waveform/PhotoPanAsset.h"
#include "waveform/StelePanAsset.h"
#include "waveform/TextPanAsset.h"
#include "waveform/TitlePanAsset.h"
#include "waveform/VideoPanAsset.h"
#include "waveform/WaveFormPanAsset.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr unsigned HEADER_TEXT_COLOR = 0x333333;
constexpr unsigned HEADER_FILL = 0xDDDDDD;
constexpr double HEADER_TEXT_SIZE = 12;
constexpr double HEADER_CORNER = 10;
constexpr double HEADER_PADDING = 16;
constexpr double HEADER_TEXT_DROP = 3;

std::shared_ptr<DocumentSectionVO> shared(DocumentSectionVO* section) {
    return section ? section->shared_from_this() : nullptr;
}

bool leftOf(const PanAsset* a, const PanAsset* b) {
    return a->x() < b->x();
}
} // namespace

PanUI::PanUI(double stageWidth, double stageHeight, CmdActionSgnl& cmdActionSgnl, const QString& panHeader)
    : m_cmdActionSgnl(cmdActionSgnl), m_stageWidth(stageWidth), m_stageHeight(stageHeight),
      m_backdrop(new PhotoLoader(int(stageWidth), int(stageHeight), AssetFileNames::PAN_TEXTURE)),
      m_header(new Sprite) {
    addChild(m_backdrop);
    buildHeader(panHeader);
    addChild(m_header);
    setVisible(false);
}

PanUI::~PanUI() {
    FrameDriver::current().scheduler().cancel(m_openingTask);
}

// The header hangs from the top edge: only the lower half of its box, with the text, shows.
// Box, text and shadow are one picture made on a worker, so that its fade only copies it
// (a shadow effect on the header would be blurred again at every step of the fade).
void PanUI::buildHeader(const QString& text) {
    HelveticaTextField label(text, HEADER_TEXT_SIZE, {}, HelveticaTextField::Align::Center,
                             HEADER_TEXT_COLOR);
    const double width = label.width() + HEADER_PADDING;
    const double height = 2 * label.height();
    m_headerSize = QSizeF(width, height);
    const QPointF textAt((width - label.width()) / 2,
                         height / 2 + (height / 2 - label.height()) / 2 + HEADER_TEXT_DROP);
    const QRectF box(0, 0, width, height);
    auto drawing = [box, textAt, look = label.look()](QPainter* painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor::fromRgb(HEADER_FILL));
        painter->drawRoundedRect(box, HEADER_CORNER / 2, HEADER_CORNER / 2);
        painter->restore();
        painter->translate(textAt);
        TextLabel::draw(painter, look);
    };
    m_headerPicture = new ShadowedText(drawing, box, HEADER_FILTER.dropShadow());
    m_header->addChild(m_headerPicture);
    placeHeader();
}

void PanUI::placeHeader() {
    m_header->setPos(int(m_stageWidth - m_headerSize.width()) >> 1, -m_headerSize.height() / 2);
}

void PanUI::onResize(int width, int height) {
    m_stageWidth = width;
    m_stageHeight = height;
    m_backdrop->onResize(width, height);
    placeHeader();
    m_headerPicture->prepare();
    for (PanAsset* page : m_pages)
        page->onResize(width, height);
    for (PanAsset* page : m_ahead)
        page->onResize(width, height);
}

// The backdrop is white over the whole stage until its texture arrives.
bool PanUI::coversStage() const {
    return m_open && isVisible() && opacity() >= 1 && m_backdrop->opacity() >= 1;
}

void PanUI::show(const std::shared_ptr<DocumentSectionVO>& section, double deltaX, double time) {
    if (!section)
        return;
    m_open = true;
    setVisible(true);
    m_header->setOpacity(0);
    fadeOpacity(m_header, 1, HEADER_FADE);
    m_backdrop->setOpacity(0);
    fadeOpacity(m_backdrop, 1, BACKDROP_FADE);
    startStrip(pageSectionOf(section), time, deltaX);
}

std::shared_ptr<DocumentSectionVO> PanUI::pageSectionOf(const std::shared_ptr<DocumentSectionVO>& section) {
    return section->hideInPan && section->previousForPan() ? shared(section->previousForPan()) : section;
}

void PanUI::prepareOpeningOn(const std::shared_ptr<DocumentSectionVO>& section) {
    Scheduler& scheduler = FrameDriver::current().scheduler();
    scheduler.cancel(m_openingTask);
    if (!section)
        return;
    m_openingTask = scheduler.delay(OPENING_PAGE_DELAY, [this, section = pageSectionOf(section)] {
        if (m_open || std::any_of(m_ahead.begin(), m_ahead.end(),
                                  [&section](const PanAsset* page) { return page->section() == section; }))
            return;
        if (PanAsset* page = createCurtainPage(section)) {
            page->setVisible(false);
            addChildAt(page, numChildren() - 1);
            m_ahead.push_back(page);
        }
    });
}

void PanUI::showPage(const std::shared_ptr<DocumentSectionVO>& section) {
    startStrip(section, Options::waveformVisibleDuration, 0);
}

// A waveform page made ahead shows another moment than the one asked for.
void PanUI::startStrip(const std::shared_ptr<DocumentSectionVO>& section, double time, double deltaX) {
    PanAsset* first = takeAhead(*section);
    if (dynamic_cast<WaveFormPanAsset*>(first)) {
        delete first;
        first = nullptr;
    }
    removePages();
    addPage(first ? first : createPage(section, time, deltaX), 0);
    updatePanTime();
    prepareAhead();
}

void PanUI::hide() {
    m_open = false;
    m_header->setOpacity(0);
    removePages();
    fadeOpacity(m_backdrop, 0, BACKDROP_FADE, {.onComplete = [this] {
                    setVisible(false);
                }});
}

// The first element over the picture names the page; then the curves, or the description.
PanAsset* PanUI::createPage(const std::shared_ptr<DocumentSectionVO>& section, double time, double deltaX) {
    const double w = m_stageWidth;
    const double h = m_stageHeight;
    if (PanAsset* page = createCurtainPage(section))
        return page;
    // A section that has played keeps the stream it played; one not yet played borrows
    // the media it would play.
    if (section->videoElements.empty())
        section->inheritMediaFrom(nullptr);
    if (section->hasWaveForms || section->activeNavigation)
        return new WaveFormPanAsset(section, w, h, time, deltaX, m_cmdActionSgnl);
    return new VideoPanAsset(section, w, h);
}

// The last section's line, or what the first element over the picture shows; null for a
// section without such an element.
PanAsset* PanUI::createCurtainPage(const std::shared_ptr<DocumentSectionVO>& section) const {
    const double w = m_stageWidth;
    const double h = m_stageHeight;
    if (!section->next)
        return new EndPanAsset(section, w, h);
    if (section->curtainElements.empty())
        return nullptr;
    const auto& first = section->curtainElements.front();
    if (std::dynamic_pointer_cast<PhotoVO>(first))
        return new PhotoPanAsset(section, w, h);
    if (std::dynamic_pointer_cast<TitleVO>(first))
        return new TitlePanAsset(section, w, h);
    if (std::dynamic_pointer_cast<TextVO>(first))
        return new TextPanAsset(section, w, h);
    if (std::dynamic_pointer_cast<SteleVO>(first))
        return new StelePanAsset(section, w, h);
    return nullptr;
}

// Beneath the header; its time follows from where it stands.
void PanUI::addPage(PanAsset* page, double x) {
    page->setX(x);
    page->setVisible(true);
    addChildAt(page, numChildren() - 1);
    m_pages.push_back(page);
    page->pan(0);
}

// The page made ahead for that section, else a new one.
PanAsset* PanUI::pageFor(DocumentSectionVO& section, double time) {
    PanAsset* ahead = takeAhead(section);
    return ahead ? ahead : createPage(shared(&section), time, 0);
}

PanAsset* PanUI::takeAhead(const DocumentSectionVO& section) {
    const auto ahead = std::find_if(m_ahead.begin(), m_ahead.end(), [&section](const PanAsset* page) {
        return page->section().get() == &section;
    });
    if (ahead == m_ahead.end())
        return nullptr;
    PanAsset* page = *ahead;
    m_ahead.erase(ahead);
    return page;
}

// The pages that a gap at either end would take next, as fillGaps() would make them.
void PanUI::prepareAhead() {
    std::vector<PanAsset*> kept;
    if (const PanAsset* first = leftmost()) {
        DocumentSectionVO* previous = first->section()->previousForPan();
        prepareAhead(previous, previous ? previous->durationForPan : 0, kept);
        prepareAhead(rightmost()->section()->nextForPan(), Options::waveformVisibleDuration, kept);
    }
    removeAhead();
    m_ahead = std::move(kept);
}

void PanUI::prepareAhead(DocumentSectionVO* section, double time, std::vector<PanAsset*>& kept) {
    const bool onScreen = std::any_of(m_pages.begin(), m_pages.end(), [section](const PanAsset* page) {
        return page->section().get() == section;
    });
    if (!section || onScreen)
        return;
    if (PanAsset* ahead = takeAhead(*section)) {
        kept.push_back(ahead);
        return;
    }
    PanAsset* page = createPage(shared(section), time, 0);
    page->setVisible(false);
    addChildAt(page, numChildren() - 1);
    kept.push_back(page);
}

void PanUI::removeAhead() {
    for (PanAsset* page : m_ahead)
        delete page;
    m_ahead.clear();
}

void PanUI::pan(double deltaX) {
    if (m_pages.empty())
        return;
    deltaX = stepWithinProgramme(std::clamp(deltaX, -MAX_STEP * m_stageWidth, MAX_STEP * m_stageWidth));
    if (deltaX == 0)
        return;
    for (PanAsset* page : m_pages)
        page->pan(deltaX);
    dropPagesOffScreen();
    fillGaps();
    updatePanTime();
    prepareAhead();
}

// The strip stops with the programme's first page or its last at the left edge: a step
// that would carry one past it brings it there. At the end the time still runs on to the
// last section's end, so that the progress bar gets there.
double PanUI::stepWithinProgramme(double deltaX) {
    for (PanAsset* page : m_pages) {
        const DocumentSectionVO& section = *page->section();
        if (!section.previous && page->x() + deltaX > 0)
            deltaX = std::max(0.0, -page->x());
        if (!section.next && page->x() + deltaX < 0) {
            if (page->x() > 0)
                return -page->x();
            page->panTime = std::min(page->panTime - deltaX / m_stageWidth * section.durationForPan,
                                     section.durationForPan);
            m_panTime = section.globalStartTime + page->panTime;
            return 0;
        }
    }
    return deltaX;
}

void PanUI::dropPagesOffScreen() {
    const auto onScreen = [this](const PanAsset* page) {
        return page->x() <= m_stageWidth && page->x() + m_stageWidth >= 0;
    };
    const auto gone = std::stable_partition(m_pages.begin(), m_pages.end(), onScreen);
    for (auto page = gone; page != m_pages.end(); ++page) {
        if (*page == m_focused)
            m_focused = nullptr;
        keepAhead(*page);
    }
    m_pages.erase(gone, m_pages.end());
}

// A page that has left the screen is the one a gap on that side takes next, unless it
// shows curves, which it has scrolled on from where a new page of them starts.
void PanUI::keepAhead(PanAsset* page) {
    if (dynamic_cast<WaveFormPanAsset*>(page)) {
        delete page;
        return;
    }
    page->clearFocus();
    page->setVisible(false);
    m_ahead.push_back(page);
}

// A gap at either edge takes the neighbouring section's page: the previous one showing
// its end, the next one its first screen of curve.
void PanUI::fillGaps() {
    if (m_pages.empty())
        return;
    const PanAsset* first = leftmost();
    if (first->x() > 0)
        if (DocumentSectionVO* previous = first->section()->previousForPan())
            addPage(pageFor(*previous, previous->durationForPan), first->x() - m_stageWidth);
    const PanAsset* last = rightmost();
    if (last->x() < 0)
        if (DocumentSectionVO* next = last->section()->nextForPan())
            addPage(pageFor(*next, Options::waveformVisibleDuration), last->x() + m_stageWidth);
}

void PanUI::updatePanTime() {
    const PanAsset* first = leftmost();
    m_panTime = first ? first->section()->globalStartTime + first->panTime : 0;
}

void PanUI::panToGlobalTime(double time) {
    const PanAsset* first = leftmost();
    if (!first)
        return;
    const DocumentSectionVO& section = *first->section();
    if (section.durationForPan <= 0)
        return;
    pan((section.globalStartTime + first->panTime - time) / section.durationForPan * m_stageWidth);
}

PanAsset* PanUI::leftmost() const {
    const auto found = std::min_element(m_pages.begin(), m_pages.end(), leftOf);
    return found == m_pages.end() ? nullptr : *found;
}

PanAsset* PanUI::rightmost() const {
    const auto found = std::max_element(m_pages.begin(), m_pages.end(), leftOf);
    return found == m_pages.end() ? nullptr : *found;
}

PanAsset* PanUI::pageAt(double x) const {
    const auto found = std::find_if(m_pages.begin(), m_pages.end(), [this, x](const PanAsset* page) {
        return x >= page->x() && x < page->x() + m_stageWidth;
    });
    return found == m_pages.end() ? nullptr : *found;
}

PanAsset* PanUI::pageUnderPointer() const {
    const Stage* on = stage();
    return on ? pageAt(on->mouseX()) : nullptr;
}

bool PanUI::canClickUnderMouse() const {
    const PanAsset* page = pageUnderPointer();
    return page && page->canClickUnderMouse();
}

std::function<void()> PanUI::click() {
    PanAsset* page = pageUnderPointer();
    if (!page)
        return {};
    auto then = page->clickUnderMouse();
    navigateTo(*page);
    return then;
}

void PanUI::navigateTo(const PanAsset& page) {
    Log::debug("Pan view: to section " + page.section()->id);
    m_cmdActionSgnl.dispatch(
        std::make_shared<ActionSgnlVO>(ActionSgnlVO::NAVIGATE_TO_SECTION, page.section()));
}

std::vector<PanAsset*> PanUI::pagesLeftToRight() const {
    std::vector<PanAsset*> ordered = m_pages;
    std::sort(ordered.begin(), ordered.end(), leftOf);
    return ordered;
}

bool PanUI::focusNextLabel() {
    const std::vector<PanAsset*> ordered = pagesLeftToRight();
    auto page = std::find(ordered.begin(), ordered.end(), m_focused);
    for (page = page == ordered.end() ? ordered.begin() : page; page != ordered.end(); ++page)
        if ((*page)->focusNextLabel()) {
            m_focused = *page;
            return true;
        }
    m_focused = nullptr;
    return false;
}

std::function<void()> PanUI::activateFocusedLabel() {
    if (!m_focused)
        return {};
    auto then = m_focused->activateFocusedLabel();
    if (then)
        navigateTo(*m_focused);
    return then;
}

void PanUI::removePages() {
    for (PanAsset* page : m_pages)
        delete page;
    m_pages.clear();
    m_focused = nullptr;
    removeAhead();
}
