/*
 * Drives the pan view over a small programme read from the fixtures and checks its strip of pages.
 * Each test opens the view on a section with show, moves it by pixels or towards a time, then
 * compares the pages' sections and x positions, the time at hand or the action sent by a click.
 * Pages made ahead are found among the view's hidden children, so a test can tell by pointer
 * whether a page was reused or built anew. The fixture parses the content and waits for its loads
 * before it makes the view.
 */
#include "waveform/PanUI.h"

#include "ClassWideSettingsGuard.h"
#include "SignalSpy.h"
#include "TestStage.h"
#include "common/ResourceManager.h"
#include "content/ContentParser.h"
#include "content/DocumentSectionVO.h"
#include "curtain/DINTextField.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "waveform/EndPanAsset.h"
#include "waveform/PanAsset.h"
#include "waveform/PhotoPanAsset.h"
#include "waveform/StelePanAsset.h"
#include "waveform/TextPanAsset.h"
#include "waveform/TitlePanAsset.h"
#include "waveform/VideoPanAsset.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Doubles, so that an expected time such as 100 / W * 10 is not cut to 0 by whole-number division.
constexpr double W = 1024;
constexpr double H = 768;

// A programme of seven sections, one of each kind of page, the third hidden in the pan:
// title 0-10 s, photo 10-30 (with the hidden one, 30-35), film 35-65, text 65-105,
// stele 105-120, closing 120-130.
class PanUITest : public ::testing::Test {
protected:
    PanUITest() {
        // The folder and the language are set before the content is parsed and the view is built.
        Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR "/fixtures/pan"));
        ResourceManager::setLocalisation("fr");
        QFile file(QStringLiteral(QEL_TEST_DIR "/fixtures/pan/data/fr/content.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        ContentParser parser("content.xml", file.readAll());
        // A parse that fails leaves an empty list, so the test goes on to fail in section()
        // instead of reading a missing value.
        chapters = parser.parseText().value_or(ContentParser::ChapterList{});
        for (const auto& problem : parser.problems())
            ADD_FAILURE() << problem.describe().toStdString();
        EXPECT_TRUE(Loader::waitForAll());
        view = new PanUI(W, H, actions, "Resume playback by clicking on titles");
        test.stage.root()->addChild(view);
    }
    // The body runs before the members are destroyed, so the view goes while the stage, the signal
    // and the chapters it was given still exist.
    ~PanUITest() override { delete view; }

    std::shared_ptr<DocumentSectionVO> section(const QString& id) const {
        for (const auto& chapter : chapters)
            for (const auto& candidate : chapter->sections)
                if (candidate->id == id)
                    return candidate;
        // An unknown id fails the test by name, but the caller still goes on with the null it
        // gets.
        ADD_FAILURE() << "no section " << id.toStdString();
        return nullptr;
    }

    // The pages' sections, left to right, with their x.
    std::vector<std::pair<QString, double>> strip() const {
        std::vector<std::pair<QString, double>> pages;
        for (const PanAsset* page : view->pages())
            pages.emplace_back(page->section()->id, page->x());
        // Sorted by x, so that the comparisons don't rest on the order in which the view keeps its
        // pages.
        std::sort(pages.begin(), pages.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        return pages;
    }

    // The pages made ahead: the view's, hidden, outside the strip.
    std::vector<PanAsset*> hiddenPages() const {
        std::vector<PanAsset*> hidden;
        // The view may have children that are not pages; the cast passes over them, and the
        // visible pages belong to the strip.
        for (QGraphicsItem* child : view->childItems())
            if (auto* page = dynamic_cast<PanAsset*>(child); page && !page->isVisible())
                hidden.push_back(page);
        return hidden;
    }

    ClassWideSettingsGuard settings;
    TestStage test{int(W), int(H)};
    PanUI::CmdActionSgnl actions;
    ContentParser::ChapterList chapters;
    PanUI* view = nullptr;
};

TEST_F(PanUITest, EachSectionGetsThePageOfWhatItOpensOn) {
    // A lambda that returns the cast pointer gives true or false through std::function: a page of
    // another class casts to null, so false.
    const std::vector<std::pair<QString, std::function<bool(const PanAsset*)>>> cases{
        {"title",
         [](const PanAsset* p) {
             return dynamic_cast<const TitlePanAsset*>(p);
         }},
        {"photo",
         [](const PanAsset* p) {
             return dynamic_cast<const PhotoPanAsset*>(p);
         }},
        {"film",
         [](const PanAsset* p) {
             return dynamic_cast<const VideoPanAsset*>(p);
         }},
        {"text",
         [](const PanAsset* p) {
             return dynamic_cast<const TextPanAsset*>(p);
         }},
        {"stele",
         [](const PanAsset* p) {
             return dynamic_cast<const StelePanAsset*>(p);
         }},
        {"closing",
         [](const PanAsset* p) {
             return dynamic_cast<const EndPanAsset*>(p);
         }},
        // A section hidden in the pan opens on the page that stands for it.
        {"hidden",
         [](const PanAsset* p) {
             return p->section()->id == "photo";
         }},
    };
    for (const auto& [id, isExpected] : cases) {
        // Each show starts afresh from the view the last case left, hence the single page at x 0.
        view->show(section(id), 0, 0);
        ASSERT_EQ(view->pages().size(), 1u) << id.toStdString();
        EXPECT_TRUE(isExpected(view->pages().front())) << id.toStdString();
        EXPECT_EQ(view->pages().front()->x(), 0) << id.toStdString();
    }
    view->hide();
    EXPECT_TRUE(view->pages().empty());
}

// The title's nominal size would run past the edges of a narrow window.
TEST_F(PanUITest, ATextPageKeepsItsTextWithinThePageAtAnyWidth) {
    for (const int width : {1024, 640, 400}) {
        // Resized before the page is made, so the page is laid out for this width. At 400 the text
        // must lie between 20 and 380, give or take a pixel, around 200.
        view->onResize(width, int(H));
        view->show(section("title"), 0, 0);
        const auto* page = dynamic_cast<const TitlePanAsset*>(view->pages().front());
        ASSERT_TRUE(page);
        // Mapped to the page's coordinates, so that the text's position and any scale count in the
        // comparison with the page's width.
        const QRectF shown = page->text().mapRectToParent(page->text().boundingRect());
        EXPECT_GE(shown.left(), 0.05 * width - 1) << width;
        EXPECT_LE(shown.right(), 0.95 * width + 1) << width;
        EXPECT_NEAR(shown.center().x(), width / 2.0, 1) << width;
    }
}

TEST_F(PanUITest, PagesComeInAsAGapOpensAndGoAsTheyLeaveTheScreen) {
    view->show(section("title"), 0, 0);
    view->pan(-100);
    EXPECT_EQ(strip(), (std::vector<std::pair<QString, double>>{{"title", -100}, {"photo", W - 100}}));
    // The left edge is 100 of 1024 pixels into a page of 10 s, about 0.98 s.
    EXPECT_NEAR(view->panTime(), 100 / W * 10, 1e-9);
    // Split in two because one call moves at most 768 pixels. With the first 100, the strip has
    // gone 1100 to the left: the photo's page, which began at 1024, is at -76.
    view->pan(-700);
    view->pan(-300);
    // The title page has gone whole past the left edge; the hidden section gets no page.
    EXPECT_EQ(strip(), (std::vector<std::pair<QString, double>>{{"photo", -76}, {"film", W - 76}}));
    // The page stands for 10 to 35 s, so 76 pixels of it are 76 / 1024 * 25, about 1.86 s.
    EXPECT_NEAR(view->panTime(), 10 + 76 / W * 25, 1e-9) << "the photo's page spans the hidden section too";
    // The film's page would now begin at 1448, beyond the right edge, so it leaves the strip as
    // the title's comes back.
    view->pan(500);
    EXPECT_EQ(strip(), (std::vector<std::pair<QString, double>>{{"title", -600}, {"photo", 424}}));
}

// The frame that shows a page does not build it: the page that a gap at either end would
// take is there already, hidden, and the gap takes that one.
TEST_F(PanUITest, ThePageThatComesInNextIsMadeAheadAndTheGapTakesIt) {
    view->show(section("photo"), 0, 0);
    std::vector<PanAsset*> ahead = hiddenPages();
    std::vector<QString> sections;
    for (const PanAsset* page : ahead)
        sections.push_back(page->section()->id);
    // Sorted by name, as the order in which the two neighbours are made doesn't matter here.
    std::sort(sections.begin(), sections.end());
    EXPECT_EQ(sections, (std::vector<QString>{"film", "title"}));
    view->pan(-100);
    const auto film = std::find_if(ahead.begin(), ahead.end(),
                                   [](const PanAsset* page) { return page->section()->id == "film"; });
    // Stops the test before the iterator is dereferenced below.
    ASSERT_NE(film, ahead.end());
    EXPECT_EQ(strip(), (std::vector<std::pair<QString, double>>{{"photo", -100}, {"film", W - 100}}));
    EXPECT_TRUE(std::find(view->pages().begin(), view->pages().end(), *film) != view->pages().end());
    EXPECT_TRUE((*film)->isVisible());
    // The iterator film points into this vector, so the checks through it must come before the
    // vector is filled anew.
    ahead = hiddenPages();
    ASSERT_EQ(ahead.size(), 2u) << "the title's page is kept, the text's made in turn";
    view->hide();
    EXPECT_TRUE(hiddenPages().empty());
}

// A page of text that leaves the screen is the one that comes back if the strip turns back.
TEST_F(PanUITest, APageThatLeavesTheScreenIsKeptForTheWayBack) {
    view->show(section("title"), 0, 0);
    // The address is kept to show later that the same page comes back, not a new one for the same
    // section.
    const PanAsset* title = view->pages().front();
    view->pan(-700);
    view->pan(-400);
    ASSERT_EQ(strip().front().first, "photo");
    const std::vector<PanAsset*> ahead = hiddenPages();
    EXPECT_TRUE(std::find(ahead.begin(), ahead.end(), title) != ahead.end());
    // The title's page had gone to -1100, so 500 to the right brings it to -600 with its last 424
    // pixels on the stage.
    view->pan(500);
    EXPECT_EQ(strip().front(), (std::pair<QString, double>{"title", -600}));
    EXPECT_TRUE(std::find(view->pages().begin(), view->pages().end(), title) != view->pages().end());
}

// The page the view opens on, for a section whose page does not follow the moment it
// opens at, is made while the section plays.
TEST_F(PanUITest, TheOpeningPageIsMadeWhileTheSectionPlays) {
    view->prepareOpeningOn(section("text"));
    EXPECT_TRUE(hiddenPages().empty()) << "not in the frame the section shows in";
    // Moves the manual clock just past the delay, after which the page must be there.
    test.advance(PanUI::OPENING_PAGE_DELAY + 0.1);
    const std::vector<PanAsset*> ahead = hiddenPages();
    ASSERT_EQ(ahead.size(), 1u);
    EXPECT_EQ(ahead.front()->section()->id, "text");
    view->show(section("text"), 0, 0);
    ASSERT_EQ(view->pages().size(), 1u);
    // The same pointer means that show took the page made ahead and did not build a second one.
    EXPECT_EQ(view->pages().front(), ahead.front());
}

TEST_F(PanUITest, OneCallMovesAtMostThreeQuartersOfTheScreen) {
    for (const double step : {-5000.0, 5000.0}) {
        view->show(section("photo"), 0, 0);
        view->pan(step);
        // Looked up by section, because the move also brings in a neighbour and either page could
        // be first in the list.
        const auto photo = std::find_if(view->pages().begin(), view->pages().end(),
                                        [](const PanAsset* page) { return page->section()->id == "photo"; });
        ASSERT_NE(photo, view->pages().end());
        EXPECT_EQ((*photo)->x(), step < 0 ? -0.75 * W : 0.75 * W) << step;
    }
}

TEST_F(PanUITest, TheStripStopsAtBothEndsOfTheProgramme) {
    view->show(section("title"), 0, 0);
    view->pan(50);
    EXPECT_EQ(strip(), (std::vector<std::pair<QString, double>>{{"title", 0}})) << "nothing lies before";
    // The target lies past the programme's 130 s, and one call goes a limited way, so the call is
    // repeated until the strip must have come to rest.
    for (int frame = 0; frame < 200; ++frame)
        view->panToGlobalTime(1000);
    ASSERT_FALSE(strip().empty());
    EXPECT_EQ(strip().back(), (std::pair<QString, double>{"closing", 0}))
        << "the last page stops at the left edge";
    // With its last page at the left edge the strip stands at 120 s, where the closing begins; the
    // remaining 10 s pass without the page moving.
    EXPECT_DOUBLE_EQ(view->panTime(), 130) << "while the time runs on to the programme's end";
}

TEST_F(PanUITest, PanningByTimeConvergesOnIt) {
    view->show(section("title"), 0, 0);
    // Sixty calls leave time for the steps to close in on the target. At 80 s the left edge is 15
    // s into the text, which runs from 65 to 105 s.
    for (int frame = 0; frame < 60; ++frame)
        view->panToGlobalTime(80);
    EXPECT_NEAR(view->panTime(), 80, 1e-6);
    EXPECT_EQ(view->pageAt(0)->section()->id, "text");
}

TEST_F(PanUITest, AClickGoesToTheSectionOfThePageUnderThePointer) {
    SignalSpy spy(actions);
    view->show(section("title"), 0, 0);
    // The title's page now ends at x = 424, so x = 100 lies on it and x = 600 on the photo's.
    view->pan(-600);
    for (const auto& [x, expected] :
         std::vector<std::pair<double, QString>>{{100, "title"}, {600, "photo"}}) {
        // Cleared for each click, so that the count of one below is this click's own.
        spy.clear();
        // The click takes no position: the view works from the pointer's last place on the stage,
        // so the move must come first.
        test.stage.notifyPointerMove({x, H / 2});
        ASSERT_TRUE(view->canClickUnderMouse());
        EXPECT_FALSE(view->click()) << "a text page has nothing to do after the view closes";
        ASSERT_EQ(spy.count(), 1u);
        const auto& action = std::get<0>(spy.last());
        EXPECT_EQ(action->type, ActionSgnlVO::NAVIGATE_TO_SECTION.name());
        EXPECT_EQ(action->dataAs<std::shared_ptr<DocumentSectionVO>>()->id, expected);
    }
}
} // namespace
