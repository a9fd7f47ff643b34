/*
 * Checks the progress bar with its mini-timeline, cursor and chapter buttons at a fixed place on a
 * test stage. Times become positions by their share of the total duration; a drag runs the other
 * way, with the bar asking the screen for a time as frames pass and moving once a position is
 * given back. Chapter buttons carry a section id that is passed to the screen. A last group reads
 * the shipped drawings and content files directly, to check that the ids in them agree.
 */
#include "ui/ProgressBarUI.h"
#include "ChromeFixture.h"
#include "LogCapture.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/assets/AnimatedAssetPart.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/Shape.h"
#include "ui/FooterAsset.h"
#include "ui/MiniTimelineButtons.h"

#include <QRegularExpression>
#include <cmath>
#include <pugixml.hpp>

namespace {
constexpr double BAR_WIDTH = 600;
constexpr double BAR_HEIGHT = 54;
const QPointF BAR_AT(100, 700);

// Not a test class itself, so that a parameterised test can build one in its body from the device
// it is given.
struct ProgressBarFixture : ChromeFixture {
    explicit ProgressBarFixture(bool mobile = false, double ratio = 1, const QString& language = "en")
        : ChromeFixture(1024, 768, mobile, ratio, language) {}

    // Sets bar for the helpers below, which need the mini-timeline loaded. Call it after the
    // assets, the device and the display state have been set up.
    ProgressBarUI* build(double height = BAR_HEIGHT) {
        bar = add(new ProgressBarUI(BAR_WIDTH, height, screen), BAR_AT);
        ts.settleLoads();
        return bar;
    }
    double cursorCentre() const { return bar->cursorRect().center().x(); }
    // A point of the bar, in its own coordinates, on the stage.
    QPointF at(double x, double y = BAR_HEIGHT / 2) const { return BAR_AT + QPointF(x, y); }
    // The dot of a chapter button of the shipped mini-timeline, on the stage: in the
    // middle of the area that takes the pointer for it, at 24 of the drawing's 32; or the
    // middle of a button of a test's own asset.
    QPointF chapter(const QString& id) const {
        AnimatedAsset* asset = bar->miniTimeline()->loader()->animatedAsset();
        auto* button = static_cast<AnimatedAssetPart*>(asset->elementById(id));
        if (!id.startsWith("chapter-"))
            return button->sceneBoundingRect().center();
        // The y of 24 is in the drawing's own units; mapToScene applies the 600 / 640 fit, which
        // brings it to 22.5 on the stage.
        return button->mapToScene(QPointF(button->shape().boundingRect().center().x(), 24));
    }
    // The pointer comes over a chapter and clicks at once, as a viewer pointing and clicking does.
    void clickChapter(const QString& id) { pointer.click(chapter(id)); }

    ProgressBarUI* bar = nullptr;
};

struct ProgressBarUITest : ::testing::Test, ProgressBarFixture {};

TEST_F(ProgressBarUITest, TheCursorIsCentredOnTheTimeOverTheWholeWidth) {
    build();
    bar->setTotalDuration(1800);
    struct Case {
        double time, centre;
    };
    // The centre is time / total x 600: 450 / 1800 x 600 = 150. At 0 and 1800 it lies on the bar's
    // edges, so half of the cursor hangs over.
    for (const Case& c : {Case{900, 300}, Case{0, 0}, Case{1800, 600}, Case{450, 150}, Case{1, 1.0 / 3}}) {
        bar->setCurrentProgress(c.time);
        EXPECT_NEAR(cursorCentre(), c.centre, 1e-9) << c.time;
    }
    bar->setPanPosition(1350);
    EXPECT_NEAR(cursorCentre(), 450, 1e-9);
    EXPECT_DOUBLE_EQ(bar->cursorTime(), 1350);
}

TEST_F(ProgressBarUITest, WithoutATotalTheCursorStaysWhereItIs) {
    build();
    bar->setTotalDuration(1800);
    bar->setCurrentProgress(900);
    // Neither 0 nor NaN gives a usable share of the width, so both setters must leave the centre
    // at the 300 reached with the last good total.
    for (double total : {0.0, std::nan("")}) {
        bar->setTotalDuration(total);
        bar->setCurrentProgress(100);
        bar->setPanPosition(200);
        EXPECT_NEAR(cursorCentre(), 300, 1e-9) << total;
    }
}

// Desktop or mobile, ratio, full screen, then the mini-timeline's and the cursor's y and
// the cursor's size in the bar.
struct FrameCase {
    bool mobile;
    double ratio;
    bool fullScreen;
    double miniTimelineY, cursorY, cursorHeight;
};

struct CursorFrameTest : ::testing::TestWithParam<FrameCase> {};

TEST_P(CursorFrameTest, TheCursorFramesTheMiniTimelineAtItsHeight) {
    const FrameCase c = GetParam();
    ProgressBarFixture f(c.mobile, c.ratio);
    if (c.fullScreen)
        f.ts.stage.setDisplayState(Stage::DisplayState::FullScreenInteractive);
    // The bar's height grows with the ratio, from 54 to 108 at ratio 2, while the width stays 600,
    // so the mini-timeline keeps its height of 30.
    ProgressBarUI* bar = f.build(BAR_HEIGHT * c.ratio);
    EXPECT_DOUBLE_EQ(bar->miniTimeline()->contentHeight(), 30) << "640 x 32 fitted to 600 wide";
    EXPECT_DOUBLE_EQ(bar->miniTimeline()->y(), c.miniTimelineY);
    const QRectF cursor = bar->cursorRect();
    EXPECT_DOUBLE_EQ(cursor.y(), c.cursorY);
    EXPECT_DOUBLE_EQ(cursor.height(), c.cursorHeight);
    EXPECT_DOUBLE_EQ(cursor.width(), c.cursorHeight * 16 / 9);
    EXPECT_EQ(bar->miniTimeline()->loader()->isAnimatedAsset(), !c.mobile);
}

// The cursor is 30 + 4 x ratio high: 34, or 38 at ratio 2. Outside full screen it ends on the
// bar's bottom, as 20 + 34 = 54 and 70 + 38 = 108; full screen lifts the cursor and the
// mini-timeline by 4.
INSTANTIATE_TEST_SUITE_P(Devices, CursorFrameTest,
                         ::testing::Values(FrameCase{false, 1, false, 16, 20, 34},
                                           FrameCase{false, 1, true, 12, 16, 34},
                                           FrameCase{true, 1, false, 28, 20, 34},
                                           FrameCase{true, 2, false, 86, 70, 38}));

TEST_F(ProgressBarUITest, ADraggedCursorMovesOnlyTowardsThePointerByATenthOfItsWidthAtMost) {
    build();
    bar->setTotalDuration(1800);
    bar->setCurrentProgress(900);
    // The bar asks for a time and the screen answers through setPanPosition; without this answer
    // the cursor would stay at 300 and the loop would measure nothing.
    screen.onPanToGlobalTime = [this](double time) {
        bar->setPanPosition(time);
    };
    const double width = bar->cursorRect().width();
    pointer.press(at(cursorCentre()));
    ASSERT_TRUE(bar->draggingCursor());
    pointer.moveTo(at(590));
    double previous = cursorCentre();
    // A tenth of the width is 34 x 16 / 9 / 10, about 6.04, so 30 frames carry the centre from 300
    // to about 481.3. That is still short of 590, so no step has a reason to be shorter than the
    // limit.
    for (int frame = 0; frame < 30; ++frame) {
        bar->enterFrame();
        const double moved = cursorCentre() - previous;
        EXPECT_GE(moved, 0) << "never back, frame " << frame;
        EXPECT_LE(moved, 0.1 * width + 1e-9) << "frame " << frame;
        previous = cursorCentre();
    }
    EXPECT_NEAR(cursorCentre(), 300 + 30 * 0.1 * width, 1e-6) << "each step as far as it may go";
    EXPECT_EQ(screen.calls.filter("startPanning"), QStringList({"startPanning 0"}))
        << "the drag opened the pan view";

    pointer.moveTo(at(10)); // back to the left: the cursor turns round with the pointer
    bar->enterFrame();
    EXPECT_LT(cursorCentre(), previous);
    EXPECT_GE(cursorCentre(), previous - 0.1 * width - 1e-9);

    pointer.release({900, 100}); // anywhere on the stage
    EXPECT_FALSE(bar->draggingCursor());
    // The count is taken after the release: neither a move nor a frame may ask for a pan once the
    // drag has ended.
    const std::size_t pans = screen.panTimes.size();
    pointer.moveTo(at(590));
    bar->enterFrame();
    EXPECT_EQ(screen.panTimes.size(), pans);
}

TEST_F(ProgressBarUITest, APointerNearTheCursorsCentreDoesNotPanAndAPressAwayFromItDoesNotSeek) {
    build();
    bar->setTotalDuration(1800);
    bar->setCurrentProgress(900);
    const double width = bar->cursorRect().width();
    // The press is about 5.5 from the centre, half a unit inside the dead zone of 6.04, so the
    // frame asks for nothing.
    pointer.press(at(300 + 0.1 * width - 0.5));
    bar->enterFrame();
    EXPECT_TRUE(screen.panTimes.empty()) << "within a tenth of the width of the centre";
    pointer.release(at(300));

    // The cursor reaches from about 269.8 to 330.2, so 450 is on the bar but off the cursor.
    pointer.press(at(450));
    EXPECT_FALSE(bar->draggingCursor());
    pointer.moveTo(at(500));
    bar->enterFrame();
    pointer.release(at(500));
    EXPECT_TRUE(screen.panTimes.empty());
    EXPECT_NEAR(cursorCentre(), 300, 1e-9);
}

TEST_F(ProgressBarUITest, ThePointerOverOrPressingTheBarAsksForTheDragTutorial) {
    build();
    pointer.moveTo({500, 100});
    EXPECT_EQ(screen.progressBarTutorials, 0);
    pointer.moveTo(at(450, 40));
    EXPECT_EQ(screen.progressBarTutorials, 1) << "rolled over";
    pointer.press(at(450, 40));
    pointer.release(at(450, 40));
    EXPECT_EQ(screen.progressBarTutorials, 2) << "pressed";
    // The pointer was already over the bar, so going to the button is no new roll-over and the
    // press alone adds one.
    pointer.press(chapter("chapter-8"));
    pointer.release({500, 100});
    EXPECT_EQ(screen.progressBarTutorials, 3) << "a press on a chapter button is a press on the bar";
}

TEST_F(ProgressBarUITest, ThePressThatStartsADragMayLandOnAChapterButton) {
    build();
    bar->setTotalDuration(1800);
    const QPointF button = chapter("chapter-8");
    // Turns the button's place back into a time, the reverse of the cursor's mapping, so that the
    // cursor's centre comes to lie over the button.
    bar->setCurrentProgress((button.x() - BAR_AT.x()) / BAR_WIDTH * 1800);
    pointer.press(button);
    EXPECT_TRUE(bar->draggingCursor());
    pointer.release({900, 100});
    EXPECT_FALSE(bar->draggingCursor());
}

TEST_F(ProgressBarUITest, AChapterButtonTakesTheViewerToItsSectionAsSoonAsThePointerIsOnIt) {
    screen.sectionIds = {"8-3", "1-1"};
    build();
    ASSERT_NE(bar->chapterButtons(), nullptr);
    EXPECT_EQ(bar->chapterButtons()->count(), 22u);
    clickChapter("chapter-8");
    EXPECT_EQ(screen.calls.join(", "), "seekToSectionWithId 8-3") << "pointed at and clicked at once";
    pointer.moveTo({500, 100});
    clickChapter("chapter-8");
    EXPECT_EQ(screen.calls.size(), 2) << "and again after the pointer left it";
}

TEST_F(ProgressBarUITest, EveryChapterMarkOfTheShippedTimelineOpensItsOwnChapterNotANeighbour) {
    build();
    pugi::xml_document svg;
    ASSERT_TRUE(svg.load_file(QEL_SOURCE_DIR "/assets/anim/mini-timeline_en.svg"));
    const auto buttons = svg.select_nodes("//g[@data-section-id]");
    ASSERT_EQ(buttons.size(), 22u);
    for (const pugi::xpath_node& button : buttons) {
        const QString id = button.node().attribute("id").value();
        screen.calls.clear();
        clickChapter(id);
        EXPECT_EQ(screen.calls.join(", "),
                  "seekToSectionWithId " + QString(button.node().attribute("data-section-id").value()))
            << id.toStdString();
        // Leaving the bar and letting a second pass gives the next button a fresh roll-over, with
        // nothing left running from the last one.
        pointer.moveTo({500, 100});
        ts.advance(1);
    }
}

TEST_F(ProgressBarUITest, AChapterOfASectionTheProgrammeLacksDoesNothingAndTheLogSaysWhich) {
    build();
    LogCapture log;
    clickChapter("chapter-13");
    EXPECT_EQ(screen.calls.join(", "), "seekToSectionWithId 11");
    EXPECT_TRUE(log.contains("mini-timeline: the button \"chapter-13\" names the section \"11\", which the "
                             "programme does not have: it does nothing"))
        << log.lines().join("\n").toStdString();
}

TEST_F(ProgressBarUITest, AButtonWithoutSectionIdAskesNothingAndIsLogged) {
    // Button a has no section id and b an empty one: both count as naming none, and the screen is
    // not asked. The assets must be replaced before build() loads them.
    installOwnAssets({{"assets/anim/mini-timeline_en.svg",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 32">
                            <rect id="a" data-notify="timeline_navigation" x="100" y="0" width="20" height="32"/>
                            <rect id="b" data-notify="timeline_navigation" data-section-id="" x="300" y="0" width="20" height="32"/>
                          </svg>)"}});
    build();
    LogCapture log;
    clickChapter("a");
    clickChapter("b");
    EXPECT_TRUE(screen.calls.isEmpty());
    EXPECT_TRUE(log.containsInOrder({"mini-timeline: the button \"a\" names no section: it does nothing",
                                     "mini-timeline: the button \"b\" names no section: it does nothing"}))
        << log.lines().join("\n").toStdString();
}

TEST_F(ProgressBarUITest, AMiniTimelineThatCannotBeLoadedLeavesABarWithACursorAndNoButtons) {
    installOwnAssets({});
    LogCapture log;
    build();
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const QString& line) {
        return line.startsWith("Error: mini-timeline_en");
    })) << log.lines().join("\n").toStdString();
    EXPECT_EQ(bar->chapterButtons(), nullptr);
    // With no picture to frame, the cursor's height is just the 4 added around it. Time still
    // moves it: 50 of 100 gives 300.
    EXPECT_DOUBLE_EQ(bar->cursorRect().height(), 4);
    bar->setTotalDuration(100);
    bar->setCurrentProgress(50);
    EXPECT_NEAR(cursorCentre(), 300, 1e-9);
}

// The values of one attribute of the elements an XPath finds in an XML file.
QStringList attributeValues(const QString& file, const char* xpath, const char* attribute) {
    pugi::xml_document document;
    // EXPECT and not ASSERT, as a fatal assertion needs a function that returns void. A file that
    // fails to load yields an empty list; a found element without the attribute adds an empty
    // string.
    EXPECT_TRUE(document.load_file(file.toLocal8Bit().constData())) << file.toStdString();
    QStringList values;
    for (const pugi::xpath_node& found : document.select_nodes(xpath))
        values << found.node().attribute(attribute).value();
    return values;
}

struct ShippedMiniTimelineTest : ::testing::TestWithParam<const char*> {};

TEST_P(ShippedMiniTimelineTest, EveryChapterButtonNamesASectionOfTheContentFile) {
    const QString language = GetParam();
    const QStringList sections =
        attributeValues(QEL_SOURCE_DIR "/data/" + language + "/content.xml", "//section", "id");
    const QStringList chapters =
        attributeValues(QEL_SOURCE_DIR "/assets/anim/mini-timeline_" + language + ".svg",
                        "//*[@data-notify='timeline_navigation']", "data-section-id");
    // The whole list is compared with its order, so a swapped pair of buttons fails as well as a
    // missing one, and both languages must give the same ids.
    EXPECT_EQ(chapters.join(" "),
              "1-1 3 4-1 4-2 6-2 7 8-1 8-3 8-4 8-5 10-2 10-3 11 12-1 12-4 14-2 15 16-1 17 19-2 "
              "19-3 20");
    for (const QString& id : chapters)
        EXPECT_TRUE(sections.contains(id)) << id.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedMiniTimelineTest, ::testing::Values("en", "fr"));
} // namespace
