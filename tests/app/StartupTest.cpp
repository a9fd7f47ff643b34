/*
 * Follows the application from start() to the splash: the context made once the stage has a size,
 * the options read, the language chosen and the first network probe sent. Much of the evidence is
 * the order and number of log lines, so the LogCapture is created before the steps it has to hear.
 * Other results are read from static state such as Options, AppModel and ResourceManager, or from
 * the "QEL_SO" record. Whatever is to influence start-up, such as the platform, the run's language
 * or the probe's address, is set before start().
 */
#include "AppFixture.h"
#include "EventPump.h"
#include "LocalHttpServer.h"
#include "analytics_data/AnalyticsClient.h"
#include "app/NetworkMonitor.h"
#include "app/SplashView.h"
#include "common/NetworkStateVO.h"
#include "core/DirectChangeDataSgnl.h"
#include "engine/io/SharedObject.h"

struct EmptyStageStartup : AppFixture {
    // Emptied before start(), so that making the context has to wait for a later resize.
    EmptyStageStartup() { ts.stage.setSize(0, 0); }
};

// A stage of 0 by 500 still counts as empty. The size of 800 by 600 makes the context, and the
// next resize must keep that same object.
TEST_F(EmptyStageStartup, ContextWaitsForAStageWithBothSidesAndIsMadeOnce) {
    start();
    EXPECT_EQ(root->context(), nullptr);
    ts.stage.setSize(0, 500);
    EXPECT_EQ(root->context(), nullptr);
    ts.stage.setSize(800, 600);
    MainContext* context = root->context();
    ASSERT_NE(context, nullptr);
    ts.stage.setSize(1024, 768);
    EXPECT_EQ(root->context(), context);
}

TEST_F(AppFixture, StartupWritesItsLinesInOrderAndRequestsTheSplash) {
    LogCapture log;
    start();
    const QString stars(45, '*');
    EXPECT_TRUE(log.containsInOrder({"MAIN CONTEXT READY", "options data/qel-options.xml", "language: fr",
                                     stars, "sectionName : splash", stars, "sectionVO.sectionName : splash",
                                     "++++> get DATAsplash"}))
        << log.lines().join("\n").toStdString();
    // No clock time is advanced here, so the splash may still be fading in as the next view;
    // either place will do.
    EXPECT_TRUE(currentView<SplashView>() || dynamic_cast<SplashView*>(container()->nextiView));
    EXPECT_EQ(injector().get<AppModel>()->refWidth(), 640);
    // The stage is 1024 wide against the reference width of 640, a ratio of 1.6.
    EXPECT_DOUBLE_EQ(injector().get<AppModel>()->screenRatio(), 1024.0 / 640);
}

// The client's id and the stored one must be the same 16 characters, so the id in use is the one
// kept in the record.
TEST_F(AppFixture, StartupStartsTheAnalyticsClientWhoseVisitorIdStaysInTheRecord) {
    start();
    ASSERT_NE(AnalyticsUtils::client(), nullptr);
    const QString visitor = AnalyticsUtils::client()->visitorId();
    EXPECT_EQ(visitor.size(), 16);
    EXPECT_EQ(SharedObject::getLocal("QEL_SO")->value("visitorId").toString(), visitor);
}

// The counts compare whole lines, so a second read of the file or a second callback would give 2.
TEST_F(AppFixture, TheOptionsFileIsReadOnceForBothLoadsAndCallsBackOnce) {
    LogCapture log;
    start();
    ts.settleLoads();
    EXPECT_EQ(log.lines().count("---> OPTIONS LOADED"), 1);
    EXPECT_EQ(log.lines().count("options data/qel-options.xml"), 1);
    EXPECT_TRUE(ResourceManager::assetsLoaded());
    EXPECT_DOUBLE_EQ(Options::pauseWhenSwitchingDuration, 2);
}

// Pins the length of the fade to within 0.01 s. The splash tests rely on it when they advance by
// half a second before pressing anything.
TEST_F(AppFixture, SplashBecomesCurrentAfterItsHalfSecondFade) {
    start();
    ts.advance(0.49);
    EXPECT_EQ(currentView<SplashView>(), nullptr);
    ts.advance(0.01);
    ASSERT_NE(currentView<SplashView>(), nullptr);
    EXPECT_TRUE(currentView<SplashView>()->isActive());
}

// With the media in a local folder, a report of no network must not lower the connected flag.
TEST_F(AppFixture, LocalMediaFolderSwitchesStreamingOffAndKeepsTheFlagConnected) {
    start("local-media");
    EXPECT_FALSE(Options::useRTMP);
    EXPECT_TRUE(Options::useLocalMedia);
    NetworkMonitor::networkStatusSgnl().dispatch(false);
    EXPECT_TRUE(AppModel::connected());
}

// The two values differ on purpose: LanguageMod keeps the system's language, while ResourceManager
// holds the edition that is loaded and logged.
TEST_F(AppFixture, DesktopLocalisesToFrenchWhateverTheSystemLanguage) {
    LogCapture log;
    start("install", "en");
    EXPECT_EQ(LanguageMod::getLanguage(), "en");
    EXPECT_EQ(ResourceManager::language, "fr");
    EXPECT_TRUE(log.contains("language: fr")) << "the log names the edition shown";
}

TEST_F(AppFixture, MobileIgnoresAnEarlierRunsLanguageAndFollowsTheSystem) {
    DeviceUtils::setMobileOverride(true);
    // A leftover value that must lose. For a French system the record has to end up as 1.
    SharedObject::getLocal("QEL_SO")->setValue("language", 0);
    start("install", "fr");
    EXPECT_EQ(ResourceManager::language, "fr");
    EXPECT_EQ(SharedObject::getLocal("QEL_SO")->value("language").toInt(), 1);
}

// A language asked for on the command line, on desktop or mobile, with the system's.
struct RunLanguageCase {
    bool mobile;
    // Handed to start() as the system's language.
    QString system;
    // Goes into AppModel::runLanguage, the choice that wins for this run.
    QString run;
    // What the record holds afterwards: the system's choice, as without the option.
    int recorded;
};

struct RunLanguage : AppFixture, ::testing::WithParamInterface<RunLanguageCase> {};

// Both language values must follow the run's choice, and the content must be loaded from that
// language's folder. The record alone still follows the system, so the option leaves no trace for
// a later run.
TEST_P(RunLanguage, WinsForThisRunAndLocalisesWhileTheRecordKeepsTheUsualChoice) {
    const RunLanguageCase& c = GetParam();
    DeviceUtils::setMobileOverride(c.mobile);
    AppModel::runLanguage = c.run;
    LogCapture log;
    start("install", c.system);
    EXPECT_EQ(LanguageMod::getLanguage(), c.run);
    EXPECT_EQ(ResourceManager::language, c.run);
    EXPECT_TRUE(log.containsInOrder({"language: " + c.run, "doc model :: data/" + c.run + "/content.xml"}))
        << log.lines().join("\n").toStdString();
    EXPECT_EQ(SharedObject::getLocal("QEL_SO")->value("language").toInt(), c.recorded);
}

// A French system is recorded as 1 and an English one as 0. German, which has no edition, is
// recorded as 0 too.
INSTANTIATE_TEST_SUITE_P(Cases, RunLanguage,
                         ::testing::Values(RunLanguageCase{false, "de", "en", 0},
                                           RunLanguageCase{false, "fr", "en", 1},
                                           RunLanguageCase{false, "en", "fr", 0},
                                           RunLanguageCase{true, "fr", "en", 1},
                                           RunLanguageCase{true, "en", "fr", 0}),
                         [](const auto& info) {
                             const RunLanguageCase& c = info.param;
                             // Gives names such as desktop_system_de_run_en, made of characters
                             // that GoogleTest accepts and different for each case.
                             return QString("%1_system_%2_run_%3")
                                 .arg(c.mobile ? "mobile" : "desktop", c.system, c.run)
                                 .toStdString();
                         });

// Asked without start(), so the list must not depend on a context or on loaded options.
TEST_F(AppFixture, TheCommandLineOffersTheLanguagesOfTheEditions) {
    EXPECT_EQ(AppModel::languageCodes(), (QStringList{"en", "fr"}));
}

TEST_F(AppFixture, MobileStartsDisconnectedAndPublishesEachProbeResult) {
    DeviceUtils::setMobileOverride(true);
    start();
    EXPECT_FALSE(AppModel::connected());
    // The signal comes from the injector, so the spy is made after start() and hears just the two
    // reports dispatched below.
    SignalSpy<std::any> direct(*injector().get<DirectChangeDataSgnl>());
    LogCapture log;
    NetworkMonitor::networkStatusSgnl().dispatch(false);
    NetworkMonitor::networkStatusSgnl().dispatch(true);
    std::vector<bool> published;
    // The signal carries records of several kinds. The pointer form of any_cast gives null for
    // another type where the reference form would throw, and the dynamic cast drops records that
    // are not about the network. The order of the rest is kept.
    for (const auto& [value] : direct.calls())
        if (auto* record = std::any_cast<std::shared_ptr<AbstractSgnlVO>>(&value))
            if (auto state = std::dynamic_pointer_cast<NetworkStateVO>(*record))
                published.push_back(state->available());
    EXPECT_EQ(published, (std::vector<bool>{false, true}));
    EXPECT_TRUE(AppModel::connected());
    EXPECT_TRUE(log.containsInOrder({">>>>>>>> NO NETWORK ! ", ">>>>>>>> NETWORK AVAILABLE !"}));
}

TEST_F(AppFixture, TheFirstProbeFollowsTheOptionsAndAsksTheServerTheyName) {
    LocalHttpServer known(204);
    LocalHttpServer configured(204);
    // What the monitor could ask before the options are read.
    Options::probeURL = known.url();
    // This address reaches the application through the options, whereas the one above is set
    // directly in the static field. A probe sent too early would therefore go to the other server
    // and show in its requests.
    configureProbe(configured.url());
    SignalSpy<bool> reports(NetworkMonitor::networkStatusSgnl());
    LogCapture log;
    start();
    EXPECT_FALSE(log.contains("NETWORK JUST CHANGED!")) << "no probe before the options";
    ts.settleLoads();
    ASSERT_TRUE(EventPump::until([&] { return reports.count() == 1; }));
    // Lets a surplus probe arrive before the lines and requests are counted.
    EventPump::drain();
    EXPECT_TRUE(
        log.containsInOrder({"---> OPTIONS LOADED", "NETWORK JUST CHANGED!", ">>>>>>>> NETWORK AVAILABLE !"}))
        << log.lines().join("\n").toStdString();
    EXPECT_EQ(log.lines().count("NETWORK JUST CHANGED!"), 1);
    EXPECT_EQ(configured.requests().size(), 1);
    EXPECT_TRUE(known.requests().isEmpty());
    EXPECT_TRUE(AppModel::connected());
}

// The same rule as with a dispatched report, but with a real probe sent to a port on which nothing
// listens.
TEST_F(AppFixture, WithLocalMediaAnUnreachableServerLeavesTheFlagConnected) {
    configureProbe(QString("127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
    SignalSpy<bool> reports(NetworkMonitor::networkStatusSgnl());
    start("local-media");
    ts.settleLoads();
    ASSERT_TRUE(EventPump::until([&] { return reports.count() == 1; }));
    // Proves that the probe ended and failed, so the flag below is not connected merely because no
    // answer had come yet.
    EXPECT_FALSE(std::get<0>(reports.last()));
    EXPECT_TRUE(AppModel::connected());
}
