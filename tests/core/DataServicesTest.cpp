/*
 * Covers the two data services of the section engine: the queue of asynchronous loads, and the
 * section requests that pick up their language texts on the way to the model. Most of the wiring
 * comes from the fixture; the load signal is mapped here because the fixture leaves it out.
 */
#include "SectionEngineFixture.h"
#include "core/LanguageMod.h"
#include "core/LoadAsynchDataCmd.h"
#include "core/LoadAsynchDataSgnl.h"

TEST_F(SectionEngineFixture, OneDirectLoadServesOnlyTheFirstQueuedRequest) {
    commands.mapSignalClass<LoadAsynchDataSgnl, LoadAsynchDataCmd>();
    asynch->resetQueue();
    auto signal = injector.get<LoadAsynchDataSgnl>();
    for (int i = 0; i < 3; ++i)
        signal->dispatch(std::make_shared<AsynchInputVO>("Sample", i));
    EXPECT_EQ(asynch->queueLength(), 3u);
    // The direct request joins the end of the queue and one item is served from the front: 0
    // leaves, so 1, 2 and 3 remain.
    signal->dispatch(std::make_shared<AsynchInputVO>("Sample", 3, true));
    EXPECT_EQ(asynch->queueLength(), 3u); // four queued, the first served
    std::vector<int> waiting;
    for (const auto& queued : asynch->queue())
        waiting.push_back(std::any_cast<int>(queued->data));
    EXPECT_EQ(waiting, (std::vector<int>{1, 2, 3}));
}

TEST_F(SectionEngineFixture, RequestsReachTheModelWithoutTextsWhileLanguagesAreNotReady) {
    LanguageMod::reset();
    LogCapture log;
    auto vo = request<PView>("splash");
    EXPECT_TRUE(log.contains("++++> get DATAsplash"));
    EXPECT_EQ(model->currentSection(), vo);
    EXPECT_FALSE(vo->viewVO->language.has_value());
}

TEST_F(SectionEngineFixture, RequestsCarryTheirSectionTextsOnceLanguagesAreReady) {
    LanguageMod::reset();
    LanguageMod::initialize(nullptr);
    // Supplying the texts is what makes the languages ready. The section then receives its own
    // title together with the global quit text.
    LanguageMod::setLanguageData(
        {{"splash", QVariantMap{{"title", "Poster"}}}, {"global", QVariantMap{{"quit", "Quit"}}}});
    auto vo = request<PView>("splash");
    ASSERT_TRUE(vo->viewVO->language.has_value());
    EXPECT_EQ(vo->viewVO->language->value("title"), "Poster");
    EXPECT_EQ(vo->viewVO->language->value("quit"), "Quit");
    // LanguageMod keeps static state, which would otherwise reach the tests that follow.
    LanguageMod::reset();
}

TEST(LoadAsynchDataService, StopsServingOnSectionChangesWhenDestroyed) {
    Injector injector;
    auto changed = injector.getOrCreate<SectionChangedSgnl>();
    {
        LoadAsynchDataService service(injector);
        service.setDB();
        // A second setDB must not subscribe again, hence the single listener below.
        service.setDB();
        EXPECT_EQ(changed->numListeners(), 1u);
    }
    EXPECT_EQ(changed->numListeners(), 0u);
    changed->dispatch();
}
