/*
 * Drives section changes through the injected signals and checks the container, the model and the
 * calls recorded by the views. A request starts a transition in which currentContainer holds the
 * view leaving and nextContainer the one coming. ts.advance moves the clock to its end, while an
 * unanimated change is over before the request returns. RecordingView's records are static, so a
 * test clears them just before the step it measures.
 */
#include "ScenePointer.h"
#include "SectionEngineFixture.h"

#include <QPointer>

TEST_F(SectionEngineFixture, FirstSectionFadesInOverTheEmptyContainer) {
    SignalSpy<> changed(*injector.get<SectionChangedSgnl>());
    request<PView>("splash", "Alpha", 0.5);
    // Kept because currentContainer points to another sprite once the fade ends; later only its
    // address is compared.
    Sprite* empty = container->currentContainer;
    ASSERT_NE(container->nextContainer, nullptr);
    EXPECT_DOUBLE_EQ(container->nextContainer->opacity(), 0);
    EXPECT_TRUE(model->isSectionChanging());

    ts.advance(0.25);
    EXPECT_NEAR(container->nextContainer->opacity(), 0.5, 1e-9); // cubic ease-in-out at half way
    EXPECT_EQ(changed.count(), 0u);

    // The second quarter second completes the 0.5 s fade, and only then is the change signalled.
    ts.advance(0.25);
    EXPECT_EQ(changed.count(), 1u);
    EXPECT_FALSE(model->isSectionChanging());
    EXPECT_FALSE(container->childItems().contains(empty));
    ASSERT_NE(currentView(), nullptr);
    EXPECT_TRUE(currentView()->isActive());
    EXPECT_EQ(container->numChildren(), 1);
    EXPECT_DOUBLE_EQ(container->currentContainer->opacity(), 1);
}

TEST_F(SectionEngineFixture, UnanimatedTransitionsEndInsideTheRequest) {
    // An empty name, CrossFade and a name the engine does not know all end within the dispatch,
    // although 0.5 s is asked for.
    for (const QString& name : {QString(""), QString("CrossFade"), QString("Unknown")}) {
        SignalSpy<> changed(*injector.get<SectionChangedSgnl>());
        // The last argument allows the same view class again; without it the second and third
        // rounds would be refused as already displayed.
        request<PView>("p", name, 0.5, true);
        EXPECT_EQ(changed.count(), 1u) << name.toStdString();
        EXPECT_FALSE(model->isSectionChanging());
        EXPECT_EQ(container->nextContainer, nullptr);
    }
}

TEST_F(SectionEngineFixture, MoveToTheRightSlidesAcrossTheStageWidth) {
    request<PView>("p");
    Sprite* outgoing = container->currentContainer;
    request<QView>("q", "MoveToTheRight", 0.5);
    // The coming view starts one whole stage width, 1024, to the left, so the two views move side
    // by side.
    EXPECT_DOUBLE_EQ(container->nextContainer->x(), -1024);
    ts.advance(0.49);
    // With 0.01 s left the outgoing view is past 1000 of its 1024 pixels. It is read before the
    // end, when its container is replaced.
    EXPECT_GT(outgoing->x(), 1000);
    ts.advance(0.01);
    EXPECT_DOUBLE_EQ(container->currentContainer->x(), 0);
    EXPECT_FALSE(model->isSectionChanging());
}

TEST_F(SectionEngineFixture, OutgoingViewIsUnactivatedAtTheStartAndDisposedAtTheEnd) {
    request<PView>("p");
    auto* p = currentView();
    // The first request has already recorded calls for p; clearing them makes index 0 the first
    // call of the change to q.
    RecordingView::calls.clear();
    request<QView>("q", "Alpha", 0.5);
    // The dynamic_cast crosses from the interface to SectionView; the static_cast after it holds
    // only because QView is a RecordingView.
    auto* q = static_cast<RecordingView*>(dynamic_cast<SectionView*>(container->nextiView));
    ASSERT_GE(RecordingView::calls.size(), 3u);
    EXPECT_EQ(RecordingView::calls[0], std::make_pair(p, QString("unactive")));
    // Index 1 is left unchecked: what matters is that p is unactivated before q loads.
    EXPECT_EQ(RecordingView::calls[2], std::make_pair(q, QString("load")));
    ts.advance(0.5);
    // The last two calls fix the order at the end: the old view is disposed before the new one
    // becomes active.
    EXPECT_EQ(RecordingView::calls[RecordingView::calls.size() - 2], std::make_pair(p, QString("dispose")));
    EXPECT_EQ(RecordingView::calls.back(), std::make_pair(q, QString("active")));
}

TEST_F(SectionEngineFixture, RefusalsAreLoggedAndStillClearTheQueue) {
    request<PView>("p");
    struct Case {
        std::function<void()> send;
        QString line;
    };
    // The cases share one engine and run in this order. The first two leave p displayed, while the
    // last leaves a fade to q running, so a case added after it would meet an engine that is
    // already changing.
    const std::vector<Case> cases = {
        {[&] { request<PView>("p again"); }, "This section is already displayed"},
        {[&] {
             injector.get<ChangeSectionSgnl>()->dispatch(std::make_shared<SectionVO>(ViewClassRef(), "none"));
         },
         "ClassRef param is null, impossible to load the section"},
        {[&] {
             // The request for q is accepted and its fade has not advanced when r arrives, so r is
             // the one refused.
             request<QView>("q", "Alpha", 0.5);
             request<RView>("r");
         },
         "Is already changing..."},
    };
    for (const auto& c : cases) {
        // One item is queued anew for each case, so a length of 0 afterwards means that this case
        // emptied the queue.
        asynch->addToQueue(std::make_shared<AsynchInputVO>("Sample", 1));
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        c.send();
        EXPECT_TRUE(log.contains(c.line)) << c.line.toStdString();
        EXPECT_EQ(asynch->queueLength(), 0u);
    }
    // The refused r has not taken the place of the view that was coming in.
    EXPECT_FALSE(dynamic_cast<RView*>(container->nextiView));
}

TEST_F(SectionEngineFixture, CanBeMultipleReplacesTheViewByANewInstance) {
    request<PView>("p");
    auto* first = currentView();
    request<PView>("p", "", 0.5, true);
    EXPECT_NE(currentView(), first);
    EXPECT_TRUE(dynamic_cast<PView*>(currentView()));
}

TEST_F(SectionEngineFixture, BackInHistoryInstallsThePreviousEntryWithASlide) {
    // The last argument makes a section historicable; with three such requests the history holds
    // p, q and r, the current section being its last entry.
    auto p = request<PView>("p", "", 0, false, true);
    auto q = request<QView>("q", "", 0, false, true);
    auto r = request<RView>("r", "", 0, false, true);
    ASSERT_EQ(model->historyVec().size(), 3u);

    // False goes back one entry, true goes back to the first.
    injector.get<BackInHistrorySgnl>()->dispatch(false);
    // Pointers are compared: the engine reuses the q record itself and changes its transition,
    // duration and flag in place, so the values passed to request above no longer hold.
    EXPECT_EQ(model->currentSection(), q);
    EXPECT_EQ(q->transitionType, "MoveToTheRight");
    EXPECT_DOUBLE_EQ(q->duration, 0.5);
    EXPECT_FALSE(q->isHistoricable);
    // r is dropped and q appears once, not a second time for having been requested again.
    EXPECT_EQ(model->historyVec(), (std::vector<std::shared_ptr<SectionVO>>{p, q}));
    // The model names q at once, but its view stays the coming one until the 0.5 s slide has
    // ended.
    EXPECT_TRUE(dynamic_cast<QView*>(container->nextiView));
    ts.advance(0.5);
    EXPECT_TRUE(dynamic_cast<QView*>(currentView()));
}

TEST_F(SectionEngineFixture, BackHomeKeepsOnlyTheFirstEntry) {
    auto p = request<PView>("p", "", 0, false, true);
    request<QView>("q", "", 0, false, true);
    request<RView>("r", "", 0, false, true);
    injector.get<BackInHistrorySgnl>()->dispatch(true);
    EXPECT_EQ(model->historyVec(), (std::vector<std::shared_ptr<SectionVO>>{p}));
    EXPECT_EQ(model->currentSection(), p);
}

TEST_F(SectionEngineFixture, BackInHistoryWithOneEntryChangesNothing) {
    auto p = request<PView>("p", "", 0, false, true);
    LogCapture log;
    // The single entry is the displayed section itself, so there is nothing before it to go back
    // to.
    injector.get<BackInHistrorySgnl>()->dispatch(false);
    EXPECT_TRUE(log.contains("no section stored in the history"));
    EXPECT_EQ(model->currentSection(), p);
    EXPECT_FALSE(model->isSectionChanging());
}

// The view leaving is as large as the one coming while it fades (going to full screen
// from the poster: the poster was cut at the window's size).
TEST_F(SectionEngineFixture, ResizeDuringATransitionReachesBothViewsAndBothMasks) {
    request<PView>("p");
    request<QView>("q", "Alpha", 0.5);
    // Cleared so that the two entries counted below come from this one resize, one for each view.
    RecordingView::resizes.clear();
    // The clock has not moved since the request, so the fade is still running and both containers
    // exist.
    ts.stage.setSize(800, 600);
    EXPECT_EQ(RecordingView::resizes.size(), 2u);
    EXPECT_EQ(container->stageW, 800);
    for (Sprite* held : {container->currentContainer, container->nextContainer}) {
        ASSERT_NE(held, nullptr);
        // The mask is expected as the first child of each container; anything else in that place
        // makes the cast null.
        auto* mask = dynamic_cast<QGraphicsRectItem*>(held->childItems().front());
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->rect(), QRectF(0, 0, 800, 600))
            << (held == container->currentContainer ? "leaving" : "coming");
    }
}

TEST_F(SectionEngineFixture, FirstRequestWithoutViewClassLeavesTheEngineChanging) {
    LogCapture log;
    injector.get<ChangeSectionSgnl>()->dispatch(std::make_shared<SectionVO>(ViewClassRef(), "broken"));
    EXPECT_TRUE(log.contains("sectionVO.sectionName : broken"));
    EXPECT_TRUE(
        log.contains("ERROR :: fail on trying set section. The class ref :'null' doesn't seems to match "
                     "with an existing Class"));
    EXPECT_TRUE(model->isSectionChanging());
}

TEST_F(SectionEngineFixture, AContainerTakenOffTheStageNoLongerListensToItsResizes) {
    // Counted while the container still listens, so the check does not depend on how many others
    // listen to the stage.
    const std::size_t listening = ts.stage.resizeSgnl.numListeners();
    ts.stage.root()->removeChild(container);
    EXPECT_EQ(ts.stage.resizeSgnl.numListeners(), listening - 1);
    ts.stage.setSize(800, 600);
    // Once removed, the container no longer belongs to the stage, so the test has to delete it.
    delete container;
}

// What the data service sees of the changing flag when a request reaches it.
struct FlagRecordingDataService : ILoadDataService {
    explicit FlagRecordingDataService(std::shared_ptr<SectionEngineModel> model)
        : m_model(std::move(model)) {}
    void setDB() override {}
    void getData(const std::shared_ptr<SectionVO>& request) override {
        // Read before the request is passed on, since changeSection can alter the flag.
        changingOnArrival.push_back(m_model->isSectionChanging());
        m_model->changeSection(request);
    }
    std::vector<bool> changingOnArrival;

private:
    std::shared_ptr<SectionEngineModel> m_model;
};

TEST_F(SectionEngineFixture, OnlyLaterRequestsAreMarkedChangingByTheCommand) {
    auto service = std::make_shared<FlagRecordingDataService>(model);
    // Mapped before the first request so that both requests go through this service.
    injector.mapValueAs<ILoadDataService>(service);
    request<PView>("p");
    EXPECT_FALSE(model->isSectionChanging()) << "the empty transition has ended";
    request<QView>("q");
    // The flag was false after p, so the true seen with q was set between the dispatch and the
    // service.
    EXPECT_EQ(service->changingOnArrival, (std::vector<bool>{false, true}));
}

namespace {
// A 100-pixel square button at the view's corner that counts its clicks.
Sprite* addButton(Sprite* view, int* clicks, std::function<void()> onClick = {}) {
    auto* button = new Sprite;
    QPainterPath area;
    area.addRect(0, 0, 100, 100);
    button->setHitArea(area);
    view->addChild(button);
    // The listener keeps the bare clicks pointer, so the counter must live as long as clicks can
    // reach the button.
    button->eventSgnl.add([clicks, onClick](DisplayEvent& event) {
        if (event.type != DisplayEvent::CLICK)
            return;
        // Counted before the callback, which may delete the view and this button with it; nothing
        // is read after it.
        ++*clicks;
        if (onClick)
            onClick();
    });
    return button;
}
} // namespace

// A click whose listener changes the section at once deletes the clicked view while
// the scene is still delivering the release (clean under AddressSanitizer); the scene
// then delivers the next click to the new view.
TEST_F(SectionEngineFixture, AClickThatEndsItsOwnSectionAtOnceLeavesTheSceneSound) {
    request<PView>("p");
    // A QPointer becomes null when its object is deleted, which is how the test sees that the
    // clicked view is gone.
    QPointer<RecordingView> clicked = currentView();
    int oldClicks = 0;
    // This request names no transition, so the whole change, deletion of the old view included,
    // happens inside the click.
    addButton(clicked, &oldClicks, [this] { request<QView>("q"); });
    ScenePointer pointer(*ts.stage.scene());
    pointer.click({50, 50});
    EXPECT_EQ(oldClicks, 1);
    EXPECT_FALSE(clicked);
    ASSERT_NE(currentView(), nullptr);
    int newClicks = 0;
    // The new button lies at the same place, so the same point now has to reach the new view.
    addButton(currentView(), &newClicks);
    pointer.click({50, 50});
    EXPECT_EQ(newClicks, 1);
}
