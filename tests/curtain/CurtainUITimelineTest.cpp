// The curtain's sequences on the manual clock, to the millisecond: which element is
// on screen at each moment and how far each of its parts has faded in.
#include "CurtainFixture.h"

#include "curtain/AbstractAsset.h"
#include "curtain/DINTextField.h"
#include "curtain/PhotoLoader.h"
#include "curtain/SteleUI.h"
#include "curtain/TextUI.h"
#include "curtain/TitleUI.h"
#include "engine/time/FrameDriver.h"

#include "support/SignalSpy.h"

#include <vector>

namespace {
// An act is carried out once the clock has reached its step and before anything is read, so the
// step's expected values are those right after the act.
enum class Act { None, ShowNext, FadeOut, Hide, ShowAgain };
// What a step reads: the opacity of a part of the view on screen (Main is a text's
// field, a stele's or a title's title, a photo's whole view), or whether the screen
// shows its pointing hand (1) or not (0).
enum class Part { None, Asset, Main, Caption, SecondCaption, Halo, HandCursor };

// One moment of a timeline. Steps must stand in order of time, because the clock cannot go back: a
// step earlier than the one before it would simply be read late. Several steps may share a time to
// read several parts of the same moment.
struct Step {
    // Seconds since showElements was called for the timeline, not since an element came on screen.
    double at;
    Act act;
    // The id expected from shownId(), so "-" stands for an empty curtain.
    const char* shown;
    // With None the step checks only which element is shown, and value is ignored.
    Part part = Part::None;
    double value = 0;
};

// One section and the steps it is checked at. The interval stands last with a default so that the
// tables can leave it out; one of them passes 0.04 to run at 25 frames a second.
struct Timeline {
    const char* name;
    std::shared_ptr<DocumentSectionVO> section;
    std::vector<Step> steps;
    double frameInterval = FrameDriver::FRAME_INTERVAL;
};

const Sprite* mainPart(const AbstractAsset& asset) {
    if (const auto* text = dynamic_cast<const TextUI*>(&asset))
        return text->field();
    if (const auto* stele = dynamic_cast<const SteleUI*>(&asset))
        return stele->titleField();
    if (const auto* title = dynamic_cast<const TitleUI*>(&asset))
        return title->titleField();
    // Any other view fades as a whole, so for a photo Main and Asset read the same sprite.
    return &asset;
}

// Returns null when the view on screen has no such part, for example the halo of a stele;
// observe() turns that into a test failure.
const Sprite* partOf(const AbstractAsset& asset, Part part) {
    const auto* stele = dynamic_cast<const SteleUI*>(&asset);
    const auto* title = dynamic_cast<const TitleUI*>(&asset);
    switch (part) {
    case Part::Asset:
        return &asset;
    case Part::Main:
        return mainPart(asset);
    case Part::Caption:
        return stele ? stele->captionField() : nullptr;
    case Part::SecondCaption:
        return stele ? stele->secondCaptionField() : nullptr;
    case Part::Halo:
        return title ? title->halo() : nullptr;
    // HandCursor belongs to the screen and not to a view, so observe() answers it before it gets
    // here.
    default:
        return nullptr;
    }
}

class CurtainUITimelineTest : public CurtainFixture {
protected:
    // Plays one timeline on a curtain of its own. Several timelines run one after another in the
    // same test on the same stage, so nothing may be left over from one to the next.
    void run(const Timeline& timeline) {
        SCOPED_TRACE(timeline.name);
        // Set before the curtain is filled, so that a 0 read later can only come from the hand
        // having been turned off.
        screen.handCursor = true;
        SignalSpy<std::shared_ptr<ActionSgnlVO>> dispatched(actions);
        CurtainUI* curtain = addCurtain();
        // The clock runs on from one timeline to the next, so step times are counted from here. If
        // it stands at 60 s, a step at 39.49 is read at 99.49 s.
        const double start = ts.driver.now();
        curtain->showElements(timeline.section);
        for (const Step& step : timeline.steps) {
            // Measured from the clock itself and not from the previous step, so that small
            // differences cannot add up. Of two steps at 6.5 s the second has nothing to wait for
            // and reads the same moment.
            const double wait = start + step.at - ts.driver.now();
            if (wait > 0)
                ts.driver.advance(wait, timeline.frameInterval);
            // A photo may have come on screen during the advance; its load is finished before the
            // step acts or reads.
            ts.settleLoads();
            SCOPED_TRACE("at " + std::to_string(step.at) + " s");
            act(*curtain, step.act, timeline.section);
            EXPECT_EQ(shownId(*curtain), step.shown);
            // This also catches a replaced view that stays behind under the new one, which the id
            // alone would not show.
            EXPECT_EQ(curtain->numChildren(), curtain->current() ? 1 : 0)
                << "only the element on screen is kept";
            if (step.part != Part::None) {
                EXPECT_NEAR(observe(*curtain, step.part), step.value, 1e-6);
            }
        }
        // Checked once at the end, after showing, clicks, fades and hides have all had their
        // chance to dispatch.
        EXPECT_EQ(dispatched.count(), 0u) << "the curtain dispatches no action";
        // Without this the old curtain would stay on the shared stage and its pending hand-overs
        // could still change the screen's hand during the next timeline.
        delete curtain;
    }

    // The first text takes 1.5 + 3 = 4.5 s and each of the next ten 0.5 + 3 = 3.5 s, so the
    // twelfth comes at 4.5 + 10 * 3.5 = 39.5 s and leaves at 39.5 + 1.5 + 9 = 50 s.
    static DocumentSectionVO::ElementList twelveTexts() {
        DocumentSectionVO::ElementList texts{text("t1", 1.5, 3)};
        for (int k = 2; k <= 11; ++k)
            texts.push_back(text("t" + QString::number(k), 0.5, 3));
        texts.push_back(text("t12", 1.5, 9, true));
        return texts;
    }

private:
    // ShowAgain hands over the very section the timeline started with, so a restart has to work on
    // records that were already played.
    static void act(CurtainUI& curtain, Act act, const std::shared_ptr<DocumentSectionVO>& section) {
        switch (act) {
        case Act::ShowNext:
            curtain.showNext();
            break;
        case Act::FadeOut:
            curtain.fadeOut();
            break;
        case Act::Hide:
            curtain.hide();
            break;
        case Act::ShowAgain:
            curtain.showElements(section);
            break;
        case Act::None:
            break;
        }
    }

    double observe(const CurtainUI& curtain, Part part) const {
        // Answered first because it needs no element on screen.
        if (part == Part::HandCursor)
            return screen.handCursor ? 1 : 0;
        const Sprite* sprite = curtain.current() ? partOf(*curtain.current(), part) : nullptr;
        if (!sprite) {
            // This failure does not stop the test, so the remaining steps still run. No step
            // expects -1, so the comparison in run() fails as well.
            ADD_FAILURE() << "no such part on screen";
            return -1;
        }
        return sprite->opacity();
    }
};

} // namespace

// Fades slow down towards their end: halfway through, a part coming in stands at 1 - 0.5 * 0.5 =
// 0.75 and one going out at 0.5 * 0.5 = 0.25. The tables read that midpoint to pin down the length
// of a fade as well as its ends. A click on a text changes nothing, as the step at 20 s shows.
TEST_F(CurtainUITimelineTest, TextsFollowEachOtherAfterTheirDelayAndDuration) {
    // In the third timeline the first text fades in from 1 + 2 = 3 s over 1 + 0.5 = 1.5 s, but
    // hands over at 2 + 4 = 6 s: the halo delays the fade and not the hand-over. The second text
    // has no duration and waits only for the halo, from 6 to 7 s, not for its own delay of 3. In
    // the fourth, the faded text stays the current one until its time is up at 10 s.
    const Timeline timelines[] = {
        {"twelve texts: each fades in after its delay and is cut after its delay + duration",
         section(twelveTexts()),
         {{0, Act::None, "t1", Part::Main, 0},
          {1.499, Act::None, "t1", Part::Main, 0},
          {2, Act::None, "t1", Part::Main, 0.75},
          {2.5, Act::None, "t1", Part::Main, 1},
          {4.499, Act::None, "t1", Part::Main, 1},
          {4.5, Act::None, "t2", Part::Main, 0},
          {4.999, Act::None, "t2", Part::Main, 0},
          {5.5, Act::None, "t2", Part::Main, 0.75},
          {6, Act::None, "t2", Part::Main, 1},
          {7.999, Act::None, "t2"},
          {8, Act::None, "t3"},
          {20, Act::ShowNext, "t6", Part::Main, 1},
          {21.999, Act::None, "t6"},
          {22, Act::None, "t7"},
          {39.499, Act::None, "t11"},
          {39.5, Act::None, "t12", Part::Main, 0},
          {40.999, Act::None, "t12", Part::Main, 0},
          {41.5, Act::None, "t12", Part::Main, 0.75},
          {49.999, Act::None, "t12", Part::Main, 1},
          {50, Act::None, "-"},
          {60, Act::None, "-"}}},
        {"the same texts at 25 frames a second keep their times: no frame's lateness adds up",
         section(twelveTexts()),
         {{39.49, Act::None, "t11"},
          {39.55, Act::None, "t12"},
          {49.99, Act::None, "t12"},
          {50.03, Act::None, "-"}},
         0.04},
        {"a timed text waits for the section's halo and its own delay; one without duration holds",
         section({text("a", 2, 4), text("b", 3, 0)}, 1, 0.5),
         {{2.999, Act::None, "a", Part::Main, 0},
          {3.75, Act::None, "a", Part::Main, 0.75},
          {4.5, Act::None, "a", Part::Main, 1},
          {5.999, Act::None, "a", Part::Main, 1},
          {6, Act::None, "b", Part::Main, 0},
          {6.999, Act::None, "b", Part::Main, 0},
          {7.75, Act::None, "b", Part::Main, 0.75},
          {8.5, Act::None, "b", Part::Main, 1},
          {60, Act::None, "b", Part::Main, 1}}},
        {"fadeOut fades the text over the section's fade-out and the sequence goes on",
         section({text("a", 0, 10), text("b", 0, 0)}, 0, 0, 2),
         {{2, Act::FadeOut, "a", Part::Main, 1},
          {3, Act::None, "a", Part::Main, 0.25},
          {4, Act::None, "a", Part::Main, 0},
          {9.999, Act::None, "a", Part::Main, 0},
          {10, Act::None, "b", Part::Main, 0},
          {11, Act::None, "b", Part::Main, 1}}},
        {"unset times count as 0: the text fades in at once and holds",
         section({text("n", NOT_A_NUMBER, NOT_A_NUMBER), text("b", 0, 1)}),
         {{0.5, Act::None, "n", Part::Main, 0.75}, {60, Act::None, "n", Part::Main, 1}}},
    };
    for (const Timeline& timeline : timelines)
        run(timeline);
}

// A photo followed by another starts its fade at once; its delay counts only towards the
// hand-over. The hand shows while a click can bring another photo and goes with the last one.
TEST_F(CurtainUITimelineTest, PhotosHandOverOnTheirTimeOrOnTheViewersClick) {
    // In the first timeline the click at 2 s starts the second photo's time afresh, so it hands
    // over at 2 + 0.5 + 4 = 6.5 s. In the third, the reading at 5.5 s lies past the 5 s at which
    // the first photo would have handed over, so a leftover timer would show. The lone photo fades
    // in from 1 s over 1 + 40 = 41 s, which puts its midpoint at 21.5 s.
    const Timeline timelines[] = {
        {"three photos: a click shows the next at once and times it anew; the last holds",
         section({photo("p1", 0.5, 5), photo("p2", 0.5, 4), photo("p3", 1, 3)}),
         {{0, Act::None, "p1", Part::HandCursor, 1},
          {0.5, Act::None, "p1", Part::Asset, 0.75},
          {1, Act::None, "p1", Part::Asset, 1},
          {2, Act::ShowNext, "p2", Part::Asset, 0},
          {2.5, Act::None, "p2", Part::Asset, 0.75},
          {5.5, Act::None, "p2", Part::Asset, 1},
          {6.499, Act::None, "p2", Part::HandCursor, 1},
          {6.5, Act::None, "p3", Part::Asset, 0},
          {6.5, Act::None, "p3", Part::HandCursor, 0},
          {7, Act::None, "p3", Part::Asset, 0.75},
          {8, Act::ShowNext, "p3", Part::Asset, 1},
          {30, Act::None, "p3", Part::Asset, 1}}},
        {"without clicks a photo hands over after its own delay + duration",
         section({photo("p1", 0.5, 5), photo("p2", 0.5, 4)}),
         {{5.499, Act::None, "p1"}, {5.5, Act::None, "p2", Part::Asset, 0}, {30, Act::None, "p2"}}},
        {"a click onto an element that holds cancels the photo's hand-over for good",
         section({photo("p1", 0, 5), stele("S")}),
         {{1, Act::ShowNext, "S", Part::Main, 0},
          {2.5, Act::None, "S", Part::Main, 0.75},
          {5.5, Act::None, "S", Part::Main, 1}}},
        {"a photo alone waits for the halo, fades in slowly, holds whatever its duration, fades out on "
         "demand",
         section({photo("p", 0, 5)}, 1, 40, 2),
         {{0, Act::None, "p", Part::HandCursor, 0},
          {0.999, Act::None, "p", Part::Asset, 0},
          {21.5, Act::None, "p", Part::Asset, 0.75},
          {42, Act::None, "p", Part::Asset, 1},
          {50, Act::ShowNext, "p", Part::Asset, 1},
          {60, Act::FadeOut, "p", Part::Asset, 1},
          {61, Act::None, "p", Part::Asset, 0.25},
          {62, Act::None, "p", Part::Asset, 0}}},
    };
    for (const Timeline& timeline : timelines)
        run(timeline);
}

// The curtain has to remember its place in the list. Looking up the record on screen would find
// the first A again, and the click at 3 s would lead back to B instead of on to C.
TEST_F(CurtainUITimelineTest, AClickGoesOnFromThePhotoOnScreenEvenWhenItsRecordStandsTwice) {
    // One record used in two places, not two equal ones. With no duration these photos hold, so
    // only the clicks move the sequence on.
    const auto a = photo("A", 0, 0);
    run({"A B A C",
         section({a, photo("B", 0, 0), a, photo("C", 0, 0)}),
         {{1, Act::ShowNext, "B", Part::HandCursor, 1},
          {2, Act::ShowNext, "A", Part::HandCursor, 1},
          {3, Act::ShowNext, "C", Part::HandCursor, 0},
          {4, Act::ShowNext, "C"}}});
}

// The fade-in follows the section, while the fade-out starts at the title's own delay after its
// show or at the end of the fade-in, whichever is later. With delay 2, halo 1 and fade 1, the
// fade-in runs from 1 to 3 s, so the fade-out runs from 3 to 5 s.
TEST_F(CurtainUITimelineTest, TitlesFadeOutOnTheirOwnScheduleCountedFromTheirShow) {
    // A title that has faded out stays the current element at opacity 0, which is why the late
    // steps still expect its id and not "-".
    const Timeline timelines[] = {
        {"fade delay 7 and duration 4: in from 0 s to 1 s over the opaque halo, out from 7 s to 11 s",
         section({title("T", 7, 4)}),
         {{0, Act::None, "T", Part::Halo, 1},
          {0, Act::None, "T", Part::Main, 0},
          {0.5, Act::None, "T", Part::Main, 0.75},
          {1, Act::None, "T", Part::Main, 1},
          {6.999, Act::None, "T", Part::Main, 1},
          {6.999, Act::None, "T", Part::Halo, 1},
          {9, Act::None, "T", Part::Main, 0.25},
          {9, Act::None, "T", Part::Halo, 0.25},
          {11, Act::None, "T", Part::Main, 0},
          {11, Act::None, "T", Part::Halo, 0},
          {30, Act::None, "T", Part::Main, 0}}},
        {"no fade times: the card vanishes as soon as its fade-in ends",
         section({title("T", 0, 0)}),
         {{0.5, Act::None, "T", Part::Main, 0.75},
          {1.05, Act::None, "T", Part::Main, 0},
          {1.05, Act::None, "T", Part::Halo, 0}}},
        {"the section's halo and fade delay and stretch the fade-in, not the fade-out",
         section({title("T", 7, 4)}, 1, 1),
         {{0.999, Act::None, "T", Part::Main, 0},
          {2, Act::None, "T", Part::Main, 0.75},
          {3, Act::None, "T", Part::Main, 1},
          {6.999, Act::None, "T", Part::Main, 1},
          {9, Act::None, "T", Part::Main, 0.25},
          {11, Act::None, "T", Part::Main, 0}}},
        {"a fade-out due during the fade-in starts when the fade-in ends",
         section({title("T", 2, 2)}, 1, 1),
         {{3, Act::None, "T", Part::Main, 1},
          {4, Act::None, "T", Part::Main, 0.25},
          {5, Act::None, "T", Part::Main, 0}}},
        {"a title in a list holds: the elements after it never come",
         section({text("a", 0, 2), title("T", 3, 1), text("b", 0, 2)}),
         {{1.999, Act::None, "a"}, {2, Act::None, "T", Part::Main, 0}, {60, Act::None, "T", Part::Main, 0}}},
    };
    for (const Timeline& timeline : timelines)
        run(timeline);
}

// The caption starts to leave 1.5 s before the second caption's delay, but not before it has fully
// come in; the second follows 0.5 s after it is gone. A delay of 0 gives leaving from 3.5 to 4.5 s
// and the second from 5 s. With fades of 2 s the caption leaves from 4.5 to 6.5 s, which pushes
// the second from 6 to 7 s.
TEST_F(CurtainUITimelineTest, StelesShowTheirPartsOnTheRecordsOwnDelays) {
    const QString second = "Four generations of glassmakers";
    // Where the second caption never comes, its field is still there at opacity 0, so the step
    // reads 0 and does not fail for want of a part.
    const Timeline timelines[] = {
        {"no second caption: title in from 1 s to 2 s, caption from 2.5 s to 3.5 s, then held",
         section({stele("S")}),
         {{0.999, Act::None, "S", Part::Main, 0},
          {1.5, Act::None, "S", Part::Main, 0.75},
          {2, Act::None, "S", Part::Main, 1},
          {2.499, Act::None, "S", Part::Caption, 0},
          {3, Act::None, "S", Part::Caption, 0.75},
          {3.5, Act::None, "S", Part::Caption, 1},
          {60, Act::None, "S", Part::Caption, 1}}},
        {"second caption at 6 s: the caption leaves from 4.5 s to 5.5 s, its successor comes from 6 s to 7 s",
         section({stele("S", second, 6)}),
         {{4.499, Act::None, "S", Part::Caption, 1},
          {5, Act::None, "S", Part::Caption, 0.25},
          {5.5, Act::None, "S", Part::Caption, 0},
          {5.999, Act::None, "S", Part::SecondCaption, 0},
          {6.5, Act::None, "S", Part::SecondCaption, 0.75},
          {7, Act::None, "S", Part::SecondCaption, 1},
          {60, Act::None, "S", Part::SecondCaption, 1},
          {60, Act::None, "S", Part::Main, 1},
          {60, Act::None, "S", Part::Caption, 0}}},
        {"second caption due too early (0 s): the caption is seen first, never both at once",
         section({stele("S", second, 0)}),
         {{0.5, Act::None, "S", Part::SecondCaption, 0},
          {3, Act::None, "S", Part::Caption, 0.75},
          {3.5, Act::None, "S", Part::Caption, 1},
          {4, Act::None, "S", Part::Caption, 0.25},
          {4.5, Act::None, "S", Part::Caption, 0},
          {4.999, Act::None, "S", Part::SecondCaption, 0},
          {5.5, Act::None, "S", Part::SecondCaption, 0.75},
          {6, Act::None, "S", Part::SecondCaption, 1}}},
        {"no second-caption delay: the second caption never comes",
         section({stele("S", second, NOT_A_NUMBER)}),
         {{60, Act::None, "S", Part::Caption, 1}, {60, Act::None, "S", Part::SecondCaption, 0}}},
        {"a longer fade stretches every part; the section's halo delays none",
         section({stele("S", second, 6)}, 1, 1),
         {{2, Act::None, "S", Part::Main, 0.75},
          {3.5, Act::None, "S", Part::Caption, 0.75},
          {5.5, Act::None, "S", Part::Caption, 0.25},
          {6.999, Act::None, "S", Part::SecondCaption, 0},
          {8, Act::None, "S", Part::SecondCaption, 0.75}}},
        {"hide before the second caption: every part leaves at once and the second never comes",
         section({stele("S", second, 6)}),
         {{4, Act::Hide, "S", Part::Caption, 1},
          {4.5, Act::None, "S", Part::Caption, 0.25},
          {5, Act::None, "S", Part::Main, 0},
          {10, Act::None, "S", Part::SecondCaption, 0}}},
        {"a stele in a list holds: the elements after it never come",
         section({text("a", 0, 2), stele("S"), text("b", 0, 2)}),
         {{2, Act::None, "S", Part::Main, 0}, {60, Act::None, "S", Part::Caption, 1}}},
    };
    for (const Timeline& timeline : timelines)
        run(timeline);
}

// hide() differs from fadeOut() in that it also cancels the hand-over: the first text was due to
// give way at 1 + 5 = 6 s, yet it is still the current one then, at opacity 0.
TEST_F(CurtainUITimelineTest, ARestartBeginsAtTheFirstElementAndAnUnknownKindEndsTheSequence) {
    // The second restart, at 8.5 s, falls in the middle of the fade begun by the first. The text
    // drops back to 0, waits its delay again until 9.5 s and hands over at 8.5 + 1 + 5 = 14.5 s.
    // In the other timeline the unknown record is not skipped: the text after it does not come.
    const Timeline timelines[] = {
        {"hide fades the text and stops the sequence; showElements, even mid-fade, starts over",
         section({text("a", 1, 5), text("b", 0, 0)}),
         {{2, Act::Hide, "a", Part::Main, 1},
          {2.5, Act::None, "a", Part::Main, 0.25},
          {3, Act::None, "a", Part::Main, 0},
          {6, Act::None, "a", Part::Main, 0},
          {7, Act::ShowAgain, "a", Part::Main, 0},
          {8.5, Act::ShowAgain, "a", Part::Main, 0},
          {9.499, Act::None, "a", Part::Main, 0},
          {10, Act::None, "a", Part::Main, 0.75},
          {14.499, Act::None, "a"},
          {14.5, Act::None, "b"}}},
        {"a record of another kind ends the sequence there and empties the curtain",
         section({text("a", 0, 2), std::make_shared<CurtainElementVO>("odd"), text("b", 0, 2)}),
         {{1.999, Act::None, "a"}, {2, Act::None, "-"}, {60, Act::None, "-"}}},
    };
    for (const Timeline& timeline : timelines)
        run(timeline);
}
