#include "engine/input/EventScriptPlayer.h"

#include "engine/display/Shape.h"
#include "engine/display/StageWindow.h"
#include "engine/input/EventScript.h"
#include "engine/time/Scheduler.h"

#include "support/EventPump.h"
#include "support/TestStage.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// A square that takes the keyboard focus and keeps what reaches it through the scene.
class RecordingSquare : public Shape {
public:
    explicit RecordingSquare(double size) {
        paint(Qt::white, size);
        // An item without this flag cannot take the keyboard focus, and the fixture's setFocus()
        // would have no effect.
        setFlag(ItemIsFocusable);
        setHandCursor(true);
        eventSgnl.add([this](DisplayEvent& event) {
            if (event.type == DisplayEvent::CLICK)
                ++clicks;
        });
        rollOverSgnl.add([this] { ++rollOvers; });
    }

    // This overload would hide the inherited paint() of the same name; the using-declaration after
    // it keeps both visible.
    void paint(const QColor& colour, double size) {
        // Starts from an empty drawing, so that a new colour replaces the old square and does not
        // pile up on it.
        clear();
        beginFill(colour);
        drawRect(0, 0, size, size);
        endFill();
    }
    using Shape::paint;

    int clicks = 0;
    int rollOvers = 0;
    std::vector<std::pair<int, QString>> keys;
    std::vector<QPointF> presses;
    // Where the pointer went with the button held down.
    std::vector<QPointF> drags;
    std::vector<QPointF> releases;

protected:
    // The text is kept beside the key code because a script key has to supply both: enter arrives
    // as Key_Return with a carriage return.
    void keyPressEvent(QKeyEvent* event) override { keys.emplace_back(event->key(), event->text()); }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        presses.push_back(event->scenePos());
        // Passed on, as the release is, because a click is made of the two and recording must not
        // swallow it.
        Shape::mousePressEvent(event);
    }
    // A graphics scene sends mouse moves to the item that grabbed the mouse with a press; plain
    // hovering does not come through here.
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override { drags.push_back(event->scenePos()); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        releases.push_back(event->scenePos());
        Shape::mouseReleaseEvent(event);
    }
};

// A 400 x 300 window showing the square at its top-left corner.
struct EventScriptPlayerTest : ::testing::Test {
    EventScriptPlayerTest() {
        ts.stage.showWindow(400, 300);
        ts.stage.root()->addChild(square);
        // The window system activates a window in its own time, through events, so this waits for
        // it before the square takes the focus.
        EventPump::until([this] { return ts.stage.window()->isActiveWindow(); });
        square->setFocus();
    }

    // Plays `script` from the clock's time now.
    std::unique_ptr<EventScriptPlayer> play(const QString& script) {
        const EventScript read = EventScript::read(script);
        // ASSERT_EQ cannot be used in a function that returns a value; this marks the test as
        // failed and goes on.
        EXPECT_EQ(read.problem(), std::nullopt);
        auto player = std::make_unique<EventScriptPlayer>(ts.stage, read.events());
        player->start();
        // The caller must keep the player: destroying it ends the playback.
        return player;
    }

    // Runs the clock on, then lets Qt deliver what was posted.
    void runFor(double seconds) {
        ts.advance(seconds);
        EventPump::drain();
    }

    TestStage ts{400, 300};
    RecordingSquare* square = new RecordingSquare(200);
};
} // namespace

TEST_F(EventScriptPlayerTest, ClicksKeysAndMovesReachTheItemUnderThePointerAtTheirTimes) {
    auto player = play("0.5 move 50 50\n"
                       "1 click 60 70\n"
                       "1 key space\n"
                       "1 key a\n"
                       "1 key enter\n"
                       "2 click 300 250\n");
    // The clock stops just short of a script time and just past it: 0.49 and 0.51 around the move,
    // then 0.99 and 1.01 around the click and the keys.
    runFor(0.49);
    EXPECT_EQ(square->rollOvers, 0);
    runFor(0.02);
    EXPECT_EQ(square->rollOvers, 1);
    EXPECT_EQ(ts.stage.window()->viewport()->cursor().shape(), Qt::PointingHandCursor)
        << "the square's own cursor, set by the view as the pointer crossed it";
    EXPECT_EQ(ts.stage.pointer(), QPointF(50, 50));
    runFor(0.48);
    EXPECT_EQ(square->clicks, 0);
    EXPECT_TRUE(square->keys.empty());
    runFor(0.02);
    EXPECT_EQ(square->clicks, 1);
    EXPECT_EQ(square->presses, std::vector<QPointF>{QPointF(60, 70)});
    EXPECT_EQ(square->keys, (std::vector<std::pair<int, QString>>{
                                {Qt::Key_Space, " "}, {Qt::Key_A, "a"}, {Qt::Key_Return, "\r"}}));
    // Now at 2.01, past the click at (300, 250), which lies outside the 200 pixel square.
    runFor(1);
    EXPECT_EQ(square->clicks, 1) << "a click beside the square is not one on it";
    EXPECT_EQ(ts.stage.pointer(), QPointF(300, 250));
    EXPECT_EQ(ts.stage.window()->viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The view hands the scene twice a Tab that no item takes (as in the player, whose items
// take no focus); the stage hears it once.
TEST_F(EventScriptPlayerTest, EachKeyReachesTheStagesListenersOnce) {
    square->clearFocus();
    square->setFlag(QGraphicsItem::ItemIsFocusable, false);
    std::vector<int> heard;
    ts.stage.keyDownSgnl.add([&heard](int key) { heard.push_back(key); });
    auto player = play("1 key tab\n1 key space\n1 key enter\n");
    runFor(1.1);
    EXPECT_EQ(heard, (std::vector<int>{Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return}));
}

TEST_F(EventScriptPlayerTest, ADragPressesMovesAtEveryFrameAndReleasesAtItsEnd) {
    // Out of the square at the end: the square holds the pointer from its press on.
    auto player = play("1 drag 20 20 320 270 0.5\n");
    runFor(1.01);
    EXPECT_EQ(square->presses, std::vector<QPointF>{QPointF(20, 20)});
    EXPECT_TRUE(square->releases.empty());
    // Now at 1.49, while the drag, begun at 1 and lasting 0.5, ends at 1.5.
    runFor(0.48);
    EXPECT_TRUE(square->releases.empty()) << "a frame short of its end";
    runFor(0.01);
    EXPECT_EQ(square->releases, std::vector<QPointF>{QPointF(320, 270)});
    // The button was let go outside the square, so its press and release make no click.
    EXPECT_EQ(square->clicks, 0);
    // A move at each frame of the half second (and of the test's two shortened ones),
    // along the line; the view gives the scene whole pixels.
    ASSERT_GE(square->drags.size(), 30u);
    ASSERT_LE(square->drags.size(), 32u);
    for (std::size_t i = 0; i < square->drags.size(); ++i) {
        const QPointF at = square->drags[i];
        // The line falls 250 over 300 columns: at x 170 it should be at 20 + 150 * 250 / 300 =
        // 145. One pixel of slack covers the rounding.
        EXPECT_NEAR(at.y(), 20 + (at.x() - 20) * 250 / 300, 1) << i;
        if (i > 0) {
            EXPECT_GE(at.x(), square->drags[i - 1].x()) << i;
        }
    }
    EXPECT_EQ(square->drags.back(), QPointF(320, 270));
    runFor(1);
    EXPECT_EQ(square->releases.size(), 1u) << "nothing moves once the drag has ended";
}

TEST_F(EventScriptPlayerTest, AScreenshotShowsWhatTheInputBeforeItDidThenQuitComesLast) {
    QTemporaryDir folder;
    const QString file = folder.filePath("shot.png");
    // The click turns the square red, so a red screenshot shows that the click was delivered
    // before the picture was taken.
    square->eventSgnl.add([this](DisplayEvent& event) {
        if (event.type == DisplayEvent::CLICK)
            square->paint(Qt::red, 200);
    });
    auto player = play(QString("1 resize 320 240\n"
                               "1 click 10 10\n"
                               "1 screenshot %1\n"
                               "1 quit\n")
                           .arg(file));
    QImage shotAtQuit;
    // The file is loaded inside the quit handler, so the picture stays null if quit comes before
    // the file is written.
    player->quitSgnl.add([&] { shotAtQuit.load(file); });
    runFor(0.99);
    EXPECT_TRUE(shotAtQuit.isNull());
    // Shortly before time 1 the resize must not have happened either.
    EXPECT_EQ(ts.stage.stageWidth(), 400);
    runFor(0.02);
    EXPECT_EQ(ts.stage.stageWidth(), 320);
    EXPECT_EQ(ts.stage.stageHeight(), 240);
    ASSERT_FALSE(shotAtQuit.isNull()) << "quit came before the screenshot was written";
    EXPECT_EQ(shotAtQuit.size(), QSize(320, 240));
    EXPECT_EQ(QColor(shotAtQuit.pixel(100, 100)), QColor(Qt::red));
    // This point is inside the resized window but beyond the square, where the stage is still
    // black.
    EXPECT_EQ(QColor(shotAtQuit.pixel(300, 220)), QColor(Qt::black));
}

TEST_F(EventScriptPlayerTest, AScreenshotThatCannotBeWrittenIsSaidWithItsFile) {
    const QString file = "/nonexistent-folder/shot.png";
    auto player = play("0 screenshot " + file);
    std::vector<QString> failed;
    // Steps due at time 0 wait for the clock and are not played within start(), so a listener
    // added after play() is in time.
    player->screenshotFailedSgnl.add([&](const QString& which) { failed.push_back(which); });
    runFor(0.1);
    EXPECT_EQ(failed, std::vector<QString>{file});
}

TEST_F(EventScriptPlayerTest, APlayerDestroyedPlaysNothingMoreNotEvenWhatItHasQueued) {
    int quits = 0;
    auto early = play("1 click 10 10\n1 quit\n2 drag 10 10 50 50 1\n");
    early->quitSgnl.add([&] { ++quits; });
    // Stops at 0.5, before the first step is due, so this player is destroyed with its whole
    // script ahead of it.
    runFor(0.5);
    early.reset();
    // Now at 3.5, later than the end of the drag at 3.
    runFor(3);

    auto queued = play("0 click 10 10\n0 quit\n");
    queued->quitSgnl.add([&] { ++quits; });
    ts.advance(0.1); // its steps wait in the event queue
    // Destroyed between queuing and delivery: the drain that follows must find nothing left to
    // play.
    queued.reset();
    EventPump::drain();

    EXPECT_EQ(square->clicks, 0);
    EXPECT_TRUE(square->presses.empty());
    // Both players add to the same counter, so 0 speaks for the two of them.
    EXPECT_EQ(quits, 0);
}

// The scheduler looks at every task it holds at each frame and for each task it runs: a
// long script must not wait in it whole, or its replay grows with the square of its length.
TEST_F(EventScriptPlayerTest, ALongScriptKeepsOneEventInTheSchedulerAndPlaysToItsQuit) {
    constexpr int KEYS = 200000;
    QString script;
    for (int i = 0; i < KEYS; ++i)
        script += QString("%1 key a\n").arg(i * 2.0 / KEYS, 0, 'f', 6);
    script += "2.5 quit\n";
    const Scheduler& scheduler = ts.driver.scheduler();
    const std::size_t before = scheduler.pendingCount();
    auto player = play(script);
    ASSERT_EQ(scheduler.pendingCount(), before + 1) << "the whole script waits in the scheduler";
    bool quit = false;
    player->quitSgnl.add([&quit] { quit = true; });
    std::size_t mostPending = 0;
    for (int frame = 0; frame < 180 && !quit; ++frame) {
        runFor(1.0 / 60);
        mostPending = std::max(mostPending, scheduler.pendingCount());
    }
    EXPECT_EQ(mostPending, before + 1);
    EXPECT_EQ(square->keys.size(), std::size_t(KEYS));
    EXPECT_TRUE(quit);
}
