/*
 * Drives the application on a test clock from start-up to the splash, and checks when a start
 * leads to the documentary. A start comes from a click on the poster, from sendStart() or from
 * AppModel::commandLineStart. It must get past pending loads, the splash's own fade and the
 * network state before the "doc" section is requested. The fixture records those requests, so a
 * refused start shows as an empty record. Network reports are dispatched by hand on
 * NetworkMonitor's signal or come from a real probe of a local server. Platform, command line and
 * probe address are set before start(), and requests are watched after it.
 */
#include "AppFixture.h"
#include "EventPump.h"
#include "LocalHttpServer.h"
#include "app/NetworkMonitor.h"
#include "app/SplashView.h"
#include "common/NetworkStateVO.h"
#include "core/ChangeSectionSgnl.h"
#include "core/DirectChangeDataSgnl.h"
#include "curtain/PhotoLoader.h"
#include "doc/DocView.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/display/ContentLoader.h"
#include "engine/display/TextLabel.h"
#include "ui/ConnectionPopUp.h"

#include <QFile>
#include <cmath>

// The splash on screen with its poster loaded and every data load ended.
struct SplashFixture : AppFixture {
    // Null while the splash is still fading in, because until then it is the container's next view
    // and not the current one.
    SplashView* splash() { return currentView<SplashView>(); }
    // `network`: a probe has found the network (the fixtures name no server, so
    // their own probes report none).
    void showSplash(bool network = true) {
        // Half a second ends the splash's fade, during which the section engine refuses requests.
        // Without it the tests that call this would have their starts ignored.
        start();
        ts.advance(0.5);
        ts.settleLoads();
        if (network)
            NetworkMonitor::networkStatusSgnl().dispatch(true);
        // A fatal assertion returns from the function it stands in, which is why this helper
        // returns void.
        ASSERT_NE(splash(), nullptr);
        ASSERT_TRUE(splash()->controlsReady());
    }
    // What the documentary requests saw of the display state when they were sent.
    std::vector<Stage::DisplayState> watchDocRequests() {
        // The state is read inside the signal's dispatch, at the moment of the request, so a test
        // can tell whether full screen came before it. Requests sent before this call are not
        // recorded.
        injector().get<ChangeSectionSgnl>()->add([this](const std::shared_ptr<SectionVO>& vo) {
            if (vo->sectionName == "doc")
                m_requests.push_back(ts.stage.displayState());
        });
        return {};
    }
    // One entry for each documentary request, in order. Its size counts the starts that were
    // taken.
    std::vector<Stage::DisplayState> m_requests;
};

// The three presses differ only in the state set before them. The single entry at the end also
// shows that the two refused presses added no requests of their own.
TEST_F(SplashFixture, StartsAreIgnoredWhileLoadsArePendingAndNotTakenWhileTheNetworkIsDown) {
    showSplash();
    watchDocRequests();
    ResourceManager::loadingAssets = 1;
    splash()->sendStart(SplashView::START_NORMAL);
    EXPECT_TRUE(m_requests.empty());

    ResourceManager::loadingAssets = 0;
    Connectivity::setConnected(false);
    splash()->sendStart(SplashView::START_NORMAL);
    EXPECT_TRUE(m_requests.empty());

    Connectivity::setConnected(true);
    splash()->sendStart(SplashView::START_NORMAL);
    EXPECT_EQ(m_requests, (std::vector<Stage::DisplayState>{Stage::DisplayState::Normal}));
}

// Checking the display state after the click could not tell which came first. The recorded entry
// can, since it was taken while the request was being sent.
TEST_F(SplashFixture, FullScreenButtonSwitchesBeforeTheDocumentaryIsRequested) {
    showSplash();
    watchDocRequests();
    ScenePointer pointer(*ts.stage.scene());
    pointer.click({250, 640}); // the poster's full-screen button
    EXPECT_EQ(m_requests, (std::vector<Stage::DisplayState>{Stage::DisplayState::FullScreenInteractive}));
}

// The first click comes 0.2 s into the half-second fade and must leave both the section and the
// display alone. After 0.4 s more the fade is over, and the same click is taken. The one entry
// shows that the first click was not played again later.
TEST_F(SplashFixture, AStartDuringTheSplashsOwnFadeInChangesNothing) {
    start();
    ts.settleLoads();
    NetworkMonitor::networkStatusSgnl().dispatch(true);
    ts.advance(0.2);
    ASSERT_TRUE(injector().get<SectionEngineModel>()->isSectionChanging()) << "the splash still fades in";
    watchDocRequests();
    ScenePointer pointer(*ts.stage.scene());
    pointer.click({250, 640}); // the poster's full-screen button
    EXPECT_TRUE(m_requests.empty());
    EXPECT_EQ(ts.stage.displayState(), Stage::DisplayState::Normal) << "no full screen without a documentary";
    ts.advance(0.4);
    pointer.click({250, 640});
    EXPECT_EQ(m_requests, (std::vector<Stage::DisplayState>{Stage::DisplayState::FullScreenInteractive}));
}

TEST_F(SplashFixture, NormalButtonStartsTheDocumentaryWithATwoSecondFade) {
    showSplash();
    ScenePointer pointer(*ts.stage.scene());
    pointer.click({750, 640});
    EXPECT_EQ(ts.stage.displayState(), Stage::DisplayState::Normal);
    // No clock time has passed since the click, so the view is made within the click itself. It
    // waits as the next view until the fade ends at 1.99 + 0.01 = 2 s.
    ASSERT_TRUE(dynamic_cast<DocView*>(container()->nextiView));
    ts.advance(1.99);
    EXPECT_FALSE(currentView<DocView>());
    ts.advance(0.01);
    EXPECT_TRUE(currentView<DocView>());
    EXPECT_TRUE(injector().get<SectionEngineModel>()->historyVec().size() == 1);
}

// The notice is driven here by a NetworkStateVO sent straight over DirectChangeDataSgnl, the kind
// of record that the monitor's reports are published as.
TEST_F(SplashFixture, ConnectionNoticeFollowsTheNetworkAndAClickHidesIt) {
    showSplash();
    Options::useRTMP = true;
    Connectivity::setConnected(false);
    // Held as a pointer to the base class because the signal carries a std::any, and any_cast
    // matches the exact type. A shared_ptr to NetworkStateVO would not be found by a receiver
    // asking for a shared_ptr to AbstractSgnlVO.
    auto notice = std::shared_ptr<AbstractSgnlVO>(std::make_shared<NetworkStateVO>(false));
    injector().get<DirectChangeDataSgnl>()->dispatch(notice);
    ts.advance(0.5);
    ConnectionPopUp* popUp = splash()->connectionNotice();
    EXPECT_DOUBLE_EQ(popUp->opacity(), 1);
    // The notice measures 495 by 286 on a 1024 by 768 stage, so its corner is at (264.5, 241). The
    // click below at (512, 384), the middle of the stage, therefore lands on it.
    EXPECT_EQ(popUp->pos(), QPointF((1024 - 495) / 2.0, (768 - 286) / 2.0));

    ScenePointer pointer(*ts.stage.scene());
    pointer.click({512, 384});
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(popUp->opacity(), 0);
}

// At 1280 by 720 the notice's corner moves to (392.5, 217). The poster scaled to the full width is
// 1280 by 960, taller than the stage, so the width decides its scale.
TEST_F(SplashFixture, ResizeLaysThePosterOutAgainAndRecentresTheNotice) {
    showSplash();
    ts.stage.setSize(1280, 720);
    EXPECT_EQ(splash()->connectionNotice()->pos(), QPointF((1280 - 495) / 2.0, (720 - 286) / 2.0));
    // A 4:3 poster covering a 16:9 stage is as wide as the stage.
    EXPECT_DOUBLE_EQ(splash()->poster()->loader()->displayWidth(), 1280);
}

// GoogleTest shows the parameters of a failing case with this.
void PrintTo(const std::pair<QString, Stage::DisplayState>& button, std::ostream* out) {
    *out << button.first.toStdString();
}

// A start button named on the command line, and the display state it asks for.
struct CommandLineStart : SplashFixture,
                          ::testing::WithParamInterface<std::pair<QString, Stage::DisplayState>> {
    // Runs after AppFixture's constructor and before the test body, so the start is in place when
    // the body calls start().
    CommandLineStart() { AppModel::commandLineStart = GetParam().first; }
};

// Takes the obstacles away one at a time. The first second outlasts the fade, so the pending loads
// are what holds the start back; after they settle, it is the network.
TEST_P(CommandLineStart, WaitsForTheLoadsAndTheNetworkThenPressesOnce) {
    start();
    watchDocRequests();
    ts.advance(1);
    EXPECT_TRUE(m_requests.empty()) << "loads pending";
    ts.settleLoads();
    NetworkMonitor::networkStatusSgnl().dispatch(false);
    ts.advance(1);
    EXPECT_TRUE(m_requests.empty()) << "no network";
    NetworkMonitor::networkStatusSgnl().dispatch(true);
    // A single step after the good report is enough for the waiting start to be pressed.
    ts.driver.step();
    EXPECT_EQ(m_requests, std::vector<Stage::DisplayState>{GetParam().second});
    EXPECT_TRUE(AppModel::commandLineStart.isEmpty()) << "spent";
    // Longer than the two-second fade to the documentary, so a second press would have had time to
    // show in the count.
    ts.advance(3);
    EXPECT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(currentView<DocView>());
}

// The button names become the test names' suffixes, so they must differ from each other and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, CommandLineStart,
                         ::testing::Values(std::pair(SplashView::START_NORMAL, Stage::DisplayState::Normal),
                                           std::pair(SplashView::START_FULLSCREEN,
                                                     Stage::DisplayState::FullScreenInteractive)),
                         [](const auto& info) { return info.param.first.toStdString(); });

// Unlike a click made during the fade, which is dropped, the command line's start is kept until
// the fade ends. At 0.49 s nothing has been asked for; by 0.51 s the request is out, and two more
// seconds complete the documentary's own fade.
TEST_F(SplashFixture, TheCommandLineStartWaitsForTheSplashToFinishComingIn) {
    AppModel::commandLineStart = SplashView::START_NORMAL;
    start();
    watchDocRequests();
    ts.settleLoads();
    NetworkMonitor::networkStatusSgnl().dispatch(true);
    ts.advance(0.49);
    EXPECT_TRUE(m_requests.empty()) << "the section engine refuses requests during the splash's fade";
    ts.advance(0.02);
    EXPECT_EQ(m_requests.size(), 1u);
    ts.advance(2);
    EXPECT_TRUE(currentView<DocView>());
}

// The counterpart of the command-line tests: with loads ended, network up and fade over, time
// alone must not start anything.
TEST_F(SplashFixture, WithoutACommandLineStartThePosterWaitsForTheViewer) {
    showSplash();
    watchDocRequests();
    ts.advance(3);
    EXPECT_TRUE(m_requests.empty());
}

struct MobileSplash : SplashFixture {
    // The platform is overridden before start(), so the application comes up as on a mobile
    // device.
    MobileSplash() { DeviceUtils::setMobileOverride(true); }
};

// The tap at (100, 100) is away from the places of the desktop buttons and outside the centred
// notice, so it reaches the poster. The refused tap and the accepted one together give a single
// request.
TEST_F(MobileSplash, ATapDoesNothingUntilAProbeReportsTheNetwork) {
    showSplash(false);
    watchDocRequests();
    NetworkMonitor::networkStatusSgnl().dispatch(false);
    ScenePointer pointer(*ts.stage.scene());
    pointer.click({100, 100});
    EXPECT_TRUE(m_requests.empty());
    NetworkMonitor::networkStatusSgnl().dispatch(true);
    pointer.click({100, 100});
    EXPECT_EQ(m_requests.size(), 1u);
}

TEST_F(MobileSplash, ATapOnTheConnectionNoticeHidesIt) {
    showSplash(false);
    watchDocRequests();
    NetworkMonitor::networkStatusSgnl().dispatch(false);
    ts.advance(0.5);
    ConnectionPopUp* popUp = splash()->connectionNotice();
    // Shows that the notice was fully visible before the tap, without which the final zero would
    // prove nothing.
    ASSERT_DOUBLE_EQ(popUp->opacity(), 1);
    ScenePointer pointer(*ts.stage.scene());
    pointer.click({512, 384});
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(popUp->opacity(), 0);
    EXPECT_TRUE(m_requests.empty()) << "the tap is a start too, refused without network";
}

// showSplash() cannot be used here because it asserts that the controls are ready, which they
// never become without content. The start is sent directly, so the refusal does not rest on the
// buttons being hidden.
TEST_F(SplashFixture, AnUnreadableContentFileIsToldInWordsAndStartsNothing) {
    start("no-content");
    ts.advance(0.5);
    ts.settleLoads();
    NetworkMonitor::networkStatusSgnl().dispatch(true);
    ts.driver.step();
    ASSERT_NE(splash(), nullptr);
    EXPECT_FALSE(splash()->controlsReady());
    TextLabel* message = splash()->message();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains("contenu"));
    watchDocRequests();
    splash()->sendStart(SplashView::START_NORMAL);
    EXPECT_TRUE(m_requests.empty());
}

// WCAG's relative luminance of a colour.
double luminanceOf(QRgb pixel) {
    // Turns one sRGB channel of 0 to 255 into linear light of 0 to 1. Channel 10 is 0.0392 and
    // takes the straight part, giving about 0.003; channel 11 is 0.0431 and takes the power curve.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

TEST_F(SplashFixture, AnUnreadableContentFileIsNamedLegiblyOverThePosterAndItsButtonsGo) {
    // A maker's copy in the documents folder, cut off.
    const QString broken = ts.documents.filePath("content_fr.xml");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The tutorials element is never closed, so the parser fails at the closing project tag on the
    // third line. That is where the expected ":3: " and "mismatch" come from.
    file.write("<project>\n<tutorials>\n</project>");
    // Flushes the text to disk before the application reads the file by its path.
    file.close();
    start("install", "fr");
    ts.advance(0.5);
    ts.settleLoads();
    NetworkMonitor::networkStatusSgnl().dispatch(true);
    ts.driver.step();
    ASSERT_NE(splash(), nullptr);
    TextLabel* message = splash()->message();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(broken + ":3: ")) << message->text().toStdString();
    EXPECT_TRUE(message->text().contains("mismatch")) << "the reader's reason";

    AnimatedAsset* poster = splash()->poster()->loader()->animatedAsset();
    ASSERT_NE(poster, nullptr);
    for (const char* notice : {"start_fullscreen", "start_normal"}) {
        // An empty list would let the loop below pass without checking a button.
        ASSERT_FALSE(poster->buttonsNotifying(notice).empty()) << notice;
        for (Sprite* button : poster->buttonsNotifying(notice))
            EXPECT_FALSE(button->isVisible()) << notice;
    }

    // The text's lightest and darkest pixels, as drawn over the poster.
    const QImage shot = ts.stage.render();
    // The rectangle is rounded outwards to whole pixels and cut to the image, because
    // QImage::pixel() must not be asked for a point outside it. One scene unit is taken as one
    // pixel of the shot.
    const QRect area = message->mapRectToScene(message->boundingRect()).toAlignedRect() & shot.rect();
    ASSERT_FALSE(area.isEmpty());
    // Both start at the opposite end of the range, so the first pixel read replaces them.
    double lightest = 0;
    double darkest = 1;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double luminance = luminanceOf(shot.pixel(x, y));
            lightest = std::max(lightest, luminance);
            darkest = std::min(darkest, luminance);
        }
    // The contrast ratio runs from 1 to 21, which is white on black: 1.05 / 0.05. With white text
    // the darkest pixel may have a luminance of about 0.183 at most.
    EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 4.5);
}

// The number of listeners is compared before and after, so the test does not depend on who else
// listens to the view. Exactly one, the mediator's, must go.
TEST_F(SplashFixture, ASplashTakenOffTheDisplayKeepsNoListenerOfItsMediator) {
    showSplash();
    watchDocRequests();
    SplashView* view = splash();
    const std::size_t listening = view->eventSgnl.numListeners();
    // parentItem() returns a plain QGraphicsItem, while removeChild() belongs to Sprite. The cast
    // relies on the splash's parent being a Sprite.
    static_cast<Sprite*>(view->parentItem())->removeChild(view);
    EXPECT_EQ(view->eventSgnl.numListeners(), listening - 1);
    view->sendStart(SplashView::START_NORMAL);
    EXPECT_TRUE(m_requests.empty());
    // Removing the view from its parent does not delete it, so the test has to.
    delete view;
}

TEST_F(SplashFixture, UntilTheConfiguredServerAnswersAStartWaits) {
    LocalHttpServer hanging(204, true);
    configureProbe(hanging.url());
    SignalSpy<bool> reports(NetworkMonitor::networkStatusSgnl());
    start();
    watchDocRequests();
    ts.advance(0.5);
    ts.settleLoads();
    // The sockets are real, so the request's arrival is awaited by pumping events, not by moving
    // the test clock.
    ASSERT_TRUE(EventPump::until([&] { return !hanging.requests().isEmpty(); }));
    ScenePointer pointer(*ts.stage.scene());
    pointer.click({750, 640}); // the poster's normal button
    // Stops 0.1 s short of the probe's time limit. The 0.6 s that follow pass it by half a second,
    // which also lets the notice fade in fully.
    ts.advance(NetworkMonitor::PROBE_TIMEOUT_MS / 1000.0 - 0.1);
    EXPECT_TRUE(m_requests.empty()) << "the probe has not answered";
    EXPECT_EQ(reports.count(), 0u);
    ts.advance(0.6);
    ASSERT_EQ(reports.count(), 1u) << "the probe gives up on the clock";
    EXPECT_FALSE(std::get<0>(reports.last()));
    EXPECT_TRUE(m_requests.empty());
    ASSERT_NE(splash(), nullptr);
    EXPECT_DOUBLE_EQ(splash()->connectionNotice()->opacity(), 1);
}

// What is asked for while the configured server is down at start, and the start that
// its return takes.
struct PendingStartCase {
    const char* name;
    // AppModel::commandLineStart; "" for none.
    QString commandLine;
    // The viewer's, in order.
    std::vector<QString> presses;
    // The display state that the one documentary request must see once the server is back.
    Stage::DisplayState taken;
};

// Without this GoogleTest would print the bytes of the struct for a failing case.
void PrintTo(const PendingStartCase& c, std::ostream* out) {
    *out << c.name;
}

struct ServerDownAtStart : SplashFixture, ::testing::WithParamInterface<PendingStartCase> {};

TEST_P(ServerDownAtStart, TheNoticeShowsAndTheServersReturnTakesTheLatestStart) {
    const PendingStartCase& c = GetParam();
    AppModel::commandLineStart = c.commandLine;
    LocalHttpServer server(204);
    // Created first and then stopped, so that the options can name an address at which nothing
    // answers yet.
    server.stop();
    configureProbe(server.url());
    SignalSpy<bool> reports(NetworkMonitor::networkStatusSgnl());
    LogCapture log;
    start();
    watchDocRequests();
    ts.advance(0.5);
    ts.settleLoads();
    ASSERT_TRUE(EventPump::until([&] { return reports.count() == 1; }));
    // The retry is timed from this report, so its moment on the test clock is kept for the
    // calculation further down.
    const double reported = ts.driver.now();
    ASSERT_NE(splash(), nullptr);
    for (const QString& press : c.presses)
        splash()->sendStart(press);
    ts.advance(0.5);
    ConnectionPopUp* notice = splash()->connectionNotice();
    EXPECT_DOUBLE_EQ(notice->opacity(), 1);
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(log.contains(">>>>>>>> NO NETWORK ! "));

    ASSERT_TRUE(server.start());
    // Moves to 0.1 s before the retry, whatever has passed since the report. With the report at
    // 1.0 s and the clock now at 1.5 s, it advances by the retry delay less 0.6 s.
    ts.advance(reported + NetworkMonitor::RETRY_PROBE_SECONDS - ts.driver.now() - 0.1);
    // Lets a request sent too early reach the server, so that the empty list below means
    // something.
    EventPump::drain();
    EXPECT_TRUE(server.requests().isEmpty()) << "the retry waits for the clock";
    ts.advance(0.1);
    ASSERT_TRUE(EventPump::until([&] { return reports.count() == 2; }));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(log.containsInOrder({">>>>>>>> NO NETWORK ! ", ">>>>>>>> NETWORK AVAILABLE !"}));
    ts.driver.step();
    EXPECT_EQ(m_requests, std::vector<Stage::DisplayState>{c.taken});
    ts.advance(0.5);
    EXPECT_DOUBLE_EQ(notice->opacity(), 0);
    // Together with the half second above this outlasts the two-second fade. The count is checked
    // last, to show that a start replaced by a later one is not taken as well.
    ts.advance(2);
    EXPECT_TRUE(currentView<DocView>());
    EXPECT_EQ(m_requests.size(), 1u);
}

// The command line counts as the earliest start and the latest one wins. Full screen followed by
// normal gives Normal, while a normal start on the command line followed by a full-screen press
// gives full screen.
INSTANTIATE_TEST_SUITE_P(Starts, ServerDownAtStart,
                         ::testing::Values(PendingStartCase{"ViewersLatestPress",
                                                            {},
                                                            {SplashView::START_FULLSCREEN,
                                                             SplashView::START_NORMAL},
                                                            Stage::DisplayState::Normal},
                                           PendingStartCase{"CommandLine",
                                                            SplashView::START_FULLSCREEN,
                                                            {},
                                                            Stage::DisplayState::FullScreenInteractive},
                                           PendingStartCase{"ViewerAfterTheCommandLine",
                                                            SplashView::START_NORMAL,
                                                            {SplashView::START_FULLSCREEN},
                                                            Stage::DisplayState::FullScreenInteractive}),
                         [](const auto& info) { return std::string(info.param.name); });
