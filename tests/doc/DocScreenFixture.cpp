/*
 * Builds the documentary screen on fake players and drives it for the tests. The constructor fixes
 * the static settings, maps the model, command and mediator, and loads the content, so that all is
 * ready when openScreen puts the view on the stage. The helpers then move between sections by key
 * or through the model, and reach the fake stream behind the current player.
 */
#include "DocScreenFixture.h"

#include "core/DirectChangeDataSgnl.h"
#include "media/StreamVideoPlayer.h"

DocScreenFixture::DocScreenFixture() {
    Options::resetToBuiltIn();
    Options::useRTMP = false;
    Options::useLocalMedia = true;
    DeviceUtils::setMobileOverride(false);
    Paths::setInstallDir(QStringLiteral(QEL_TEST_DIR "/fixtures/screen"));
    ResourceManager::setLocalisation("fr");
    model = std::make_shared<DocModel>(injector);
    injector.mapValue(model);
    commands.mapSignalClass<ActionSgnl, ActionCmd>();
    mediators.mapView<DocView, DocMediator>();
    model->initData();
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(Loader::waitForAll());
}

DocScreenFixture::~DocScreenFixture() {
    // The members are still alive here, so the view goes while its model and mediators exist.
    // Without openScreen the pointer is null and the delete does nothing.
    delete view;
    test.settleLoads();
}

void DocScreenFixture::openScreen() {
    view = new DocView;
    // Both factories are set before load() and before the view joins the stage, so its players are
    // fakes from the start.
    view->mediaPlayerFactory = [this] {
        auto stream = std::make_unique<FakeMediaPlayer>();
        // Only an observer: ownership goes to the caller with the returned pointer, so an entry is
        // valid as long as its player lives.
        streams.push_back(stream.get());
        return stream;
    };
    view->soundPlayerFactory = [this] {
        return std::make_unique<FakeSoundPlayer>(soundSeconds);
    };
    view->load();
    test.stage.root()->addChild(view);
}

void DocScreenFixture::goTo(const QString& id) {
    for (int guard = 0; guard < 10 && currentId() != id; ++guard)
        test.stage.notifyKeyDown(Qt::Key_Right);
    ASSERT_EQ(currentId(), id);
}

void DocScreenFixture::showSection(const QString& id) {
    for (const auto& chapter : model->chapters())
        for (const auto& section : chapter->sections)
            if (section->id == id)
                model->navigateToSection(section);
    ASSERT_EQ(currentId(), id);
}

FakeMediaPlayer& DocScreenFixture::currentStream() {
    // The cast is unchecked and relies on the factory in openScreen, which makes nothing but
    // FakeMediaPlayer.
    return *static_cast<FakeMediaPlayer*>(&view->videoUI()->currentPlayer()->mediaPlayer());
}

void DocScreenFixture::finishCurrentLoad(double duration) {
    currentStream().finishLoad(duration);
}

void DocScreenFixture::dispatchDown(const std::shared_ptr<AbstractSgnlVO>& value) {
    injector.getOrCreate<DirectChangeDataSgnl>()->dispatch(value);
}
