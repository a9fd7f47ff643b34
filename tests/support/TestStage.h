#pragma once

#include "engine/display/Stage.h"
#include "engine/time/ManualFrameDriver.h"

#include <QTemporaryDir>

// A fresh, windowless stage of the given size, with a manual clock that the test
// advances, and private folders for the install files, documents and settings.
struct TestStage {
    explicit TestStage(int width = 1024, int height = 768);
    ~TestStage();

    // Lets queued load completions run (they never run inside the call that starts them).
    void settleLoads();
    // Advances the clock by exact frames.
    void advance(double seconds) { driver.advance(seconds); }

    QTemporaryDir documents;
    QTemporaryDir settings;
    ManualFrameDriver driver;
    Stage stage;
};
