/*
 * Checks that a MediatorMap ties the life of a mediator to its view's time on the stage. Adding a
 * mapped view, or a tree holding one, creates and registers a mediator; removing or deleting it
 * calls preRemove and destroys the mediator. The mediator writes each of these steps to a shared
 * log, and the tests compare the log's exact order.
 */
#include "engine/context/MediatorMap.h"
#include "engine/context/Injector.h"
#include "engine/display/Stage.h"

#include "support/TestStage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Global because the map creates and destroys the mediators, so the log must outlive them. SetUp
// clears it between tests.
std::vector<std::string> g_log;

class PanelView : public Sprite {};
class OtherView : public Sprite {};

struct PanelMediator : Mediator {
    // Reads a string from the injector at once, so SetUp has to map one before any view enters the
    // stage.
    PanelMediator(PanelView* view, Injector& injector) : m_view(view) {
        g_log.push_back("created:" + *injector.get<std::string>());
    }
    void onRegister() override {
        // Records whether the view already has its stage by the time onRegister runs.
        g_log.push_back(std::string("register:") + (m_view->stage() ? "on stage" : "off stage"));
    }
    void preRemove() override { g_log.push_back("preRemove"); }
    ~PanelMediator() override { g_log.push_back("destroyed"); }
    PanelView* m_view;
};

class MediatorMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        injector.mapValue(std::make_shared<std::string>("injected"));
        map.mapView<PanelView, PanelMediator>();
    }

    TestStage env;
    Injector injector;
    // Declared last, so it is destroyed first, while the injector it refers to and the stage still
    // exist.
    MediatorMap map{injector};
};
} // namespace

TEST_F(MediatorMapTest, CreatedOnEntryIntoTheDisplayTreeNotBefore) {
    auto* view = new PanelView;
    auto* holder = new Sprite;
    holder->addChild(view);
    EXPECT_TRUE(g_log.empty()) << "a tree off the stage has no mediators";
    env.stage.root()->addChild(holder);
    EXPECT_EQ(g_log, (std::vector<std::string>{"created:injected", "register:on stage"}));
    EXPECT_TRUE(map.hasMediatorFor(view));
    EXPECT_NE(dynamic_cast<PanelMediator*>(map.mediatorOf(view)), nullptr);
}

TEST_F(MediatorMapTest, PreRemoveOnLeavingAndANewMediatorOnReturn) {
    auto* view = new PanelView;
    env.stage.root()->addChild(view);
    env.stage.root()->removeChild(view);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"created:injected", "register:on stage", "preRemove", "destroyed"}));
    EXPECT_FALSE(map.hasMediatorFor(view));
    // Drops the first mediator's entries, so that what follows can only come from a new one.
    g_log.clear();
    env.stage.root()->addChild(view);
    EXPECT_EQ(g_log, (std::vector<std::string>{"created:injected", "register:on stage"}));
}

TEST_F(MediatorMapTest, PreRemoveWhenTheViewOrItsAncestorIsDeleted) {
    auto* holder = new Sprite;
    auto* view = new PanelView;
    holder->addChild(view);
    env.stage.root()->addChild(holder);
    g_log.clear();
    delete holder;
    EXPECT_EQ(g_log, (std::vector<std::string>{"preRemove", "destroyed"}));
    EXPECT_FALSE(map.hasMediatorFor(view));
}

TEST_F(MediatorMapTest, UnmappedViewsGetNone) {
    auto* other = new OtherView;
    auto* plain = new Sprite;
    env.stage.root()->addChild(other);
    env.stage.root()->addChild(plain);
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(map.hasMediatorFor(other));
}

TEST_F(MediatorMapTest, AViewInASceneWithoutStageIsNotInTheDisplayTree) {
    // A scene alone is not enough: the view needs a Stage above it to get a mediator.
    QGraphicsScene bare;
    auto* view = new PanelView;
    bare.addItem(view);
    EXPECT_TRUE(g_log.empty());
}
