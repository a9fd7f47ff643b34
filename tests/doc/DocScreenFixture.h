#pragma once

#include "ClassWideSettingsGuard.h"
#include "LogCapture.h"
#include "TestStage.h"
#include "common/Connectivity.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "doc/ActionCmd.h"
#include "doc/ActionSgnl.h"
#include "doc/DocMediator.h"
#include "doc/DocModel.h"
#include "doc/DocView.h"
#include "engine/context/Injector.h"
#include "engine/context/MediatorMap.h"
#include "engine/context/SignalCommandMap.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "engine/media/FakeMediaPlayer.h"
#include "engine/media/FakeSoundPlayer.h"

#include <gtest/gtest.h>

// The documentary screen wired as the application wires it (its mediator, the
// action command, the model of a small documentary), on fake players over a fresh
// stage with the manual clock. Sounds last `soundSeconds`.
//
// The documentary: intro-1 and intro-2 (one film, INTRO.flv, in two parts), duo (two
// streams with waveforms, the lower one by default), words (a sound played once,
// with a transition sound at 3 s and an ending fade of 2 s), night and night-2 (one
// looping sound; night shows two photos, night-2 ends by hand and has a line of
// text), last (a film that ends by hand and shows its waveform).
class DocScreenFixture : public ::testing::Test {
protected:
    DocScreenFixture();
    ~DocScreenFixture() override;

    // Creates the screen and puts it on the stage: the first section shows.
    void openScreen();
    // Goes on with the right arrow until the section `id` shows.
    void goTo(const QString& id);
    // Jumps to the section `id`, as the pan view would.
    void showSection(const QString& id);
    // The fake behind the stream on screen; finishes its load (as the network would).
    FakeMediaPlayer& currentStream();
    void finishCurrentLoad(double duration = 20);
    FakeSoundPlayer* sectionSound() const { return fake(view->sounds().section()); }
    FakeSoundPlayer* transitionSound() const { return fake(view->sounds().transition()); }
    FakeSoundPlayer* backgroundSound() const { return fake(view->sounds().background()); }
    QString currentId() const { return view->currentSection() ? view->currentSection()->id : QString(); }
    void dispatchDown(const std::shared_ptr<AbstractSgnlVO>& value);

    static FakeSoundPlayer* fake(SoundPlayer* player) { return dynamic_cast<FakeSoundPlayer*>(player); }

    ClassWideSettingsGuard settings;
    double soundSeconds = 6;
    TestStage test{1024, 768};
    LogCapture log;
    Injector injector;
    SignalCommandMap commands{injector};
    MediatorMap mediators{injector};
    std::shared_ptr<DocModel> model;
    DocView* view = nullptr;
    std::vector<FakeMediaPlayer*> streams;
};
