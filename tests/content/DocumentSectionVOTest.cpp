/*
 * Checks what a document section works out from its ordered elements: whether it has waveforms,
 * what survives a reset, and which waveform holds a given part. Other tests read media addresses
 * under changing options and follow the links between sections to find the end of the
 * introduction. Small builders make the objects in memory and fill in the arguments a test does
 * not care about. Options and the localisation are process-wide state, so tests that change them
 * rely on the fixture to restore them.
 */
#include "content/DocumentSectionVO.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "content/PhotoVO.h"
#include "content/TitleVO.h"
#include "waveform_data/WaveFormVO.h"

#include <gtest/gtest.h>

namespace {
// Waveforms without files: nothing is loaded.
std::shared_ptr<WaveFormVO> waveFormWithParts(const QString& id,
                                              std::initializer_list<std::pair<QString, QString>> names) {
    // The order of the names becomes the order of the parts, which is why tests can pick one by
    // index, as in parts[1].
    WaveFormVO::PartList parts;
    for (const auto& [start, end] : names)
        parts.push_back(std::make_shared<WaveFormPartVO>(start, end));
    return std::make_shared<WaveFormVO>(id, "", "", std::move(parts));
}

// The id doubles as the source name, and leaving out the waveform gives a video that has none.
std::shared_ptr<VideoVO> videoWith(const QString& id, std::shared_ptr<WaveFormVO> waveForm = nullptr) {
    return std::make_shared<VideoVO>(id, id, std::move(waveForm), nullptr, "", 0);
}

std::shared_ptr<DocumentSectionVO> sectionWith(const DocumentSectionVO::ElementList& elements,
                                               const QString& waveForm = "", const QString& inherit = "",
                                               const QString& start = "", const QString& end = "") {
    // The constructor takes start and end before waveForm and inherit, unlike this helper. All
    // four are strings, so a swap would still compile.
    return std::make_shared<DocumentSectionVO>("s", "tag", "", elements, start, end, 10, "", waveForm,
                                               inherit, "", "", nullptr);
}

class DocumentSectionVOTest : public ::testing::Test {
protected:
    // Runs even when an expectation has failed. Without it, a base URL or the "fr" folder set by
    // one test would leak into the next.
    void TearDown() override {
        Options::resetToBuiltIn();
        ResourceManager::setLocalisation("");
    }
};

TEST_F(DocumentSectionVOTest, AnOverlayStopsTheWaveFormsOfVideosAddedAfterIt) {
    const auto photo = std::make_shared<PhotoVO>("p", "p.jpg");
    const auto title = std::make_shared<TitleVO>("t", "Title");
    const auto video = videoWith("v.flv", waveFormWithParts("w", {{"a", "b"}}));
    // The same two elements give opposite answers by order: photo then video has no waveforms,
    // video then photo has them. A title in front does not block the video.
    EXPECT_FALSE(sectionWith({photo, video})->hasWaveForms);
    EXPECT_TRUE(sectionWith({video, photo})->hasWaveForms);
    EXPECT_TRUE(sectionWith({title, video})->hasWaveForms);
    // Only the exact lower-case "no" switches waveforms off; "No" leaves them on.
    EXPECT_FALSE(sectionWith({video}, "no")->hasWaveForms);
    EXPECT_TRUE(sectionWith({video}, "No")->hasWaveForms);
    EXPECT_FALSE(sectionWith({videoWith("plain.flv")})->hasWaveForms);
}

TEST_F(DocumentSectionVOTest, AnAudioWithAnEmptyWaveFormListBringsNone) {
    const auto silent = std::make_shared<AudioVO>("a.mp3", "a.mp3", AudioVO::WaveFormList{}, nullptr, "", 0);
    EXPECT_FALSE(sectionWith({silent})->hasWaveForms);
    // A list holding one null entry differs from an empty list: the entry counts, so the flag is
    // true and waveForms() has size 1.
    const auto withBlank =
        std::make_shared<AudioVO>("b.mp3", "b.mp3", AudioVO::WaveFormList{nullptr}, nullptr, "", 0);
    const auto section = sectionWith({withBlank});
    EXPECT_TRUE(section->hasWaveForms);
    EXPECT_EQ(section->waveForms().size(), 1u);
}

TEST_F(DocumentSectionVOTest, ResetVideosActsOnlyWithInheritedMedia) {
    const auto video = videoWith("v.flv", waveFormWithParts("w", {{"a", "b"}}));
    const auto title = std::make_shared<TitleVO>("t", "Title");
    const auto own = sectionWith({title, video});
    // No inherit value was given, so the call must leave both the title and the video in place.
    own->resetVideos();
    EXPECT_EQ(own->elements.size(), 2u);
    EXPECT_TRUE(own->hasWaveForms);

    // Of three elements the two videos go and the title stays, which leaves one element and keeps
    // the curtain flag true.
    const auto inheriting = sectionWith({title, video, videoWith("w.flv")}, "", "yes");
    inheriting->resetVideos();
    EXPECT_EQ(inheriting->elements.size(), 1u);
    EXPECT_TRUE(inheriting->videoElements.empty());
    EXPECT_FALSE(inheriting->hasWaveForms);
    EXPECT_TRUE(inheriting->hasCurtainElements);
}

TEST_F(DocumentSectionVOTest, GetWaveFormWithPartLooksInsideTheSectionsCueRange) {
    const auto upper = waveFormWithParts("H", {{"h1", "h2"}, {"h2", "h3"}, {"h3", "h4"}});
    const auto lower = waveFormWithParts("B", {{"b1", "b2"}, {"b2", "b3"}});
    // The start is written "H2" while the part starts at "h2", so the lookup has to ignore case
    // there. The range h2 to h3 admits only the middle of the three upper parts.
    const auto section =
        sectionWith({videoWith("H.flv", upper), videoWith("B.flv", lower)}, "", "", "H2", "h3");
    // The result is the position of the waveform within the section, not of the part within the
    // waveform: 0 for upper, 1 for lower.
    EXPECT_EQ(section->getWaveFormWithPart(upper->parts[1].get()), 0);
    EXPECT_EQ(section->getWaveFormWithPart(upper->parts[0].get()), -1) << "before the start cue point";
    EXPECT_EQ(section->getWaveFormWithPart(upper->parts[2].get()), -1) << "after the end cue point";
    EXPECT_EQ(section->getWaveFormWithPart(lower->parts[1].get()), 1)
        << "no bounds found: the whole waveform";
    const auto random = WaveFormPartVO::createRandomFrom(upper->parts[1].get());
    EXPECT_EQ(section->getWaveFormWithPart(random.get()), 0) << "a random part stands for its original";
    // Null gives the same -1 as a part that is not found.
    EXPECT_EQ(section->getWaveFormWithPart(nullptr), -1);
}

TEST_F(DocumentSectionVOTest, MediaAddressesFollowTheOptionsAtEachRead) {
    ResourceManager::setLocalisation("fr");
    const auto video = std::make_shared<VideoVO>("v", "01_INTRO.flv", nullptr, nullptr, "l10n/whoosh.mp3", 0);
    const auto audio = std::make_shared<AudioVO>("a", "03_RH.mp3", std::nullopt, nullptr, "", 0);
    const auto photo = std::make_shared<PhotoVO>("p", "l10n/lieu.jpg");
    // The media already exist when these are set, so the expected addresses hold only if src() is
    // worked out at each call.
    Options::videosBaseURL = "http://127.0.0.1/video/";
    Options::audiosBaseURL = "http://127.0.0.1/audio/";
    Options::photosBaseURL = "http://127.0.0.1/photo/";
    // Under the options in force after a reset, a video address is the bare name without base URL
    // or extension.
    EXPECT_EQ(video->src(), "01_INTRO");
    Options::useRTMP = false;
    EXPECT_EQ(video->src(), "http://127.0.0.1/video/01_INTRO.flv");
    EXPECT_EQ(audio->src(), "http://127.0.0.1/audio/03_RH.mp3");
    // The leading "l10n/" gives way to the localisation folder: "l10n/lieu.jpg" becomes
    // "fr/lieu.jpg".
    EXPECT_EQ(photo->src(), "http://127.0.0.1/photo/fr/lieu.jpg");
    // A transition sound takes the audio base URL even when it belongs to a video. An empty name
    // gives no value at all, as the audio shows.
    EXPECT_EQ(video->transitionAudio(), "http://127.0.0.1/audio/fr/whoosh.mp3");
    EXPECT_FALSE(audio->transitionAudio().has_value());
    // The base URLs are still set here, so this also shows that local media takes precedence over
    // them.
    Options::useLocalMedia = true;
    EXPECT_EQ(video->src(), "media/video/01_INTRO.flv");
    EXPECT_EQ(audio->src(), "media/audio/03_RH.mp3");
    EXPECT_EQ(photo->src(), "media/photo/fr/lieu.jpg");
}

TEST_F(DocumentSectionVOTest, MediaNamesThatLeaveTheirFolderAreRefused) {
    Options::useRTMP = false;
    Options::useLocalMedia = true;
    // The three names try a parent step, an absolute path and a scheme. Each yields the folder
    // alone, the same result as the empty name below.
    for (const QString name : {"../secret.flv", "/etc/passwd", "file:/x.flv"}) {
        const auto video = std::make_shared<VideoVO>("v", name, nullptr, nullptr, "", 0);
        EXPECT_EQ(video->src(), "media/video/") << name.toStdString();
    }
    EXPECT_EQ(std::make_shared<VideoVO>("v", "", nullptr, nullptr, "", 0)->src(), "media/video/");
}
} // namespace

TEST_F(DocumentSectionVOTest, TheFirstTwoSectionsAreTheIntroductionAndSkipToTheThird) {
    std::vector<std::shared_ptr<DocumentSectionVO>> programme;
    for (int i = 0; i < 4; ++i)
        programme.push_back(sectionWith({}));
    // The links are raw pointers, and the vector keeps the sections alive. Writing i + 1 < size()
    // avoids the unsigned wrap that size() - 1 would give on an empty list.
    for (size_t i = 0; i + 1 < programme.size(); ++i) {
        programme[i]->next = programme[i + 1].get();
        programme[i + 1]->previous = programme[i].get();
    }
    // Sections 0 and 1 both lead to section 2. From section 2 on there is no introduction left to
    // skip, so the target is null.
    const std::vector<std::pair<bool, DocumentSectionVO*>> expected = {
        {true, programme[2].get()}, {true, programme[2].get()}, {false, nullptr}, {false, nullptr}};
    for (size_t i = 0; i < programme.size(); ++i) {
        EXPECT_EQ(programme[i]->inIntroduction(), expected[i].first) << "section " << i;
        EXPECT_EQ(programme[i]->afterIntroduction(), expected[i].second) << "section " << i;
    }
    // Both directions of the link are cut, which leaves sections 0 and 1 as a complete programme
    // of their own.
    programme[2]->previous = nullptr;
    programme[1]->next = nullptr;
    EXPECT_EQ(programme[0]->afterIntroduction(), nullptr) << "a programme of two sections has nothing after";
    EXPECT_EQ(programme[1]->afterIntroduction(), nullptr);
}
