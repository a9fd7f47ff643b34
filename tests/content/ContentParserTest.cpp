/*
 * Checks the records the content parser builds from a file: sections on a single time line,
 * elements shared between them, waveforms and their parts, interface texts and reported problems.
 * The first group parses fixture files through ContentFixture; reading starts loads, which are
 * left to the fixture's TearDown unless a test needs them finished sooner. The second group drives
 * ContentParser directly on small documents from contentWith, whose fixed layout lets a case place
 * an odd value on a known line and then look for the problem reported there.
 */
#include "ContentFixture.h"

#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "support/LogCapture.h"
#include "waveform_data/WaveFormVO.h"

#include <cmath>

namespace {
using ContentParserTest = ContentFixture;

// Gives null both when no element has the id and when the element found is of another type than T.
// Callers dereference the result, so both must be right.
template <class T> std::shared_ptr<T> elementOf(const DocumentSectionVO& section, const QString& id) {
    for (const auto& element : section.elements) {
        if (element->id == id)
            return std::dynamic_pointer_cast<T>(element);
    }
    return nullptr;
}

// Each section starts where the one before ends, and a new chapter does not restart the clock: 1-3
// ends the first chapter at 137.75 and section 2 starts there. The previous and next links cross
// chapters in the same way and are null only at the two ends of the list.
TEST_F(ContentParserTest, SectionsLieEndToEndOnOneTimeLine) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    const auto sections = sectionsOf(*chapters);
    struct Expected {
        QString id;
        double start, end;
    };
    const Expected expected[] = {{"1-1", 0, 75.5},       {"1-2", 75.5, 85},        {"1-3", 85, 137.75},
                                 {"2", 137.75, 177.75},  {"2-h1", 177.75, 197.75}, {"2-h2", 197.75, 207.75},
                                 {"3", 207.75, 237.75},  {"4-1", 237.75, 267.75},  {"4-2", 267.75, 297.75},
                                 {"4-3", 297.75, 327.75}};
    // The loop below indexes the expected table with the sections' index, so a difference in size
    // has to stop the test here.
    ASSERT_EQ(sections.size(), std::size(expected));
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i]->id, expected[i].id);
        EXPECT_DOUBLE_EQ(sections[i]->globalStartTime, expected[i].start) << expected[i].id.toStdString();
        EXPECT_DOUBLE_EQ(sections[i]->globalEndTime, expected[i].end) << expected[i].id.toStdString();
        EXPECT_EQ(sections[i]->previous, i == 0 ? nullptr : sections[i - 1].get());
        EXPECT_EQ(sections[i]->next, i + 1 == sections.size() ? nullptr : sections[i + 1].get());
    }
    EXPECT_DOUBLE_EQ(sections[2]->globalEndTime, 137.75) << "the first chapter alone";
    // The total is the end of the last section, 4-3.
    EXPECT_DOUBLE_EQ(parser->totalDuration(), 327.75);
}

// The 30 seconds are not just shown on the section, they take their place on the time line:
// section 3 runs from 207.75 to 237.75 and pushes the later ones back.
TEST_F(ContentParserTest, ZeroMissingOrNonNumericDurationsCountThirtySeconds) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    for (const QString id : {"3", "4-1", "4-2"}) {
        const auto section = sectionById(*chapters, id);
        EXPECT_DOUBLE_EQ(section->duration, 30) << id.toStdString();
    }
    EXPECT_DOUBLE_EQ(sectionById(*chapters, "4-2")->durationForPan, 30);
}

// Panning sees only visible sections. The hidden 1-2 lasts 85 - 75.5 = 9.5, so 1-1 counts 75.5 +
// 9.5 = 85, while a hidden section keeps just its own time, 20 for 2-h1. The pan links skip hidden
// neighbours: from 2-h2 back to 2, and from 2 forward to 3.
TEST_F(ContentParserTest, HiddenSectionsLendTheirDurationToTheVisibleOneBefore) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    EXPECT_DOUBLE_EQ(sectionById(*chapters, "1-1")->durationForPan, 85);
    EXPECT_DOUBLE_EQ(sectionById(*chapters, "2")->durationForPan, 70) << "40 + two hidden of 20 and 10";
    EXPECT_DOUBLE_EQ(sectionById(*chapters, "2-h1")->durationForPan, 20);
    EXPECT_EQ(sectionById(*chapters, "2-h2")->previousForPan(), sectionById(*chapters, "2").get());
    EXPECT_EQ(sectionById(*chapters, "2")->nextForPan(), sectionById(*chapters, "3").get());
    EXPECT_EQ(sectionById(*chapters, "4-3")->nextForPan(), nullptr);

    // Time is lent backwards only. With no visible section before it, the hidden one's 20 is not
    // passed on to the section after it.
    const auto hiddenFirst = read("hidden-first.xml");
    ASSERT_TRUE(hiddenFirst);
    EXPECT_DOUBLE_EQ(sectionById(*hiddenFirst, "h")->durationForPan, 20);
    EXPECT_DOUBLE_EQ(sectionById(*hiddenFirst, "v")->durationForPan, 40)
        << "a hidden first section adds to nobody";
}

// On the last section of a chapter the chapter's transition is written over the section's own
// answer, so that attribute alone does not tell what the flag will be.
TEST_F(ContentParserTest, TheChapterTransitionDecidesItsLastSection) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    EXPECT_FALSE(sectionById(*chapters, "1-3")->manualTransition) << "auto chapter overrides its own yes";
    EXPECT_TRUE(sectionById(*chapters, "3")->manualTransition) << "manual chapter";
    EXPECT_FALSE(sectionById(*chapters, "2")->manualTransition);
    EXPECT_FALSE(sectionById(*chapters, "4-3")->manualTransition) << "no transition";
}

// In a section of three elements the marked one is the second. The mark is kept on the element's
// record, not on its place in a section, so a record used by several sections shows it in all of
// them.
TEST_F(ContentParserTest, TheNextToLastTextOfThreeOrMoreIsMarkedLast) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    EXPECT_TRUE(elementOf<TextVO>(*sectionById(*chapters, "1-1"), "1-text-1")->isLast);
    EXPECT_FALSE(elementOf<TextVO>(*sectionById(*chapters, "2-h1"), "1-text-2")->isLast) << "two elements";
    EXPECT_TRUE(elementOf<TextVO>(*sectionById(*chapters, "1-2"), "shared-text")->isLast)
        << "the shared record was marked by section 3";
}

// Sections naming the same id hold the same record, and each one read writes its settings into it.
// An absent attribute is written too, as its default, so a later section does not merely add to an
// earlier one: it can take a loop or a fade delay away.
TEST_F(ContentParserTest, TheSectionReadLastDecidesSharedElementSettings) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    const auto first = elementOf<TextVO>(*sectionById(*chapters, "1-2"), "shared-text");
    const auto later = elementOf<TextVO>(*sectionById(*chapters, "3"), "shared-text");
    // Compares the pointers: one record, not two equal copies.
    EXPECT_EQ(first, later);
    EXPECT_DOUBLE_EQ(first->delay, 7);
    EXPECT_DOUBLE_EQ(first->duration, 6);
    const auto title = elementOf<TitleVO>(*sectionById(*chapters, "4-2"), "1-title");
    EXPECT_DOUBLE_EQ(title->textFadeDelay, 0) << "the later child gives no fade delay";
    EXPECT_FALSE(elementOf<AudioVO>(*sectionById(*chapters, "3"), "03_RH.mp3")->loop)
        << "section 3 said yes, the later 4-3 says nothing";
}

// What comes first in a section counts: a photo at its head prevents waveforms, a title does not.
// The flag is compared as exact text, so "No" leaves the waveforms on and "no" turns them off,
// those of an audio included.
TEST_F(ContentParserTest, ElementsClassifyWaveFormsByOrderAndFlags) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    const auto photoFirst = sectionById(*chapters, "2");
    EXPECT_FALSE(photoFirst->hasWaveForms);
    EXPECT_TRUE(photoFirst->preventWaveForms);
    const auto videosFirst = sectionById(*chapters, "3");
    EXPECT_TRUE(videosFirst->hasWaveForms);
    EXPECT_EQ(videosFirst->videoElements.size(), 2u);
    EXPECT_EQ(videosFirst->defaultMedia->id, "04B_RH.flv");
    const auto titleThenVideo = sectionById(*chapters, "4-2");
    EXPECT_TRUE(titleThenVideo->hasWaveForms) << "a title does not prevent, and No is not no";
    EXPECT_FALSE(sectionById(*chapters, "4-3")->hasWaveForms) << "waveform no forbids even an audio's";
    EXPECT_FALSE(sectionById(*chapters, "4-3")->defaultMedia) << "a default media that is not a video";
}

// The list is cut at its commas and not trimmed: in "a, b" the second id is " b", with its space,
// and matches no waveform. The entry stays in the list as null, so positions still follow the
// attribute.
TEST_F(ContentParserTest, AudioWaveFormIdsAreTakenVerbatim) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    const auto section = sectionById(*chapters, "3");
    ASSERT_TRUE(section->audioElement);
    ASSERT_TRUE(section->audioElement->waveForms);
    const auto& list = *section->audioElement->waveForms;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "wf-audio");
    EXPECT_EQ(list[1], nullptr) << "\" wf-04B\" names nothing";
    // Two videos and two audio entries make four, the last of them null: code that walks this list
    // has to check each entry.
    const auto waveForms = section->waveForms();
    ASSERT_EQ(waveForms.size(), 4u) << "two videos, then the audio's entries, the empty one included";
    EXPECT_EQ(waveForms[1]->id, "wf-04B");
    EXPECT_EQ(waveForms[3], nullptr);
}

// Nothing is waited for here, as the parts, their order and their links come from the content file
// and not from the loads it starts.
TEST_F(ContentParserTest, WaveFormPartsCarrySortedSynthesAndChainedAxisPoints) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    const auto waveForm = sectionById(*chapters, "3")->videoElements[0]->waveForm;
    ASSERT_EQ(waveForm->parts.size(), 2u);
    const auto& first = *waveForm->parts[0];
    const auto& second = *waveForm->parts[1];
    EXPECT_EQ(first.start, "04h_rh_m_02");
    ASSERT_EQ(first.synthes.size(), 2u);
    // The synthes are sorted, so the first in the list need not be the first in the file.
    EXPECT_EQ(first.synthes[0]->title, "Earlier");
    EXPECT_EQ(first.synthes[0]->part, &first);
    EXPECT_DOUBLE_EQ(first.synthes[0]->position, -0.2);
    ASSERT_EQ(first.videoSynthes.size(), 1u);
    // Only the synthes of the part's own list point back to it; those of the video list have no
    // part, so code shared by both must allow for null.
    EXPECT_EQ(first.videoSynthes[0]->part, nullptr);
    ASSERT_EQ(first.axisPoints.size(), 2u);
    EXPECT_EQ(first.axisPoints[0]->previous, nullptr);
    EXPECT_EQ(first.axisPoints[1]->previous, first.axisPoints[0].get());
    EXPECT_DOUBLE_EQ(first.axisPoints[1]->amplitude, 0.5) << "not a number takes the default";
    // The chain of axis points belongs to the whole waveform: the first point of a part follows
    // the last point of the part before.
    EXPECT_EQ(second.axisPoints[0]->previous, first.axisPoints[1].get()) << "across the part boundary";
    EXPECT_DOUBLE_EQ(second.axisPoints[0]->center, 0);
    EXPECT_DOUBLE_EQ(second.axisPoints[0]->delay, 2);
    EXPECT_EQ(first.next, &second);
    EXPECT_EQ(second.previous, &first);
    EXPECT_EQ(first.waveForm, waveForm.get());
    EXPECT_EQ(waveForm->video, sectionById(*chapters, "3")->videoElements[0].get());
}

// The texts are chosen while the file is parsed, so the device is set first and the file is read
// again for each one.
TEST_F(ContentParserTest, InterfaceTextsFollowTheDevice) {
    for (const bool mobile : {false, true}) {
        DeviceUtils::setMobileOverride(mobile);
        ASSERT_TRUE(read());
        const InterfaceTextsVO& texts = parser->interfaceTexts();
        EXPECT_EQ(texts.singleWaveform,
                  mobile ? "assets/help/single_tablet.png" : "assets/help/single_desktop.png");
        // A picture missing for the tablet stays empty; the desktop's is not used in its place.
        EXPECT_EQ(texts.doubleWaveformEnd, mobile ? "" : "assets/help/end_desktop.png");
        EXPECT_EQ(texts.panViewDisplayed, "assets/l10n/tutorial-4.png");
        EXPECT_EQ(texts.panHeader, mobile ? "Swipe to browse" : "Drag sideways to browse");
        EXPECT_EQ(texts.skipText, "Skip the introduction");
        EXPECT_EQ(texts.facebookURL, "https://127.0.0.1/share/facebook");
        EXPECT_EQ(texts.twitterURL, "https://127.0.0.1/share/twitter");
        // This round's loads are finished before the next read replaces the parser.
        EXPECT_TRUE(Loader::waitForAll());
    }
}

// The file holds a backslash followed by an n, two characters. Titles and texts turn the pair into
// one line break, while a description keeps both.
TEST_F(ContentParserTest, TextFieldsTurnBackslashNIntoLineBreaksButDescriptionsKeepThem) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    EXPECT_EQ(elementOf<TitleVO>(*sectionById(*chapters, "1-1"), "1-title")->value, "Chapter\none");
    EXPECT_EQ(elementOf<TextVO>(*sectionById(*chapters, "1-1"), "1-text-1")->value, "First\nline");
    EXPECT_EQ(sectionById(*chapters, "1-3")->description, "Line\\nkept");
    const auto stele = elementOf<SteleVO>(*sectionById(*chapters, "4-1"), "2-Stele");
    EXPECT_EQ(stele->secondCaption, "1918");
    EXPECT_DOUBLE_EQ(stele->secondCaptionDelay, 0);
    EXPECT_DOUBLE_EQ(stele->titleDelay, 1);
}

TEST_F(ContentParserTest, SectionAttributesAndSubtitlePaths) {
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    const auto first = sectionById(*chapters, "1-1");
    EXPECT_EQ(first->startCuePoint, "start");
    EXPECT_EQ(first->endCuePoint, "intro_end");
    EXPECT_EQ(first->tag, "01_INTRO_lettre");
    EXPECT_EQ(first->videoElements[0]->subtitlesList->src(), "data/fr/subtitles/01_INTRO.xml");
    // With no file name the path is the bare folder, so a path that is not empty does not prove
    // that there are subtitles.
    EXPECT_EQ(sectionById(*chapters, "3")->videoElements[0]->subtitlesList->src(), "data/fr/subtitles/");
    const auto third = sectionById(*chapters, "3");
    EXPECT_DOUBLE_EQ(third->haloInDuration, 1);
    EXPECT_DOUBLE_EQ(third->fadeOutDuration, 2.5);
    EXPECT_EQ(third->poster, "poster3.jpg");
    EXPECT_TRUE(sectionById(*chapters, "2")->activeNavigation);
    EXPECT_TRUE(sectionById(*chapters, "4-1")->inheritMedia);
    EXPECT_DOUBLE_EQ(third->videoElements[0]->transitionAudioStart, 1.5);
}

TEST_F(ContentParserTest, UnknownIdsAreLoggedSkippedAndListedWithTheirLine) {
    // Has to exist before the reading, which is when the message is logged.
    LogCapture log;
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    EXPECT_TRUE(log.contains("element missing not found!"));
    // The unknown element leaves no null behind: the section holds only what was found.
    EXPECT_EQ(sectionById(*chapters, "4-3")->elements.size(), 1u);
    const auto& problems = parser->problems();
    const auto found = std::find_if(problems.begin(), problems.end(), [](const ReadProblemVO& p) {
        return p.message == "element missing not found!";
    });
    ASSERT_NE(found, problems.end());
    EXPECT_EQ(found->file, "data/fr/content.xml");
    // A line of the fixture file itself: adding or removing lines above it there changes this
    // number.
    EXPECT_EQ(found->line, 94);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const ReadProblemVO& p) {
        return p.message == "waveform \"wf-nowhere\" not found";
    }));
}

// Creating the elements is what starts the loads, so a file must be refused before that step. The
// parser is kept although read gives nothing, which is how its one problem can still be asked for.
TEST_F(ContentParserTest, AFileMissingAPartOrWithAnEmptyChapterIsNotReadAndStartsNothing) {
    for (const QString name : {"unreadable-no-chapters.xml", "unreadable-empty-chapter.xml"}) {
        EXPECT_FALSE(read(name)) << name.toStdString();
        EXPECT_EQ(parser->problems().size(), 1u);
        EXPECT_EQ(Loader::pending(), 0);
    }
}

// The count is checked before the wait because completions run inside waitForAll, on this thread;
// afterwards it must be back at 0.
TEST_F(ContentParserTest, CreatingTheElementsStartsEveryCuePointAndWaveFormLoad) {
    LogCapture log;
    const auto chapters = read();
    ASSERT_TRUE(chapters);
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 2) << "the two cue-point files";
    ASSERT_TRUE(Loader::waitForAll());
    EXPECT_DOUBLE_EQ(ResourceManager::loadingAssets, 0);
    const auto waveForm = sectionById(*chapters, "3")->videoElements[0]->waveForm;
    ASSERT_EQ(waveForm->cuePoints.size(), 3u);
    // The part names its bounds by cue point, so its times are known only once the cue-point file
    // is loaded: here 10 to 17.64, between which the points are sampled.
    EXPECT_DOUBLE_EQ(waveForm->parts[0]->startTime, 10);
    EXPECT_DOUBLE_EQ(waveForm->parts[0]->endTime, 17.64);
    EXPECT_FALSE(waveForm->parts[0]->points.empty());
    // This must match the logged message letter for letter, spelling included: a filter that never
    // matches would pass whatever was logged.
    EXPECT_TRUE(log.lines().filter("cant't find file").isEmpty());
}
} // namespace

namespace {
// One chapter of sections built from `sections`, over elements, waveforms and share
// addresses given as they would be written; each on a line of its own, so that a
// problem's line tells which.
QByteArray contentWith(const QByteArray& waveforms, const QByteArray& elements, const QByteArray& sections,
                       const QByteArray& urls = "") {
    return "<project>\n<tutorials/>\n<urls>" + urls + "</urls>\n<waveforms>\n" + waveforms +
           "</waveforms>\n<elements>\n" + elements + "</elements>\n<chapters><chapter id=\"1\">\n" +
           sections + "</chapter></chapters>\n</project>";
}

TEST(ContentOddValuesTest, EveryOddValueIsSaidWithItsLineAndTakenAsAbsent) {
    struct Case {
        QByteArray waveforms, elements, sections, urls;
        QString problem;
        int line;
    };
    const Case cases[] = {
        {"", "", "<section id=\"s\" duration=\"-5\"/>\n", "", "<section> duration=\"-5\" is below 0", 9},
        {"", "", "<section id=\"s\" duration=\"inf\"/>\n", "",
         "<section> duration=\"inf\" is not a finite number", 9},
        {"", "", "<section id=\"s\" duration=\"1e308\"/>\n<section id=\"t\" duration=\"1e308\"/>\n", "",
         "section t makes the programme endless: it lasts 30 s instead", 10},
        {"", "<photo id=\"p\" src=\"a.jpg\"/>\n",
         "<section id=\"s\"><photo id=\"p\" delay=\"nan\"/></section>\n", "",
         "<photo> delay=\"nan\" is not a finite number", 10},
        {"", "<video id=\"v\" src=\"a.flv\" transitionAudioStart=\"-1\"/>\n", "<section id=\"s\"/>\n", "",
         "<video> transitionAudioStart=\"-1\" is below 0", 7},
        {"<waveform id=\"w\"><part start=\"a\" end=\"b\"><axisPoint time=\"1\" "
         "center=\"nan\"/></part></waveform>\n",
         "", "<section id=\"s\"/>\n", "", "<axisPoint> center=\"nan\" is not a finite number", 5},
        {"", "<text id=\"t\" value=\"a\"/>\n<text id=\"t\" value=\"b\"/>\n", "<section id=\"s\"/>\n", "",
         "element id \"t\" comes twice", 8},
        {"", "", "<section id=\"s\"/>\n<section id=\"s\"/>\n", "", "section id \"s\" comes twice", 10},
        {"<waveform id=\"w\" src=\"../../etc/w.xml\"/>\n<waveform id=\"w\"/>\n", "", "<section id=\"s\"/>\n",
         "", "<waveform> src=\"../../etc/w.xml\" leaves its folder: the file name is refused", 5},
        {"<waveform id=\"w\" src=\"w.xml\"/>\n<waveform id=\"w\"/>\n", "", "<section id=\"s\"/>\n", "",
         "waveform id \"w\" comes twice", 6},
        {"", "<audio id=\"a\" src=\"/etc/passwd\"/>\n", "<section id=\"s\"/>\n", "",
         "<audio> src=\"/etc/passwd\" leaves its folder", 7},
        {"", "", "<section id=\"s\"/>\n", "<facebook>javascript:alert(1)</facebook>",
         "<facebook> \"javascript:alert(1)\" is not an http or https address: nothing is opened", 3},
    };
    for (const Case& c : cases) {
        ContentParser parser("odd.xml", contentWith(c.waveforms, c.elements, c.sections, c.urls));
        const auto chapters = parser.parseText();
        ASSERT_TRUE(chapters) << c.problem.toStdString();
        // Only the start of the message is compared, since some go on to say what is done with the
        // value, and other problems may be in the list as well.
        const auto found =
            std::find_if(parser.problems().begin(), parser.problems().end(),
                         [&](const ReadProblemVO& p) { return p.message.startsWith(c.problem); });
        ASSERT_NE(found, parser.problems().end()) << c.problem.toStdString();
        EXPECT_EQ(found->file, "odd.xml");
        EXPECT_EQ(found->line, c.line) << c.problem.toStdString();
        // Holds in every case: no odd value may make the length of the programme infinite or not a
        // number.
        EXPECT_TRUE(std::isfinite(parser.totalDuration())) << c.problem.toStdString();
    }
}

// A tutorial picture is opened as an asset: a name under the assets folder and nothing
// else, neither another folder nor an address.
TEST(ContentOddValuesTest, ATutorialPictureIsAPictureOfTheAssetsFolderAndNothingElse) {
    struct Case {
        QString name;
        bool kept;
    };
    // The fifth name begins with the right folder and then climbs out of it, so looking at the
    // start of the name is not enough; the last stays inside but lies in another folder.
    const Case cases[] = {{"assets/help/tutorial-1_l10n.png", true},
                          {"/etc/passwd", false},
                          {"file:///etc/tutorial.png", false},
                          {"https://example.org/t.png", false},
                          {"assets/../../tutorial.png", false},
                          {"../tutorial.png", false},
                          {"help/tutorial.png", false}};
    for (const Case& c : cases) {
        QByteArray content = contentWith("", "", "<section id=\"s\"/>\n");
        content.replace("<tutorials/>", "<tutorials>\n<tutorial id=\"singleWaveform\" desktop=\"" +
                                            c.name.toUtf8() + "\" mobile=\"" + c.name.toUtf8() +
                                            "\"/>\n</tutorials>");
        ContentParser parser("odd.xml", content);
        ASSERT_TRUE(parser.parseText()) << c.name.toStdString();
        EXPECT_EQ(parser.interfaceTexts().singleWaveform, c.kept ? c.name : QString())
            << c.name.toStdString();
        if (c.kept) {
            EXPECT_TRUE(parser.problems().empty()) << c.name.toStdString();
            continue;
        }
        // One problem and not two, although both attributes are wrong: only the one for the device
        // in use is looked at.
        ASSERT_EQ(parser.problems().size(), 1u) << c.name.toStdString();
        EXPECT_EQ(parser.problems().front().message,
                  "<tutorial> desktop=\"" + c.name +
                      "\" is not a picture of the assets folder: it is refused");
        EXPECT_EQ(parser.problems().front().line, 3);
    }
}

// The neutral value depends on the field: 30 for a section, which must take up time, and 0 for an
// element's delay or duration.
TEST(ContentOddValuesTest, OddValuesGiveTheNeutralValueNeverASignChangeOrAnEndlessProgramme) {
    ContentParser parser("odd.xml",
                         contentWith("<waveform id=\"w\"><part start=\"a\" end=\"b\"><axisPoint time=\"-3\" "
                                     "center=\"nan\"/></part></waveform>\n",
                                     "<photo id=\"p\" src=\"a.jpg\"/>\n",
                                     "<section id=\"a\" duration=\"-5\"><photo id=\"p\" delay=\"inf\" "
                                     "duration=\"-2\"/></section>\n<section id=\"b\" duration=\"1e308\"/>\n"
                                     "<section id=\"c\" duration=\"1e308\"/>\n",
                                     "<twitter>ftp://example.org/</twitter>"));
    const auto chapters = parser.parseText();
    ASSERT_TRUE(chapters);
    const auto& sections = (*chapters)[0]->sections;
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_DOUBLE_EQ(sections[0]->duration, 30) << "the built-in duration, not -5";
    EXPECT_DOUBLE_EQ(sections[1]->duration, 1e308);
    // 30 + 1e308 is still finite, so the second section keeps its duration; adding 1e308 again
    // would overflow, so this one falls back.
    EXPECT_DOUBLE_EQ(sections[2]->duration, 30);
    // In doubles the two 30s are lost beside 1e308, so what this really shows is that the total
    // counts the large duration once and stays finite.
    EXPECT_DOUBLE_EQ(parser.totalDuration(), 30 + 1e308 + 30);
    const auto photo = std::dynamic_pointer_cast<PhotoVO>(sections[0]->elements[0]);
    EXPECT_DOUBLE_EQ(photo->delay, 0);
    EXPECT_DOUBLE_EQ(photo->duration, 0);
    EXPECT_EQ(parser.interfaceTexts().twitterURL, "");
    // Two from the axis point, the first section's duration, two from the photo, the last
    // section's overflow and the ftp address.
    EXPECT_EQ(parser.problems().size(), 7u);
}
} // namespace
