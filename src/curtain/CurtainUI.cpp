#include "curtain/CurtainUI.h"

#include "common/IDocScreen.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "curtain/PhotoUI.h"
#include "curtain/SteleUI.h"
#include "curtain/TextUI.h"
#include "curtain/TitleUI.h"
#include "engine/time/FrameDriver.h"

#include <cmath>

namespace {
// Records made in code leave their times unset (NaN); the content file gives 0 for
// an absent one, and so does the curtain.
double seconds(double value) {
    return std::isnan(value) ? 0 : value;
}
} // namespace

CurtainUI::CurtainUI(int stageW, int stageH, CmdActionSgnl& cmdActionSgnl, QGraphicsItem* parent)
    : Sprite(parent), m_stageW(stageW), m_stageH(stageH), m_cmdActionSgnl(cmdActionSgnl) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

CurtainUI::~CurtainUI() {
    cancelAdvance();
}

void CurtainUI::setDocScreen(IDocScreen* screen) {
    m_docScreen = screen;
}

void CurtainUI::showElements(std::shared_ptr<DocumentSectionVO> section) {
    m_section = std::move(section);
    m_elements = m_section ? std::optional(m_section->curtainElements) : std::nullopt;
    cancelAdvance();
    showElementAt(0, FrameDriver::current().now());
}

void CurtainUI::showNext() {
    const bool photoOnScreen = m_current && std::dynamic_pointer_cast<PhotoVO>(m_current->data());
    if (!photoOnScreen || !m_elements || m_elements->size() < 2)
        return;
    cancelAdvance();
    // By position rather than by record: a record may stand twice in a list.
    if (m_currentIndex + 1 < m_elements->size())
        showElementAt(m_currentIndex + 1, FrameDriver::current().now());
}

void CurtainUI::fadeOut() {
    if (m_current && m_section)
        m_current->hide(m_section->fadeOutDuration, 0);
}

void CurtainUI::hide() {
    if (m_current)
        m_current->hide(HIDE_DURATION, 0);
    endSequence();
}

void CurtainUI::onResize(int width, int height) {
    m_stageW = width;
    m_stageH = height;
    if (m_current)
        m_current->onResize(width, height);
}

void CurtainUI::dispose() {
    endSequence();
    removeChildren();
    m_current = nullptr;
}

// The element that was on screen is cut, not faded, in the same step in which its
// successor arrives; the successor then fades in after its own delay.
void CurtainUI::showElementAt(std::size_t index, double dueAt) {
    AbstractAsset* next = nullptr;
    if (m_elements && !m_elements->empty()) {
        const std::shared_ptr<ElementVO> element =
            index < m_elements->size() ? (*m_elements)[index] : nullptr;
        next = createAsset(element.get());
        if (next)
            present(*next, element, index, dueAt);
        else
            endSequence();
    }
    removeCurrent();
    m_current = next;
    m_currentIndex = index;
    onResize(m_stageW, m_stageH);
}

void CurtainUI::present(AbstractAsset& asset, const std::shared_ptr<ElementVO>& element, std::size_t index,
                        double dueAt) {
    addChild(&asset);
    asset.setData(std::dynamic_pointer_cast<CurtainElementVO>(element));
    const auto* timed = dynamic_cast<const ITimedElement*>(element.get());
    const bool hasDuration = timed && seconds(timed->duration) != 0;
    // A photo's own delay does not delay its fade-in, only its hand-over.
    const bool delaysItsFade = hasDuration && dynamic_cast<const TextVO*>(element.get());
    const double ownDelay = delaysItsFade ? seconds(timed->delay) : 0;
    asset.show(FADE_IN_EXTRA + m_section->fadeInDuration, ownDelay + m_section->haloInDuration);
    const bool lastPhoto = dynamic_cast<const PhotoVO*>(element.get()) && index + 1 == m_elements->size();
    if (lastPhoto) {
        if (m_docScreen)
            m_docScreen->setScreenHandCursor(false);
    } else if (hasDuration) {
        armAdvance(dueAt + seconds(timed->delay) + seconds(timed->duration), index + 1);
    }
}

AbstractAsset* CurtainUI::createAsset(const ElementVO* element) const {
    if (dynamic_cast<const PhotoVO*>(element))
        return new PhotoUI(m_stageW, m_stageH);
    if (dynamic_cast<const TitleVO*>(element))
        return new TitleUI(m_stageW, m_stageH);
    if (dynamic_cast<const TextVO*>(element))
        return new TextUI(m_stageW, m_stageH);
    if (dynamic_cast<const SteleVO*>(element))
        return new SteleUI(m_stageW, m_stageH);
    return nullptr;
}

void CurtainUI::removeCurrent() {
    if (!m_current)
        return;
    m_current->hide(0, 0);
    m_current->dispose();
    removeChild(m_current);
    delete m_current;
    m_current = nullptr;
}

// Due at a clock time rather than after a delay from now: the frame that runs an
// advance may come late, and the next one must not inherit that lateness.
void CurtainUI::armAdvance(double dueAt, std::size_t index) {
    cancelAdvance();
    m_advanceScheduler = &FrameDriver::current().scheduler();
    m_advance = m_advanceScheduler->at(dueAt, [this, dueAt, index] {
        m_advance = 0;
        showElementAt(index, dueAt);
    });
}

void CurtainUI::cancelAdvance() {
    if (m_advance)
        m_advanceScheduler->cancel(m_advance);
    m_advance = 0;
}

void CurtainUI::endSequence() {
    m_elements.reset();
    cancelAdvance();
}

bool CurtainUI::showsWords() const {
    const bool words = dynamic_cast<const TextUI*>(m_current) || dynamic_cast<const TitleUI*>(m_current);
    return words && m_current->isVisible() && m_current->opacity() > 0 && isVisible() && opacity() > 0;
}
