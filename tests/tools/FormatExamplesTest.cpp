// The example of every file-format page of docs/, read by the player's own readers: each must
// read without a problem and give what its page says it gives. The content example is read
// with the cue-point and waveform examples as its data files, as the player would find them.
#include "analytics_data/AnalyticsTagsParser.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "content/AudioVO.h"
#include "content/ContentParser.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "content/VideoVO.h"
#include "curtain/PhotoLoader.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/display/ContentLoader.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveDataParser.h"
#include "waveform_data/WaveDataScanner.h"
#include "waveform_data/WaveFormVO.h"

#include "support/BrowserStandIn.h"
#include "support/LogCapture.h"
#include "support/ScenePointer.h"
#include "support/TestStage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <iterator>
#include <pugixml.hpp>

namespace {

// The root of the source tree is compiled in through a macro, and the pages are read from docs/
// beneath it.
const QString SOURCE = QStringLiteral(QEL_SOURCE_DIR);

// The first block of `page` fenced as "```xml" or "```svg", without its fences; empty, with a
// failure, when the page has none.
QByteArray firstExampleOf(const QString& page) {
    QFile file(SOURCE + "/docs/" + page);
    // Text mode turns CR LF into LF, so a page gives the readers the same bytes with either kind
    // of line ending.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read docs/" << page.toStdString();
        return {};
    }
    QByteArray example;
    bool inside = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        // The fences are compared without their line end or indentation; the example's own lines
        // are added untrimmed below, since their breaks and spaces belong to the file shown.
        const QByteArray fence = line.trimmed();
        if (!inside) {
            // The opening fence only switches the state and is dropped by the continue, so the
            // example starts with the line after it. Blocks fenced for another language never
            // switch it.
            inside = fence == "```xml" || fence == "```svg";
            continue;
        }
        if (fence == "```")
            return example;
        example += line;
    }
    // Reached as well when a block opens but the page ends before its closing fence. The lines
    // gathered so far are then thrown away, so that a cut-off example never reaches a reader.
    ADD_FAILURE() << "docs/" << page.toStdString() << " has no closed ```xml or ```svg block";
    return {};
}

// One "file:line: message" line for each problem, as the text of a failed check; no problems give
// an empty string.
QString describe(const std::vector<ReadProblemVO>& problems) {
    QString text;
    for (const auto& problem : problems)
        text += problem.file + ":" + QString::number(problem.line) + ": " + problem.message + "\n";
    return text;
}

// A failed ASSERT returns from this helper alone, and the calling test runs on with the failure
// recorded. The file is closed on return, so its bytes can be read as soon as the call is over.
void writeFile(const QTemporaryDir& folder, const QString& relative, const QByteArray& bytes) {
    const QString path = folder.filePath(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The first element with the id decides: if it is of another type the cast gives null and the
// search stops. Null therefore means either a missing id or a wrong type, and callers must check
// it before use.
template <class T> std::shared_ptr<T> elementOf(const DocumentSectionVO& section, const QString& id) {
    for (const auto& element : section.elements) {
        if (element->id == id)
            return std::dynamic_pointer_cast<T>(element);
    }
    return nullptr;
}

// Options, device, language and install folder are process-wide, so each test starts from known
// values and puts them back afterwards. SetUp does not point Paths at `install`; a test that needs
// files writes them and calls setInstallDir itself.
class FormatExamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetToBuiltIn();
        DeviceUtils::setMobileOverride(false);
        // With "en", names holding "_l10n" resolve to files ending in "_en": "poster_l10n" is
        // found as poster_en.svg.
        ResourceManager::setLocalisation("en");
        ASSERT_TRUE(install.isValid());
    }
    void TearDown() override {
        // Comes first, so that no load is still running while the folder and the settings change
        // under it. It is an EXPECT because the resets below must run even when it fails.
        EXPECT_TRUE(Loader::waitForAll());
        Paths::setInstallDir({});
        ResourceManager::setLocalisation("");
        ResourceManager::loadingAssets = 0;
        DeviceUtils::setMobileOverride(std::nullopt);
        Options::resetToBuiltIn();
    }

    // A player's folder for the files an example names.
    QTemporaryDir install;
};

TEST_F(FormatExamplesTest, EveryFormatPageOpensWithAWellFormedExampleOfItsFile) {
    struct Page {
        const char* name;
        const char* root;
    };
    const Page pages[] = {
        {"content.md", "project"}, {"cue-points.md", "CuePoints"},     {"waveform.md", "wave"},
        {"subtitles.md", "tt"},    {"analytics-tags.md", "analytics"}, {"animated-assets.md", "svg"}};
    for (const Page& page : pages) {
        // Names the page in each failure below. The ASSERTs end the whole test, so pages after the
        // first unreadable one are not tried.
        SCOPED_TRACE(page.name);
        const QByteArray example = firstExampleOf(page.name);
        ASSERT_FALSE(example.isEmpty());
        // XML allows the declaration only at the very start of a file, so even a blank line
        // between the fence and the declaration fails here.
        EXPECT_TRUE(example.startsWith("<?xml ")) << "the declaration opens the file";
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(example.constData(), size_t(example.size()));
        ASSERT_TRUE(parsed) << parsed.description() << " at byte " << parsed.offset;
        // document_element() passes over the declaration to the root element. STREQ is needed
        // because both sides are C strings, which EXPECT_EQ would compare by address.
        EXPECT_STREQ(document.document_element().name(), page.root);
    }
}

TEST_F(FormatExamplesTest, ContentExampleReadsWithItsCuePointAndWaveformFiles) {
    writeFile(install, "data/cuepoints/FORGE.xml", firstExampleOf("cue-points.md"));
    writeFile(install, "data/waveforms/FORGE.xml", firstExampleOf("waveform.md"));
    // The data files are in place and the install folder is set before the parser runs, and the
    // log is captured from before then too, so that the check on missing files at the end covers
    // the whole read.
    Paths::setInstallDir(install.path());
    LogCapture log;
    ContentParser parser("docs/content.md", firstExampleOf("content.md"));
    const auto chapters = parser.parseText();
    ASSERT_TRUE(chapters);
    EXPECT_TRUE(parser.problems().empty()) << describe(parser.problems()).toStdString();

    ASSERT_EQ(chapters->size(), 2u);
    EXPECT_EQ((*chapters)[0]->name, "The forge");
    // The sections of both chapters in one list, so that an index runs across chapters: section
    // "2-1" is sections[2].
    std::vector<std::shared_ptr<DocumentSectionVO>> sections;
    for (const auto& chapter : *chapters)
        sections.insert(sections.end(), chapter->sections.begin(), chapter->sections.end());
    struct Expected {
        QString id;
        double start, duration;
        bool manualTransition, hasWaveForms;
    };
    // Each start is the sum of the durations before it: 0 + 12.5 = 12.5, then 12.5 + 17.5 = 30.
    // The last 30 seconds bring the total to the 60 checked below.
    const Expected expected[] = {
        {"1-1", 0, 12.5, false, true}, {"1-2", 12.5, 17.5, true, true}, {"2-1", 30, 30, false, false}};
    // An ASSERT, because the loop indexes `expected` by section and the code below takes
    // sections[2] without another check.
    ASSERT_EQ(sections.size(), std::size(expected));
    for (size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(expected[i].id.toStdString());
        EXPECT_EQ(sections[i]->id.toStdString(), expected[i].id.toStdString());
        EXPECT_DOUBLE_EQ(sections[i]->globalStartTime, expected[i].start);
        EXPECT_DOUBLE_EQ(sections[i]->duration, expected[i].duration);
        EXPECT_EQ(sections[i]->manualTransition, expected[i].manualTransition);
        EXPECT_EQ(sections[i]->hasWaveForms, expected[i].hasWaveForms);
    }
    EXPECT_DOUBLE_EQ(parser.totalDuration(), 60);
    EXPECT_EQ(sections[0]->startCuePoint, "forge_1") << "cue-point names are lowered";

    const InterfaceTextsVO& texts = parser.interfaceTexts();
    // The "_l10n" mark is still in the text here, whereas the photo's src() below comes back with
    // the language filled in.
    EXPECT_EQ(texts.singleWaveform, "assets/help/tutorial-1_l10n.png");
    EXPECT_EQ(texts.doubleWaveformStart, "") << "an entry the file lacks";
    EXPECT_EQ(texts.panHeader, "Drag to browse the film, click to resume");
    EXPECT_EQ(texts.skipText, "Skip the introduction");

    const auto title = elementOf<TitleVO>(*sections[0], "title-forge");
    const auto video = elementOf<VideoVO>(*sections[0], "forge");
    const auto& last = *sections[2];
    const auto stele = elementOf<SteleVO>(last, "stele-marchais");
    const auto photo = elementOf<PhotoVO>(last, "hall");
    const auto text = elementOf<TextVO>(last, "text-1882");
    const auto audio = elementOf<AudioVO>(last, "night");
    // All six are dereferenced below, so one missing or wrongly typed element has to stop the test
    // here.
    ASSERT_TRUE(title && video && stele && photo && text && audio);
    EXPECT_EQ(last.elements.size(), 4u);
    EXPECT_EQ(title->value, "The\nforge");
    EXPECT_DOUBLE_EQ(title->textFadeDelay, 2);
    EXPECT_EQ(video->subtitlesList->src(), "data/en/subtitles/FORGE.xml");
    // Shared pointers compare by address: the second section must hold the very video object of
    // the first, not an equal copy.
    EXPECT_EQ(sections[1]->defaultMedia, video);
    EXPECT_DOUBLE_EQ(stele->secondCaptionDelay, 3);
    // Set after parsing, just before the src() call it is meant for. TearDown's reset keeps it
    // from reaching other tests.
    Options::useLocalMedia = true;
    EXPECT_EQ(photo->src(), "media/photo/hall_en.jpg");
    EXPECT_TRUE(text->isLast) << "the next-to-last text";
    EXPECT_DOUBLE_EQ(text->delay, 5);
    EXPECT_TRUE(audio->loop);
    ASSERT_TRUE(video->waveForm);

    // The waveform object exists as soon as the content is parsed, but what it holds is checked
    // only after the outstanding loads have ended.
    ASSERT_TRUE(Loader::waitForAll());
    const WaveFormVO& waveForm = *video->waveForm;
    EXPECT_EQ(waveForm.cuePoints.size(), 3u);
    ASSERT_EQ(waveForm.parts.size(), 2u);
    const WaveFormPartVO& first = *waveForm.parts[0];
    EXPECT_DOUBLE_EQ(first.startTime, 0);
    EXPECT_DOUBLE_EQ(first.endTime, 12.5);
    EXPECT_EQ(first.points.size(), 4u) << "frames 0, 4, 8 and 12 of the waveform example";
    ASSERT_EQ(first.synthes.size(), 1u);
    EXPECT_EQ(first.synthes[0]->title, "Odile Farrand");
    ASSERT_EQ(first.axisPoints.size(), 2u);
    // `previous` is a plain pointer to a neighbour that the list itself owns, so it is compared
    // with get().
    EXPECT_EQ(first.axisPoints[1]->previous, first.axisPoints[0].get());
    EXPECT_EQ(waveForm.parts[1]->videoSynthes.size(), 1u);
    // The filter looks for this text as it stands, so it must match the log's wording letter for
    // letter; with any other spelling it would find no line and the check would pass whatever was
    // logged.
    EXPECT_TRUE(log.lines().filter("cant't find file").isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(FormatExamplesTest, CuePointExampleGivesSecondsAndLoweredNamesInFileOrder) {
    std::vector<ReadProblemVO> problems;
    const auto list =
        CuePointsParser::parse(firstExampleOf("cue-points.md"), nullptr, "cue-points.md", &problems);
    ASSERT_TRUE(list);
    EXPECT_TRUE(problems.empty()) << describe(problems).toStdString();
    struct Expected {
        QString name;
        double seconds;
    };
    // Times are in seconds from the start of the film, and the index checked below is the place in
    // the list, counted from 0.
    const Expected expected[] = {{"forge_1", 0}, {"forge_2", 12.5}, {"forge_end", 30}};
    ASSERT_EQ(list->size(), std::size(expected));
    for (size_t i = 0; i < list->size(); ++i) {
        EXPECT_EQ((*list)[i]->name.toStdString(), expected[i].name.toStdString());
        EXPECT_DOUBLE_EQ((*list)[i]->time, expected[i].seconds) << expected[i].name.toStdString();
        EXPECT_EQ((*list)[i]->index, int(i));
    }
}

TEST_F(FormatExamplesTest, WaveformExampleIsInThePlainShapeAndFillsItsFirstPart) {
    const QByteArray text = firstExampleOf("waveform.md");
    std::vector<ReadProblemVO> problems;
    const WaveDataVO data = WaveDataParser::parse(text, "waveform.md", &problems);
    ASSERT_TRUE(data.ok);
    EXPECT_TRUE(problems.empty()) << describe(problems).toStdString();
    EXPECT_TRUE(WaveDataScanner::scan(text).has_value()) << "the fast reader takes the tools' shape";
    // The general reader is run on the same text, and its result must agree with what parse()
    // gave, so the choice of reader cannot change the data.
    EXPECT_TRUE(data.readsLike(WaveDataParser::parseDocument(text, "waveform.md")));
    EXPECT_EQ(data.framesPerSecond, 25);
    EXPECT_DOUBLE_EQ(data.maxValue, 40);
    EXPECT_EQ(data.delta, 0);
    // Frames 0 to 15; at 25 frames a second the last one lies at 15 / 25 = 0.6 s, well inside the
    // first part, which lasts 12.5 s.
    ASSERT_EQ(data.points.size(), 16u);
    EXPECT_EQ(data.points[15].frame, 15);

    // The names are in capitals while the cue points read from the example are lowered, so the two
    // must match whatever their case.
    WaveFormVO::PartList parts{std::make_shared<WaveFormPartVO>("FORGE_1", "FORGE_2"),
                               std::make_shared<WaveFormPartVO>("FORGE_2", "FORGE_END")};
    // The links are plain pointers to the parts, not to places in the list, so they stay valid
    // when the list is moved into the waveform.
    parts[0]->next = parts[1].get();
    parts[1]->previous = parts[0].get();
    const auto waveForm = std::make_shared<WaveFormVO>("FORGE", "", "", std::move(parts));
    // The order matters: the cue points are stored, then matched to the parts, and only then can
    // the samples be cut at the parts' limits. An unreadable example gives an empty list, so the
    // test fails in its checks rather than on an empty optional.
    waveForm->setCuePoints(CuePointsParser::parse(firstExampleOf("cue-points.md"), nullptr, "cue-points.md")
                               .value_or(CuePointsParser::CuePointList{}));
    waveForm->setUpWithCuePoints(WaveFormVO::mapOf(waveForm->cuePoints));
    waveForm->cutIntoParts(data, &problems);
    EXPECT_TRUE(problems.empty()) << describe(problems).toStdString();

    const WaveFormPartVO& first = *waveForm->parts[0];
    struct Sample {
        double value, seconds;
    };
    // Four frames at 25 a second make steps of 0.16 s, so frames 0, 4, 8 and 12 give 0, 0.16, 0.32
    // and 0.48. The first part starts at 0, so its own time equals the file's.
    const Sample expected[] = {{2, 0}, {18.75, 0.16}, {31, 0.32}, {16, 0.48}};
    ASSERT_EQ(first.points.size(), std::size(expected)) << "every fourth frame at the built-in step";
    for (size_t i = 0; i < first.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(first.points[i].value, expected[i].value) << i;
        EXPECT_NEAR(first.points[i].partTime(), expected[i].seconds, 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(first.maxValue, 40) << "the file's scale, above every kept sample";
    // A part left without samples is not reported as a problem: the list checked above is still
    // empty.
    EXPECT_TRUE(waveForm->parts[1]->points.empty()) << "the data stops before frame 311";
}

TEST_F(FormatExamplesTest, SubtitleExampleGivesTimedLinesWithTheirBreaks) {
    std::vector<ReadProblemVO> problems;
    const auto parsed =
        SubtitlesListVO::parseTimedText(firstExampleOf("subtitles.md"), "subtitles.md", &problems);
    EXPECT_TRUE(problems.empty()) << describe(problems).toStdString();
    ASSERT_TRUE(parsed);
    const auto& list = *parsed;
    struct Expected {
        double begin, end;
        QString text;
    };
    // Begin and end are in seconds, compared with a small tolerance; a break inside a subtitle
    // becomes a newline in its text.
    const Expected expected[] = {{1.5, 6.11, "There is a letter on Odile\nFarrand's kitchen table."},
                                 {7.31, 12.26, "The furnace will go out in November."}};
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_NEAR(list[i]->begin, expected[i].begin, 1e-9) << i;
        EXPECT_NEAR(list[i]->end, expected[i].end, 1e-9) << i;
        EXPECT_EQ(list[i]->text.toStdString(), expected[i].text.toStdString()) << i;
    }
}

TEST_F(FormatExamplesTest, AnalyticsTagExampleReadsAsThePageSaysAndGivesItsHits) {
    std::vector<ReadProblemVO> problems;
    const auto tags =
        AnalyticsTagsParser::parse(firstExampleOf("analytics-tags.md"), "docs/analytics-tags.md", &problems);
    ASSERT_TRUE(tags);
    EXPECT_TRUE(problems.empty()) << describe(problems).toStdString();
    EXPECT_EQ(tags->endpoint(), "https://stats.example.org/matomo.php");
    EXPECT_EQ(tags->siteId, 1);
    QStringList pages;
    // Key, action name and address are joined into one string per page, so a single comparison
    // covers all three as well as the number and order of the pages.
    for (const AnalyticsPageVO& page : tags->pages)
        pages << page.key + " -> " + page.actionName() + " at " + tags->pageAddress(page);
    EXPECT_EQ(
        pages,
        QStringList({"01_INTRO_lettre -> 2 / 01_INTRO_lettre at https://stats.example.org/01_INTRO_lettre",
                     "about -> 2 / about at https://stats.example.org/about",
                     "twitter -> 2 / twitter at https://stats.example.org/twitter"}));
}

TEST_F(FormatExamplesTest, AnimatedAssetExampleIsFoundByItsLogicalNameAndPlaysAsAStartScreen) {
    // The stage, the loader and the drawing are all 320 by 240, so positions in the drawing can be
    // used directly as pointer positions below.
    TestStage env{320, 240};
    writeFile(install, "assets/anim/poster_en.svg", firstExampleOf("animated-assets.md"));
    Paths::setInstallDir(install.path());
    auto* poster = new PhotoLoader(320, 240, "poster_l10n");
    env.stage.root()->addChild(poster);
    // The loader is given only a logical name; its asset can be asked for once the load has
    // settled.
    env.settleLoads();
    AnimatedAsset* asset = poster->loader()->animatedAsset();
    ASSERT_NE(asset, nullptr) << "assets/anim/poster_en.svg read as an animated asset";
    EXPECT_EQ(asset->naturalWidth(), 320);
    EXPECT_EQ(asset->naturalHeight(), 240);
    EXPECT_EQ(asset->interactiveIds(),
              (QStringList{"embers", "embers-glow", "ember", "start-fullscreen", "start-fullscreen-hover",
                           "start-normal", "start-normal-hover", "partner"}));
    // As the start screen does once its poster is shown.
    poster->setMouseEnabled(true);
    poster->setMouseChildren(true);
    ScenePointer pointer{*env.stage.scene()};

    struct Button {
        QPointF at;
        QString notice;
        QString displayMode;
    };
    for (const Button& button : {Button{{95, 188}, "start_fullscreen", "full-screen"},
                                 Button{{225, 188}, "start_normal", "window"}}) {
        // A new list for every click, so a notice from the first button cannot count for the
        // second.
        std::vector<DisplayEvent> notices;
        const auto listener = poster->eventSgnl.add([&](DisplayEvent& event) {
            // The plain click comes through the same signal and is left out, so exactly one notice
            // must remain.
            if (event.type != DisplayEvent::CLICK)
                notices.push_back(event);
        });
        pointer.click(button.at);
        // The listener refers to `notices`, which ends with this round. It is removed before the
        // ASSERT, which could leave the test with the listener still attached.
        poster->eventSgnl.remove(listener);
        ASSERT_EQ(notices.size(), 1u) << button.notice.toStdString();
        EXPECT_EQ(notices[0].type.toStdString(), button.notice.toStdString());
        EXPECT_EQ(notices[0].data, (QVariantMap{{"displayMode", button.displayMode}}));
    }

    BrowserStandIn browser;
    pointer.click({295, 25});
    // Comparing the whole list also fails on a second opening of the same address.
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://www.example.org/")}));

    // The expected angle counts on no animation time having passed before this line: an extra half
    // second earlier would give 1.5 x 6 = 9 degrees.
    env.advance(1);
    EXPECT_NEAR(asset->elementById("ember")->rotation(), 6, 1e-9) << "6 degrees a second";

    Sprite* glow = asset->elementById("embers-glow");
    EXPECT_FALSE(glow->isVisible());
    // The hover must begin before time is advanced, since the fade needs the full 0.2 s to reach
    // an opacity of 1.
    pointer.moveTo({120, 30});
    env.advance(0.2);
    EXPECT_TRUE(glow->isVisible());
    EXPECT_DOUBLE_EQ(glow->opacity(), 1) << "faded in over 0.2 s";
}

} // namespace
