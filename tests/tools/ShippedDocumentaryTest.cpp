// The shipped documentary as the player's own readers see it: both editions, their cue
// points, waveforms, subtitles, options, analytics tags and the animated assets' buttons.
#include "analytics_data/AnalyticsTagsParser.h"
#include "analytics_data/AnalyticsUtils.h"
#include "common/Options.h"
#include "content/AudioVO.h"
#include "content/ContentParser.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "content/VideoVO.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveDataParser.h"
#include "waveform_data/WaveFormVO.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Has no slash at its end; readSourceFile puts one in before the relative path.
const QString SOURCE = QStringLiteral(QEL_SOURCE_DIR);
// These codes serve as folder names under data/, as suffixes of the animated assets and as the
// names of the parameterised tests.
const QStringList LANGUAGES = {"en", "fr"};

// A file that cannot be opened reads as empty bytes, the same as an empty file. The subtitle test
// relies on this to show that the French edition has none, and the parsers are handed the empty
// text when a file is missing.
QByteArray readSourceFile(const QString& relative) {
    QFile file(SOURCE + "/" + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The flat section list shares its objects with the chapters, in chapter order. What a test
// changes through one is therefore seen through the other.
struct Edition {
    ContentParser::ChapterList chapters;
    std::vector<std::shared_ptr<DocumentSectionVO>> sections;
    std::vector<ReadProblemVO> problems;
    double totalDuration = 0;
    InterfaceTextsVO texts;
};

// Reads and parses the edition's content file anew on each call, and a failed parse gives an
// edition without chapters. Tests therefore check the number of sections before they index or take
// the first one.
Edition readEdition(const QString& language) {
    const QString path = "data/" + language + "/content.xml";
    ContentParser parser(path, readSourceFile(path));
    Edition edition;
    edition.chapters = parser.parseText().value_or(ContentParser::ChapterList{});
    // The problems, the total duration and the texts are taken from the parser after parseText()
    // has run.
    edition.problems = parser.problems();
    edition.totalDuration = parser.totalDuration();
    edition.texts = parser.interfaceTexts();
    for (const auto& chapter : edition.chapters)
        for (const auto& section : chapter->sections)
            edition.sections.push_back(section);
    return edition;
}

// Puts one problem on a line, for the messages of failed checks; an empty list gives an empty
// text.
QString describe(const std::vector<ReadProblemVO>& problems) {
    QString text;
    for (const auto& problem : problems)
        text += problem.describe() + "\n";
    return text;
}

// Selects elements by their dynamic type, keeping section order and then element order. The
// results point to the edition's own objects, not to copies.
template <typename T> std::vector<std::shared_ptr<T>> elementsOf(const Edition& edition) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& section : edition.sections)
        for (const auto& element : section->elements)
            if (auto typed = std::dynamic_pointer_cast<T>(element))
                found.push_back(typed);
    return found;
}

// Every waveform the sections name, once, filled from its shipped files as the player fills it.
std::vector<std::shared_ptr<WaveFormVO>> filledWaveForms(const Edition& edition,
                                                         std::vector<ReadProblemVO>& problems) {
    // This option is a static shared by the whole process. It is set before any samples are read
    // and is not put back, and EveryPartFindsItsCuePointsAndSamples counts on the 3.
    Options::pointsFrequency = 3;
    std::vector<std::shared_ptr<WaveFormVO>> waveForms;
    QSet<QString> seen;
    // Takes a waveform once by its id and skips a null one, as a video may have none. Only the
    // first object with an id is filled, so sections that name the same waveform must share one
    // object to see its cue points.
    auto take = [&](const std::shared_ptr<WaveFormVO>& waveForm) {
        if (!waveForm || seen.contains(waveForm->id))
            return;
        // Marked before the files are read, so a waveform whose cue points fail is tried once and
        // its problem is listed once.
        seen.insert(waveForm->id);
        const auto cuePoints = CuePointsParser::parse(readSourceFile(*waveForm->cuePointsSrc),
                                                      waveForm->video, *waveForm->cuePointsSrc, &problems);
        // Without cue points the waveform is left out of the result and its samples are not read,
        // so callers compare the size of the result or the problems to notice it.
        if (!cuePoints)
            return;
        // The order matters: the map is built from the cue points just set, and the parts, whose
        // ends are cue-point names, are cut last.
        waveForm->setCuePoints(*cuePoints);
        waveForm->cuePointsMap = WaveFormVO::mapOf(waveForm->cuePoints);
        const auto data = WaveDataParser::parse(readSourceFile(*waveForm->src), *waveForm->src, &problems);
        waveForm->cutIntoParts(data, &problems);
        waveForms.push_back(waveForm);
    };
    for (const auto& video : elementsOf<VideoVO>(edition))
        take(video->waveForm);
    // An audio element without waveforms counts as an empty list.
    for (const auto& audio : elementsOf<AudioVO>(edition))
        for (const auto& waveForm : audio->waveForms.value_or(AudioVO::WaveFormList{}))
            take(waveForm);
    return waveForms;
}

// The parameter is the language code, so each test below runs once for each edition.
class ShippedDocumentaryTest : public ::testing::TestWithParam<QString> {};

TEST_P(ShippedDocumentaryTest, EditionReadsWithoutAProblem) {
    const auto edition = readEdition(GetParam());
    EXPECT_TRUE(edition.problems.empty()) << describe(edition.problems).toStdString();
    // The exact number guards against a reader that drops sections without reporting a problem.
    ASSERT_EQ(edition.sections.size(), 35u);
    EXPECT_GE(edition.chapters.size(), 3u);
}

TEST_P(ShippedDocumentaryTest, SectionsRunFromTheFirstTagToTheEndWithinEightToFifteenMinutes) {
    const auto edition = readEdition(GetParam());
    // Stops the test on a wrong count, because front() and back() below are undefined on an empty
    // vector.
    ASSERT_EQ(edition.sections.size(), 35u);
    for (size_t i = 0; i < edition.sections.size(); ++i)
        EXPECT_TRUE(edition.sections[i]->tag.startsWith(QStringLiteral("%1_").arg(i + 1, 2, 10, QChar('0'))))
            << edition.sections[i]->tag.toStdString();
    EXPECT_EQ(edition.sections.front()->tag, "01_INTRO_lettre");
    EXPECT_EQ(edition.sections.back()->tag, "35_FIN");
    // The bounds are in seconds: 480 to 900.
    EXPECT_GE(edition.totalDuration, 8 * 60);
    EXPECT_LE(edition.totalDuration, 15 * 60);
    // The first chapter moves on by itself, the later ones wait for the viewer at their end.
    EXPECT_FALSE(edition.chapters.front()->sections.back()->manualTransition);
    // Starts at the second chapter, since the first was just checked for the opposite.
    for (size_t c = 1; c < edition.chapters.size(); ++c)
        EXPECT_TRUE(edition.chapters[c]->sections.back()->manualTransition)
            << edition.chapters[c]->id.toStdString();
}

TEST_P(ShippedDocumentaryTest, HoldsEverySectionTheMiniTimelineNames) {
    const auto edition = readEdition(GetParam());
    QStringList ids;
    for (const auto& section : edition.sections)
        ids << section->id;
    // These 22 ids are the ones the mini timeline's buttons carry, listed again in the asset test
    // below; the two lists have to change together. The edition may hold more sections, and has
    // 35.
    for (const char* id : {"1-1",  "3",  "4-1",  "4-2",  "6-2",  "7",  "8-1",  "8-3", "8-4",  "8-5",  "10-2",
                           "10-3", "11", "12-1", "12-4", "14-2", "15", "16-1", "17",  "19-2", "19-3", "20"})
        EXPECT_TRUE(ids.contains(id)) << id;
}

TEST_P(ShippedDocumentaryTest, UsesEveryKindOfElementAndSetting) {
    const auto edition = readEdition(GetParam());
    // Asks for at least one section that meets all the conditions of a predicate at once. Features
    // spread over different sections do not satisfy it.
    auto any = [&](auto predicate) {
        return std::any_of(edition.sections.begin(), edition.sections.end(), predicate);
    };
    EXPECT_TRUE(any([](const auto& s) { return s->videoElements.size() == 2 && s->defaultMedia; }));
    EXPECT_TRUE(any([](const auto& s) { return s->videoElements.size() == 1 && s->hasWaveForms; }));
    EXPECT_TRUE(any([](const auto& s) { return s->audioElement && s->audioElement->loop; }));
    EXPECT_TRUE(
        any([](const auto& s) { return s->audioElement && !s->audioElement->loop && s->hasWaveForms; }));
    EXPECT_TRUE(any([](const auto& s) {
        return s->inheritMedia && !s->waveFormsEnabled() && !s->poster.isEmpty() && !s->description.isEmpty();
    }));
    // Together with the check before it, this asks for both kinds of section that go on with
    // earlier media: one that shows waveforms and one that does not but has a poster and a
    // description.
    EXPECT_TRUE(any([](const auto& s) { return s->inheritMedia && s->waveFormsEnabled(); }));
    EXPECT_TRUE(any([](const auto& s) { return s->activeNavigation; }));
    EXPECT_TRUE(any([](const auto& s) { return s->hideInPan; }));
    // Checks that the links agree in both directions: the section after a manual transition must
    // point back to the very object it was reached from.
    EXPECT_TRUE(
        any([](const auto& s) { return s->manualTransition && s->next && s->next->previous == s.get(); }));
    EXPECT_TRUE(any([](const auto& s) { return s->haloInDuration > 0 && s->fadeInDuration > 0; }));
    EXPECT_TRUE(any([](const auto& s) { return s->haloOutDuration > 0 && s->fadeOutDuration > 0; }));

    const auto photos = elementsOf<PhotoVO>(edition);
    EXPECT_TRUE(std::any_of(photos.begin(), photos.end(),
                            [](const auto& p) { return p->delay > 0 && p->duration > 0; }));
    // Both values of the flag must occur, as a flag that is the same everywhere would leave one
    // path of the player without an example.
    const auto texts = elementsOf<TextVO>(edition);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t->isLast; }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return !t->isLast; }));
    const auto steles = elementsOf<SteleVO>(edition);
    EXPECT_TRUE(
        std::any_of(steles.begin(), steles.end(), [](const auto& s) { return !s->secondCaption.isEmpty(); }));
    EXPECT_TRUE(
        std::any_of(steles.begin(), steles.end(), [](const auto& s) { return s->secondCaption.isEmpty(); }));
    const auto titles = elementsOf<TitleVO>(edition);
    EXPECT_TRUE(
        std::any_of(titles.begin(), titles.end(), [](const auto& t) { return t->textFadeDuration > 0; }));
    const auto videos = elementsOf<VideoVO>(edition);
    EXPECT_TRUE(std::any_of(videos.begin(), videos.end(),
                            [](const auto& v) { return v->transitionAudio().has_value(); }));

    // The problems are gathered because the call wants a list;
    // EveryPartFindsItsCuePointsAndSamples is the test that requires it to be empty.
    std::vector<ReadProblemVO> problems;
    const auto waveForms = filledWaveForms(edition, problems);
    // Looks through the parts of all filled waveforms and stops at the first that fits.
    auto anyPart = [&](auto predicate) {
        return std::any_of(waveForms.begin(), waveForms.end(), [&](const auto& waveForm) {
            return std::any_of(waveForm->parts.begin(), waveForm->parts.end(), predicate);
        });
    };
    EXPECT_TRUE(anyPart([](const auto& part) { return !part->synthes.empty(); }));
    EXPECT_TRUE(anyPart([](const auto& part) { return !part->videoSynthes.empty(); }));
    EXPECT_TRUE(anyPart([](const auto& part) { return part->axisPoints.size() >= 2; }));
}

TEST_P(ShippedDocumentaryTest, EveryPartFindsItsCuePointsAndSamples) {
    const auto edition = readEdition(GetParam());
    std::vector<ReadProblemVO> problems;
    const auto waveForms = filledWaveForms(edition, problems);
    EXPECT_TRUE(problems.empty()) << describe(problems).toStdString();
    // A lower bound on the number of waveforms, so that the loop below cannot pass by having
    // little or nothing to look at.
    EXPECT_GE(waveForms.size(), 18u);
    for (const auto& waveForm : waveForms) {
        for (const auto& part : waveForm->parts) {
            SCOPED_TRACE(part->start.toStdString());
            EXPECT_TRUE(waveForm->cuePointsMap->count(part->start));
            EXPECT_TRUE(waveForm->cuePointsMap->count(part->end));
            EXPECT_LT(part->startTime, part->endTime);
            // One kept sample every 3 frames at 25 frames a second, give or take the last one.
            const double expected = (part->endTime - part->startTime) * 25 / 3;
            EXPECT_NEAR(double(part->points.size()), expected, 2);
        }
    }
}

// Walks the sections in story order and carries along the waveform of the stream that is playing,
// since a section may bring no media of its own and run on in that of an earlier one.
TEST_P(ShippedDocumentaryTest, SectionBoundsAreCuePointsOfTheStreamThatPlays) {
    const auto edition = readEdition(GetParam());
    std::vector<ReadProblemVO> problems;
    // Called for its effect on the edition's own waveforms, which get their cue points here; the
    // returned list is not needed.
    filledWaveForms(edition, problems);
    std::shared_ptr<WaveFormVO> playing;
    for (const auto& section : edition.sections) {
        SCOPED_TRACE(section->id.toStdString());
        // The video is looked at after the audio and so wins when a section has both. With two
        // videos the default one counts, and the first if none is marked. A section with neither
        // leaves the stream as it was.
        if (section->audioElement && section->audioElement->waveForms)
            playing = section->audioElement->waveForms->front();
        if (!section->videoElements.empty())
            playing =
                (section->defaultMedia ? section->defaultMedia : section->videoElements.front())->waveForm;
        // Fails if the very first section brings no stream, or if its waveform was left unfilled
        // because its cue points could not be read.
        ASSERT_TRUE(playing);
        ASSERT_TRUE(playing->cuePointsMap);
        const auto& cuePoints = *playing->cuePointsMap;
        ASSERT_TRUE(cuePoints.count(section->startCuePoint));
        ASSERT_TRUE(cuePoints.count(section->endCuePoint));
        // The duration given in the content file must agree with the distance between the two cue
        // points to within 10 ms. A cue point that is moved needs its section's duration changed
        // too.
        const double length =
            cuePoints.at(section->endCuePoint)->time - cuePoints.at(section->startCuePoint)->time;
        EXPECT_NEAR(section->duration, length, 0.01);
    }
}

TEST_P(ShippedDocumentaryTest, ParallelStreamsNumberTheirPartsOddAndEvenAndSwitchToTheNextInTheStory) {
    const auto edition = readEdition(GetParam());
    std::vector<ReadProblemVO> problems;
    filledWaveForms(edition, problems);
    int parallelSections = 0;
    for (const auto& section : edition.sections) {
        // Parallel streams are recognised by exactly two videos in the section; others are passed
        // over.
        if (section->videoElements.size() != 2)
            continue;
        ++parallelSections;
        const auto upper = section->videoElements[0]->waveForm;
        const auto lower = section->videoElements[1]->waveForm;
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(upper->parts.back()->end, lower->parts.back()->end) << "common end";
        // Runs the comparison both ways, so a switch from the upper stream to the lower is checked
        // as well as the way back.
        for (const auto& [playing, other] : {std::pair(upper, lower), std::pair(lower, upper)}) {
            for (const auto& part : playing->parts) {
                SCOPED_TRACE(part->start.toStdString());
                const auto number = WaveFormVO::storyNumberOf(part->start);
                ASSERT_TRUE(number);
                // Gives nothing when the other stream has no part to follow, as may happen near
                // the end, and there is then nothing to compare.
                const auto next = other->getNextWaveFormPart(part.get());
                if (!next)
                    continue;
                // The other stream's part that follows carries the next number, or both are
                // in the common stretch, which carries one name in both files.
                const bool common = std::any_of(other->parts.begin(), other->parts.end(),
                                                [&](const auto& p) { return p->start == part->start; });
                // For example, from a part numbered 5 the switch must lead to the other stream's
                // part 6. In the common stretch both streams hold a part of the same name, and the
                // switch must land on that same name.
                if (common)
                    EXPECT_EQ(next->start, part->start);
                else
                    EXPECT_EQ(*WaveFormVO::storyNumberOf(next->start), *number + 1);
            }
        }
    }
    // Without this count the test would pass if no section had two videos, since the loop would
    // check nothing.
    EXPECT_EQ(parallelSections, 4);
}

TEST_P(ShippedDocumentaryTest, OnlyTheEnglishEditionHasSubtitlesAndTheyStayInsideTheirFilm) {
    const auto edition = readEdition(GetParam());
    std::vector<ReadProblemVO> problems;
    const auto waveForms = filledWaveForms(edition, problems);
    int files = 0;
    for (const auto& waveForm : waveForms) {
        // A subtitle file bears the same name as the waveform's sample file and lies in the
        // subtitles folder of its language.
        const QString name = QFileInfo(*waveForm->src).fileName();
        const QByteArray text = readSourceFile("data/" + GetParam() + "/subtitles/" + name);
        // An absent file reads as empty bytes, so this asks that the French edition ships no
        // subtitle text for the film.
        if (GetParam() == "fr") {
            EXPECT_TRUE(text.isEmpty()) << name.toStdString();
            continue;
        }
        ++files;
        const auto subtitles = SubtitlesListVO::parseTimedText(text);
        ASSERT_TRUE(subtitles && !subtitles->empty()) << name.toStdString();
        // Starts again at 0 for each film. A subtitle may begin at the moment the one before it
        // ends, but may not overlap it. A time that is NaN fails the comparisons as well.
        double previousEnd = 0;
        for (const auto& subtitle : *subtitles) {
            SCOPED_TRACE(subtitle->text.toStdString());
            EXPECT_GE(subtitle->begin, previousEnd);
            EXPECT_GT(subtitle->end, subtitle->begin);
            EXPECT_FALSE(subtitle->text.trimmed().isEmpty());
            previousEnd = subtitle->end;
        }
        // The end of the last subtitle is held against the end of the waveform's last part.
        EXPECT_LE(previousEnd, waveForm->parts.back()->endTime);
    }
    if (GetParam() == "en") {
        // Every filled waveform must have been matched by a subtitle file.
        EXPECT_EQ(files, int(waveForms.size()));
    }
}

// The language code becomes the last piece of the test name, which makes it possible to run one
// edition by a filter.
INSTANTIATE_TEST_SUITE_P(Editions, ShippedDocumentaryTest, ::testing::ValuesIn(LANGUAGES),
                         [](const auto& info) { return info.param.toStdString(); });

TEST(ShippedEditionsTest, ShareOneStructure) {
    const auto english = readEdition("en");
    const auto french = readEdition("fr");
    // The loops pair the editions by index, so unequal sizes must end the test before the French
    // list is read past its end.
    ASSERT_EQ(english.sections.size(), french.sections.size());
    ASSERT_EQ(english.chapters.size(), french.chapters.size());
    for (size_t i = 0; i < english.sections.size(); ++i) {
        const auto& en = *english.sections[i];
        const auto& fr = *french.sections[i];
        SCOPED_TRACE(en.id.toStdString());
        EXPECT_EQ(en.id, fr.id);
        EXPECT_EQ(en.tag, fr.tag);
        EXPECT_EQ(en.startCuePoint, fr.startCuePoint);
        EXPECT_EQ(en.endCuePoint, fr.endCuePoint);
        // The two files must give the same length, not merely a close one: the translation may
        // change words but not timing.
        EXPECT_DOUBLE_EQ(en.duration, fr.duration);
        ASSERT_EQ(en.elements.size(), fr.elements.size());
        // Elements are matched by position, so their order must agree as well as their ids.
        for (size_t e = 0; e < en.elements.size(); ++e)
            EXPECT_EQ(en.elements[e]->id, fr.elements[e]->id);
        EXPECT_NE(en.description.isEmpty(), true);
    }
}

TEST(ShippedEditionsTest, GiveTheScreensPartsTheirTextsInTheirLanguage) {
    struct Expected {
        QString language, panHeader, skipText;
    };
    const QString share = "https://www.facebook.example.org/sharer?u=https://dernier-feu.example.org/";
    for (const Expected& e :
         {Expected{"en", "Drag to browse the film, click to resume", "Skip the introduction"},
          Expected{"fr", "Glissez pour parcourir le film, cliquez pour reprendre",
                   "Passer l'introduction"}}) {
        const InterfaceTextsVO texts = readEdition(e.language).texts;
        const std::string label = e.language.toStdString();
        // The same four image paths are expected for both languages; of the texts compared here,
        // the header and the skip text are the ones that differ.
        EXPECT_EQ(texts.singleWaveform, "assets/help/tutorial-1_l10n.png") << label;
        EXPECT_EQ(texts.doubleWaveformStart, "assets/help/tutorial-2_l10n.png") << label;
        EXPECT_EQ(texts.doubleWaveformEnd, "assets/help/tutorial-3_l10n.png") << label;
        EXPECT_EQ(texts.panViewDisplayed, "assets/l10n/tutorial-4.png") << label;
        EXPECT_EQ(texts.panHeader, e.panHeader) << label;
        EXPECT_EQ(texts.skipText, e.skipText) << label;
        EXPECT_EQ(texts.facebookURL, share) << label;
        EXPECT_TRUE(texts.twitterURL.startsWith("https://twitter.example.org/intent/tweet?url=")) << label;
    }
}

TEST(ShippedOptionsTest, GiveTheShippedValues) {
    // Writes the values into the static Options, where they remain for tests run later in the same
    // process. A failed read stops here, so the built-in values are not mistaken for shipped ones.
    ASSERT_TRUE(Options::applyText(readSourceFile("data/qel-options.xml")));
    EXPECT_EQ(Options::videosBitRates, QList<int>({300, 1000, 2000, 3000}));
    // Checking the start and the end apart leaves what stands between them, such as a port, free
    // to change.
    EXPECT_TRUE(Options::videosBaseURL.startsWith("rtmp://127.0.0.1"));
    EXPECT_TRUE(Options::videosBaseURL.endsWith("/cfx/st/"));
    EXPECT_TRUE(Options::photosBaseURL.startsWith("http://127.0.0.1"));
    EXPECT_TRUE(Options::audiosBaseURL.startsWith("http://127.0.0.1"));
    EXPECT_TRUE(Options::pauseWhenSwitching);
    EXPECT_DOUBLE_EQ(Options::pauseWhenSwitchingDuration, 2);
    EXPECT_DOUBLE_EQ(Options::panSpeed, 5);
    EXPECT_DOUBLE_EQ(Options::panDeceleration, 0.3);
    EXPECT_FALSE(Options::audio);
    EXPECT_DOUBLE_EQ(Options::videoPreviewAlpha, 0.3);
    // The shipped value differs from the built-in 4 and equals the 3 that filledWaveForms sets.
    EXPECT_EQ(Options::pointsFrequency, 3);
    EXPECT_DOUBLE_EQ(Options::waveformVisibleDuration, 45);
    EXPECT_DOUBLE_EQ(Options::amplitudeFactor, 0.7);
    EXPECT_EQ(Options::beaconURL, "");
}

TEST(ShippedAnalyticsTagsTest, ReadCleanlyAndListTheSectionTagsThenTheFiveFixedKeysInLatin1) {
    const QByteArray text = readSourceFile("data/qel-analytics.xml");
    // Looks at the raw bytes, since the declared encoding must be on the first line for the parser
    // to decode the names by it.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    std::vector<ReadProblemVO> problems;
    const auto tags = AnalyticsTagsParser::parse(text, "data/qel-analytics.xml", &problems);
    ASSERT_TRUE(tags);
    EXPECT_TRUE(problems.empty()) << describe(problems).toStdString();
    // A publisher who names a collector in the shipped file changes this result.
    EXPECT_EQ(tags->endpoint(), "") << "analytics are off until a publisher names a collector";
    EXPECT_EQ(tags->siteId, 1);
    QStringList keys;
    for (const AnalyticsPageVO& page : tags->pages) {
        keys << page.key;
        EXPECT_EQ(page.name, page.key);
        EXPECT_EQ(page.level2, 2);
    }
    // Takes the tags from the English edition; ShareOneStructure makes sure the French ones are
    // the same. Adding, renaming or moving a section requires the same change in the analytics
    // file.
    QStringList expected;
    for (const auto& section : readEdition("en").sections)
        expected << section->tag;
    expected << AnalyticsUtils::ABOUT << AnalyticsUtils::HELP << AnalyticsUtils::NAVIGATION
             << AnalyticsUtils::FACEBOOK << AnalyticsUtils::TWITTER;
    EXPECT_EQ(keys, expected);
    // 35 section tags and 5 fixed keys make 40.
    EXPECT_EQ(keys.size(), 40);
}

// Attributes of every element of an animated asset that carries `attribute`, in document order.
std::vector<pugi::xml_node> nodesWith(const pugi::xml_document& document, const char* attribute) {
    // The nodes are handles into the document, which has to outlive them. The attribute name is
    // put into the XPath expression as it is, so it must be a plain name.
    std::vector<pugi::xml_node> nodes;
    for (auto node : document.select_nodes((std::string("//*[@") + attribute + "]").c_str()))
        nodes.push_back(node.node());
    return nodes;
}

class ShippedAnimatedAssetTest : public ::testing::TestWithParam<QString> {
protected:
    // Loads the asset of the tested language, such as "poster_en.svg". A missing file reads as
    // empty text, which does not parse; that is recorded, and the returned empty document then
    // fails the callers' checks on lists and counts.
    pugi::xml_document load(const QString& name) {
        pugi::xml_document document;
        const QByteArray text = readSourceFile("assets/anim/" + name + "_" + GetParam() + ".svg");
        EXPECT_TRUE(document.load_buffer(text.constData(), size_t(text.size()))) << name.toStdString();
        return document;
    }
};

TEST_P(ShippedAnimatedAssetTest, MiniTimelineHasTheTwentyTwoChapterButtonsInProgrammeOrder) {
    const auto document = load("mini-timeline");
    const auto buttons = nodesWith(document, "data-notify");
    // The same ids as in HoldsEverySectionTheMiniTimelineNames, but here their order counts.
    const QStringList expected = {"1-1", "3",    "4-1",  "4-2",  "6-2",  "7",    "8-1",  "8-3",
                                  "8-4", "8-5",  "10-2", "10-3", "11",   "12-1", "12-4", "14-2",
                                  "15",  "16-1", "17",   "19-2", "19-3", "20"};
    QStringList ids;
    // Lies below the first possible position, so a first button at 0 is accepted.
    double previousX = -1;
    for (const auto& button : buttons) {
        EXPECT_STREQ(button.attribute("data-notify").value(), "timeline_navigation");
        EXPECT_FALSE(QString(button.attribute("id").value()).isEmpty());
        // Searches direct children alone; a hover layer nested deeper in the button is not found.
        EXPECT_FALSE(button.find_child_by_attribute("data-role", "hover").empty());
        ids << button.attribute("data-section-id").value();
        // A button without a circle or a cx reads as 0, which breaks the strictly rising order for
        // any button after the first.
        const double x = button.child("circle").attribute("cx").as_double();
        EXPECT_GT(x, previousX);
        previousX = x;
    }
    EXPECT_EQ(ids, expected);
}

TEST_P(ShippedAnimatedAssetTest, PosterOffersBothStartsAndAPartnerInANewWindow) {
    const auto document = load("poster");
    QStringList notifications;
    for (const auto& button : nodesWith(document, "data-notify"))
        notifications << button.attribute("data-notify").value();
    // Document order counts: the full-screen start comes before the normal one.
    EXPECT_EQ(notifications, QStringList({"start_fullscreen", "start_normal"}));
    const auto links = nodesWith(document, "data-href");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_STREQ(links[0].attribute("data-target").value(), "new");
    EXPECT_TRUE(QString(links[0].attribute("data-href").value()).contains(".example.org/"));
    EXPECT_EQ(nodesWith(document, "data-spin").size(), 1u);
    QStringList zones;
    // Checks hover from both sides: a zone must contain a hover layer as a direct child, and a
    // hover layer must sit directly in something that reacts to the pointer.
    for (const auto& node : nodesWith(document, "data-role")) {
        const QString role = node.attribute("data-role").value();
        if (role == "hover-zone") {
            zones << node.attribute("id").value();
            EXPECT_FALSE(node.find_child_by_attribute("data-role", "hover").empty())
                << qPrintable(zones.last());
            continue;
        }
        // Roles other than the two handled here end the test, so a new role in the poster needs a
        // branch of its own.
        ASSERT_EQ(role, "hover");
        // A hover layer reacts to the pointer over its button, link or hover zone.
        const auto owner = node.parent();
        EXPECT_TRUE(!owner.attribute("data-notify").empty() || !owner.attribute("data-href").empty() ||
                    QString(owner.attribute("data-role").value()) == "hover-zone")
            << node.attribute("id").value();
    }
    EXPECT_EQ(zones, QStringList({"background", "waveform"}));
}

TEST_P(ShippedAnimatedAssetTest, AboutHasTheNineLinksWithTheirWindows) {
    const auto document = load("about");
    QStringList ids;
    QStringList newWindow;
    for (const auto& link : nodesWith(document, "data-href")) {
        ids << link.attribute("id").value();
        EXPECT_TRUE(QString(link.attribute("data-href").value()).startsWith("https://"));
        if (QString(link.attribute("data-target").value()) == "new")
            newWindow << link.attribute("id").value();
    }
    EXPECT_EQ(ids, QStringList({"legal-notice", "project", "producer-logo", "partner-1", "partner-2",
                                "partner-3", "partner-4", "partner-5", "partner-6"}));
    // Exactly one link opens a new window, and which one depends on the edition: partner-6 in
    // English, partner-2 in French.
    EXPECT_EQ(newWindow, QStringList({GetParam() == "en" ? "partner-6" : "partner-2"}));
}

TEST(ShippedAnimatedAssetsTest, RenderInQtSvgAtTheirViewBoxSizeWithAnIdOnEveryInteractiveElement) {
    const QStringList names = QDir(SOURCE + "/assets/anim").entryList({"*.svg"}, QDir::Files);
    // Catches an asset that is missing from the folder or added to it; the count covers both
    // languages together.
    EXPECT_EQ(names.size(), 12);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray text = readSourceFile("assets/anim/" + name);
        QSvgRenderer renderer(text);
        // Stops before the size checks, which mean nothing for a file that Qt cannot render.
        ASSERT_TRUE(renderer.isValid());
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(text.constData(), size_t(text.size())));
        const auto root = document.document_element();
        // Compared exactly, so that one unit of the drawing is one unit of the stated size; a view
        // box of another size would scale the picture.
        EXPECT_EQ(renderer.viewBoxF().width(), root.attribute("width").as_double());
        EXPECT_EQ(renderer.viewBoxF().height(), root.attribute("height").as_double());
        // The four attributes that mark interactive parts. An element carrying several of them is
        // checked once for each.
        for (const char* attribute : {"data-notify", "data-href", "data-role", "data-spin"})
            for (const auto& node : nodesWith(document, attribute))
                EXPECT_FALSE(QString(node.attribute("id").value()).isEmpty()) << attribute;
    }
}

// A second suite over the same languages; gtest allows the repeated prefix because the fixture
// differs.
INSTANTIATE_TEST_SUITE_P(Editions, ShippedAnimatedAssetTest, ::testing::ValuesIn(LANGUAGES),
                         [](const auto& info) { return info.param.toStdString(); });

} // namespace
