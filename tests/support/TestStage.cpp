/*
 * Points the process-wide documents and settings folders at the stage's own, and clears them once
 * pending loads have been waited for.
 */
#include "TestStage.h"

#include "engine/io/Loader.h"
#include "engine/io/Paths.h"

TestStage::TestStage(int width, int height) {
    Paths::setDocumentsDir(documents.path());
    Paths::setSettingsDir(settings.path());
    stage.setSize(width, height);
}

TestStage::~TestStage() {
    settleLoads();
    Paths::setDocumentsDir({});
    Paths::setSettingsDir({});
}

void TestStage::settleLoads() {
    Loader::waitForAll();
}
