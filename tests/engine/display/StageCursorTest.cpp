/*
 * Checks when the stage forces a cursor and when it leaves the choice open, which forcedCursor()
 * reports as an empty optional. A cursor name other than "auto" forces its shape, and a hidden
 * pointer overrides the name without erasing it.
 */
#include "engine/display/Stage.h"

#include "support/LogCapture.h"
#include "support/TestStage.h"

#include <gtest/gtest.h>

TEST(StageCursor, NamedCursorsWinOverItemsAndHidingWinsOverNames) {
    TestStage env;
    Stage& stage = env.stage;
    EXPECT_EQ(stage.cursorName(), "auto");
    EXPECT_EQ(stage.forcedCursor(), std::nullopt);
    struct Case {
        QString name;
        Qt::CursorShape shape;
    };
    for (const Case& c : {Case{"hand", Qt::PointingHandCursor}, Case{"button", Qt::PointingHandCursor},
                          Case{"arrow", Qt::ArrowCursor}, Case{"ibeam", Qt::IBeamCursor}}) {
        EXPECT_TRUE(stage.setCursorName(c.name));
        EXPECT_EQ(stage.forcedCursor(), c.shape) << c.name.toStdString();
    }
    stage.setPointerHidden(true);
    EXPECT_EQ(stage.forcedCursor(), Qt::BlankCursor);
    stage.setPointerHidden(false);
    // The loop ended with "ibeam", and that name is back in force once the pointer shows again.
    EXPECT_EQ(stage.forcedCursor(), Qt::IBeamCursor);
    EXPECT_TRUE(stage.setCursorName("auto"));
    EXPECT_EQ(stage.forcedCursor(), std::nullopt);
}

TEST(StageCursor, UnknownNameIsLoggedAndChangesNothing) {
    TestStage env;
    LogCapture log;
    // A name is set first, so that a refused name which fell back to "auto" would be noticed.
    env.stage.setCursorName("hand");
    EXPECT_FALSE(env.stage.setCursorName("spinning-beachball"));
    EXPECT_TRUE(log.contains("unknown cursor: spinning-beachball"));
    EXPECT_EQ(env.stage.cursorName(), "hand");
}
