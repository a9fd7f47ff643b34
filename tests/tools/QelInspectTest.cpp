// Runs the built makers' tool on the fixture files of the readers' own tests and
// checks that it reports what the player reads.
#include "common/OptionsTable.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Ends with a slash, so callers append a path relative to tests/ with no slash in front. The macro
// has to expand to a string literal, because it is joined to "/tests/" at compile time.
const QString SOURCE = QStringLiteral(QEL_SOURCE_DIR "/tests/");

// Keeps the raw bytes beside the parsed object: most tests look at the fields, while the layout
// test compares the bytes. An exit code of -1 stands until the tool has been run.
struct ToolRun {
    int exitCode = -1;
    QByteArray output;
    QJsonObject answer;
};

// Starts the tool, waits up to 30 seconds and parses its standard output. The checks in here are
// EXPECTs, since a gtest ASSERT cannot be used in a function that returns a value, so after a
// failure the caller still gets a ToolRun, perhaps with an empty answer.
ToolRun inspect(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(QEL_BIN_DIR "/qel-inspect"), arguments);
    EXPECT_TRUE(tool.waitForFinished(30000));
    ToolRun run;
    run.exitCode = tool.exitCode();
    QJsonParseError error;
    run.output = tool.readAllStandardOutput();
    // Output that is not a JSON object gives an empty object here, and its fields then read as
    // undefined instead of crashing the test.
    run.answer = QJsonDocument::fromJson(run.output, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << arguments.join(' ').toStdString();
    // Holds for failing runs too: a file that cannot be read must still be answered with JSON
    // carrying a problems array.
    EXPECT_TRUE(run.answer.value("problems").isArray());
    return run;
}

// The JSON shape of each kind of option.
bool hasShapeOf(const QString*, const QJsonValue& value) {
    // The pointer parameter has no name and is not read; its type alone picks the overload. A key
    // absent from the answer yields an undefined value, which passes none of these overloads, not
    // even those that accept null.
    return value.isString();
}
bool hasShapeOf(const bool*, const QJsonValue& value) {
    return value.isBool();
}
bool hasShapeOf(const int*, const QJsonValue& value) {
    // JSON has one number type, so a whole number is recognised by having no fraction: 4 passes,
    // 4.5 does not.
    return value.isDouble() && value.toDouble() == std::trunc(value.toDouble());
}
bool hasShapeOf(const double*, const QJsonValue& value) {
    // JSON has no form for NaN or infinity and Qt writes them as null, so null is a valid shape
    // for a floating-point option.
    return value.isDouble() || value.isNull();
}
bool hasShapeOf(const QList<int>*, const QJsonValue& value) {
    // Looks at the container alone; the numbers inside the list are not examined.
    return value.isArray();
}
bool hasShapeOf(const std::optional<QString>*, const QJsonValue& value) {
    // An optional that holds nothing is expected as an explicit null, not as a missing key.
    return value.isString() || value.isNull();
}

// Keeps the order of the answer. Callers use contains() on the list, which compares whole
// messages, whereas lineOf matches a part of one.
QStringList messagesOf(const QJsonObject& answer) {
    QStringList messages;
    for (const QJsonValue problem : answer.value("problems").toArray())
        messages << problem["message"].toString();
    return messages;
}

// The line of the first problem whose message contains `text`, or -1.
int lineOf(const QJsonObject& answer, const QString& text) {
    // A matching problem without a line field gives 0, as toInt() does on a missing value, so 0
    // means found without a line and -1 means not found.
    for (const QJsonValue problem : answer.value("problems").toArray())
        if (problem["message"].toString().contains(text))
            return problem["line"].toInt();
    return -1;
}

TEST(QelInspectTest, ContentShowsTheTimeLineAndTheSectionsFields) {
    const ToolRun run = inspect({"content", SOURCE + "content/fixtures/data/fr/content.xml"});
    ASSERT_EQ(run.exitCode, 0);
    const QJsonArray introduction = run.answer["chapters"][0]["sections"].toArray();
    ASSERT_EQ(introduction.size(), 3);
    // The sections lie end to end on the global time line: lengths of 75.5, 9.5 and 52.75 seconds
    // give the bounds 0, 75.5, 85 and 137.75, each end being the next start.
    const double starts[] = {0, 75.5, 85};
    const double ends[] = {75.5, 85, 137.75};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(introduction[i]["globalStartTime"].toDouble(), starts[i]);
        EXPECT_DOUBLE_EQ(introduction[i]["globalEndTime"].toDouble(), ends[i]);
    }
    // The first section itself lasts 75.5 seconds; its length for the pan is 85, which is 75.5
    // plus the 9.5 of the section after it.
    EXPECT_DOUBLE_EQ(introduction[0]["durationForPan"].toDouble(), 85);
    EXPECT_EQ(introduction[1]["previousForPan"].toString(), "1-1");
    EXPECT_FALSE(introduction[2]["manualTransition"].toBool());
    // isNull() is false for a missing key, so this also proves that the tool writes the field for
    // a section that has no predecessor.
    EXPECT_TRUE(introduction[0]["previous"].isNull());
    const QJsonObject text = introduction[0]["elements"][1].toObject();
    EXPECT_EQ(text["kind"].toString(), "text");
    EXPECT_TRUE(text["isLast"].toBool());
    const QJsonObject section3 = run.answer["chapters"][1]["sections"][3].toObject();
    EXPECT_DOUBLE_EQ(section3["duration"].toDouble(), 30);
    EXPECT_TRUE(section3["manualTransition"].toBool());
    const QJsonObject audio = section3["elements"][3].toObject();
    EXPECT_EQ(audio["waveForms"][0].toString(), "wf-audio");
    EXPECT_TRUE(audio["waveForms"][1].isNull()) << "the id with its leading blank";
    EXPECT_EQ(section3["elements"][0]["waveForm"].toString(), "wf-04H");
    EXPECT_TRUE(introduction[0]["elements"][1]["duration"].isDouble());
    EXPECT_TRUE(run.answer["chapters"][0]["sections"][1]["elements"][1]["waveForm"].isNull());
    EXPECT_EQ(run.answer["tutorials"]["panHeader"].toString(), "Drag sideways to browse");
    EXPECT_EQ(run.answer["skipText"].toString(), "Skip the introduction");
    const QStringList problems = messagesOf(run.answer);
    EXPECT_TRUE(problems.contains("element missing not found!"));
    EXPECT_TRUE(problems.contains("cue point \"04_rh_end\" of waveform wf-04B is not in the file"));
    // A misspelt reference or number does not stop the reading: the run above exits 0 and the
    // fault is listed with the line of the XML where it stands.
    EXPECT_EQ(lineOf(run.answer, "waveform \"wf-nowhere\" not found"), 42);
    EXPECT_EQ(lineOf(run.answer, "<axisPoint> amplitude=\"wide\" is not a finite number"), 24);
    EXPECT_EQ(lineOf(run.answer, "<section> duration=\"not a number\" is not a finite number"), 86);
}

// The tool writes its answer as it goes; the text must still be what QJsonDocument
// writes for the whole answer.
TEST(QelInspectTest, AnswersAreLaidOutAsQtLaysOutJson) {
    // The second command reads a file the tool cannot accept, so the answer of a failed run is
    // held to the same layout as the two good ones.
    const QStringList commands[] = {{"content", SOURCE + "content/fixtures/data/fr/content.xml"},
                                    {"content", SOURCE + "content/fixtures/unreadable-empty-chapter.xml"},
                                    {"options", SOURCE + "common/options/full.xml"}};
    for (const QStringList& arguments : commands) {
        const ToolRun run = inspect(arguments);
        // Parsing the output and writing it again must give the same bytes. QJsonObject keeps its
        // keys sorted, so the tool has to emit its keys in that order as well, with Qt's
        // indentation and number format.
        EXPECT_EQ(run.output, QJsonDocument(run.answer).toJson(QJsonDocument::Indented))
            << arguments.join(' ').toStdString();
    }
}

// Copies the content file alone into an empty tree, so the waveform files it refers to are absent.
// The folders are made first because QFile::copy does not create them.
TEST(QelInspectTest, ContentListsDataFilesThatCannotBeRead) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("data/fr");
    const QString content = root.filePath("data/fr/content.xml");
    ASSERT_TRUE(QFile::copy(SOURCE + "content/fixtures/data/fr/content.xml", content));
    const ToolRun run = inspect({"content", content});
    EXPECT_EQ(run.exitCode, 0) << "the content itself is readable";
    const QStringList problems = messagesOf(run.answer);
    EXPECT_TRUE(problems.contains("the cue-point file of waveform wf-04H cannot be read"));
    EXPECT_TRUE(problems.contains("the cue-point file of waveform wf-04B cannot be read"));
}

// Reads the same file as the desktop test above, which gets "Drag sideways to browse"; the flag
// alone changes the text chosen.
TEST(QelInspectTest, ContentOnMobileReadsTheMobileTutorials) {
    const ToolRun run = inspect({"content", SOURCE + "content/fixtures/data/fr/content.xml", "--mobile"});
    EXPECT_EQ(run.answer["tutorials"]["panHeader"].toString(), "Swipe to browse");
}

TEST(QelInspectTest, AContentFileThatCannotBeReadExitsNonZero) {
    for (const QString file :
         {"content/fixtures/unreadable-empty-chapter.xml", "content/fixtures/absent.xml"}) {
        // The first file exists but is rejected and the second does not exist; both must end in
        // exit code 1 with exactly one problem, not a chain of follow-up messages.
        const ToolRun run = inspect({"content", SOURCE + file});
        EXPECT_EQ(run.exitCode, 1) << file.toStdString();
        EXPECT_EQ(run.answer["problems"].toArray().size(), 1);
    }
}

TEST(QelInspectTest, WaveFormCuttingAndScaling) {
    const QString data = SOURCE + "waveform_data/fixtures/data/";
    // Each --part gives a start and an end cue point joined by a colon. The second part ends at a
    // name that the cue-point file lacks: it is still listed among the parts and the run still
    // exits 0, with a problem to tell of it.
    const ToolRun cut =
        inspect({"waveform", data + "waveforms/cut.xml", data + "cuepoints/cuepoints-bom.xml", "--part",
                 "PART_A:part_b", "--part", "part_b:nowhere", "--points-frequency", "3"});
    ASSERT_EQ(cut.exitCode, 0);
    const QJsonArray parts = cut.answer["parts"].toArray();
    ASSERT_EQ(parts.size(), 2);
    // One sample in three is kept: frames 0, 3, 6 up to 438 make 438 / 3 + 1 = 147. The part ends
    // at 17.64 s, which at 25 frames a second is frame 441, and that frame belongs to the part
    // that starts there.
    EXPECT_EQ(parts[0]["pointCount"].toInt(), 147) << "kept frames 0 to 438";
    EXPECT_DOUBLE_EQ(parts[0]["endTime"].toDouble(), 17.64);
    EXPECT_DOUBLE_EQ(parts[1]["firstValues"][0].toDouble(), 1.0 / 9) << "frame 441 opens the next part";
    // Greater than -1 asks that the problem is reported, whatever line it carries.
    EXPECT_GT(lineOf(cut.answer, "cue point \"nowhere\""), -1);
    EXPECT_EQ(lineOf(cut.answer, "cue point name \"twice\" comes twice"), 8);

    const ToolRun scaled =
        inspect({"waveform", data + "waveforms/values.xml", data + "cuepoints/cuepoints-plain.xml", "--part",
                 "part_a:part_b", "--points-frequency", "3"});
    // The sign of a sample survives the scaling, as the negative second value shows.
    const QJsonArray values = scaled.answer["parts"][0]["firstValues"].toArray();
    ASSERT_EQ(values.size(), 3);
    EXPECT_DOUBLE_EQ(values[0].toDouble(), 0);
    EXPECT_DOUBLE_EQ(values[1].toDouble(), -0.25);
    EXPECT_DOUBLE_EQ(values[2].toDouble(), 1);

    const ToolRun shifted =
        inspect({"waveform", data + "waveforms/delta.xml", data + "cuepoints/cuepoints-plain.xml", "--part",
                 "part_a:part_b", "--points-frequency", "3"});
    // Counting in threes starts at the part's own first sample: 40, 43 up to 100 is 60 / 3 + 1 =
    // 21 points. Keeping the multiples of three instead would give 42 to 99, which is 20.
    EXPECT_EQ(shifted.answer["parts"][0]["pointCount"].toInt(), 21) << "frames 40 to 100, from index 0";

    const ToolRun broken = inspect({"waveform", data + "waveforms/broken.xml",
                                    data + "cuepoints/cuepoints-plain.xml", "--part", "part_a:part_b"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(lineOf(broken.answer, "Error parsing start element tag"), 1);
}

TEST(QelInspectTest, NextPartFollowsTheStoryNumbering) {
    struct Case {
        QString name;
        QJsonValue index;
    };
    // A name without a story number expects a null index. QJsonValue() is null and not undefined,
    // so leaving the key out of the answer would fail the comparison.
    const Case cases[] = {
        {"12H_SP_M20", 10}, {"04B_RH_T_01", 0}, {"08B_PP_T2", 1}, {"show_video", QJsonValue()}};
    for (const Case& c : cases) {
        const ToolRun run = inspect({"next-part", c.name});
        EXPECT_EQ(run.answer["name"].toString(), c.name);
        EXPECT_EQ(run.answer["index"], c.index) << c.name.toStdString();
    }
}

TEST(QelInspectTest, CuePointsSubtitlesAndOptions) {
    const ToolRun cues =
        inspect({"cuepoints", SOURCE + "waveform_data/fixtures/data/cuepoints/cuepoints-bom.xml"});
    const QJsonArray list = cues.answer["cuePoints"].toArray();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[1]["name"].toString(), "part_b");
    EXPECT_DOUBLE_EQ(list[1]["time"].toDouble(), 17.64);
    // The index counts from 0 in file order, so the fourth cue point has index 3.
    EXPECT_EQ(list[3]["index"].toInt(), 3);

    const ToolRun subtitles = inspect({"subtitles", SOURCE + "subtitles_data/subtitles/intro.xml"});
    const QJsonArray lines = subtitles.answer["subtitles"].toArray();
    // The entry whose time is not a number is kept in the list and counted among the five; its
    // begin is written as null.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_DOUBLE_EQ(lines[0]["begin"].toDouble(), 6.06);
    EXPECT_DOUBLE_EQ(lines[2]["begin"].toDouble(), 62.5);
    EXPECT_TRUE(lines[4]["begin"].isNull()) << "a time that is not a number";
    EXPECT_EQ(lineOf(subtitles.answer, "Ignoring this tag"), 10);

    const ToolRun options = inspect({"options", SOURCE + "common/options/full.xml", "--mobile"});
    // With --mobile the list of bit rates holds a single rate.
    EXPECT_EQ(options.answer["videosBitRates"].toArray(), QJsonArray({1000}));
    EXPECT_DOUBLE_EQ(options.answer["panSpeed"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(options.answer["waveformPadding"].toDouble(), 50) << "not a number: the built-in value";
    EXPECT_GT(lineOf(options.answer, "<waveformPadding> \"not a number\" is not a finite number"), 0);
    EXPECT_FALSE(options.answer["pauseWhenSwitching"].toBool());
    EXPECT_EQ(options.answer["language"].toString(), "fr");
    EXPECT_TRUE(options.answer["scaleWithWindow"].toBool()) << "absent: on";
    // Counts 28 options and the problems array. The figure is fixed here, so adding an option to
    // the table means raising it, whereas the test over OptionsTable adapts by itself.
    EXPECT_EQ(options.answer.size(), 29) << "every option and the problems";
    EXPECT_EQ(inspect({"options", SOURCE + "common/options/broken.xml"}).exitCode, 1);
    EXPECT_EQ(inspect({"options", SOURCE + "common/options/absent.xml"}).exitCode, 1);
}

TEST(QelInspectTest, AnalyticsListsTheEntriesWithWhatTheyReportAndTheProblemsWithTheirLines) {
    const QString file = SOURCE + "analytics_data/fixtures/odd-tags.xml";
    const ToolRun run = inspect({"analytics", file});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.answer["siteUrl"].toString(), "https://stats.example.org/doc/");
    EXPECT_EQ(run.answer["siteId"].toInt(), 12);
    EXPECT_EQ(run.answer["endpoint"].toString(), "https://stats.example.org/doc/matomo.php");
    const QJsonArray pages = run.answer["pages"].toArray();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0]["actionName"].toString(), "2 / intro");
    EXPECT_EQ(pages[0]["url"].toString(), "https://stats.example.org/doc/intro");
    EXPECT_EQ(pages[1]["name"].toString(), QString::fromUtf8("Été fini")) << "read as Latin-1";
    // The level "deux" becomes 0, and a page at level 0 reports its bare name, while the first
    // page puts its level in front: "2 / intro".
    EXPECT_EQ(pages[1]["level2"].toInt(), 0);
    EXPECT_EQ(pages[1]["actionName"].toString(), QString::fromUtf8("Été fini"));
    // Exactly these three problems, so the accented name raises none.
    EXPECT_EQ(messagesOf(run.answer).size(), 3);
    EXPECT_EQ(lineOf(run.answer, "level2=\"deux\" is not a positive integer"), 6);
    EXPECT_EQ(lineOf(run.answer, "a <page> without key is left out"), 7);
    EXPECT_EQ(lineOf(run.answer, "page key \"intro\" comes twice: the entry of line 5 is kept"), 8);
    EXPECT_EQ(run.answer["problems"][0]["file"].toString(), file);
    EXPECT_EQ(inspect({"analytics", SOURCE + "analytics_data/fixtures/absent.xml"}).exitCode, 1);
}

// Starts from a file that sets no option, so the values seen are the built-in ones. The table
// drives the loop, and an option added to it is checked here without further work.
TEST(QelInspectTest, OptionsNamesEveryOptionOfTheTableInTheShapeOfItsKind) {
    const ToolRun run = inspect({"options", SOURCE + "common/options/empty.xml"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.answer.size(), qsizetype(OptionsTable::entries().size()) + 1) << "and the problems";
    for (const OptionsTable::Entry& entry : OptionsTable::entries()) {
        const QJsonValue value = run.answer.value(entry.name);
        // The visitor receives the typed pointer held by the entry and the overload follows from
        // it. A new kind of field in the table needs its own hasShapeOf, or this line does not
        // compile.
        EXPECT_TRUE(std::visit([&value](const auto* field) { return hasShapeOf(field, value); }, entry.field))
            << entry.name;
    }
    EXPECT_EQ(run.answer["videosBitRates"].toArray(), QJsonArray({300, 1000, 2000, 3000}));
    EXPECT_EQ(run.answer["pointsFrequency"].toInt(), 4) << "named by its field, not by its element";
    EXPECT_TRUE(run.answer["language"].isNull());
    EXPECT_TRUE(run.answer["useRTMP"].toBool());
}
} // namespace

namespace {
// Runs five commands on two files, ten runs in all. One file has no bytes; the other stops with
// its elements still open, so it is bad XML for every reader, whatever elements that reader
// expects.
TEST(QelInspectTest, EveryReaderExitsOneOnAFileItCannotRead) {
    QTemporaryDir folder;
    const QString empty = folder.filePath("empty.xml");
    const QString cut = folder.filePath("cut.xml");
    for (const auto& [path, text] :
         {std::pair{empty, QByteArray()},
          std::pair{cut, QByteArray("<tt xmlns=\"x\"><body><div><p begin=\"1\">")}}) {
        // The QFile is destroyed at the end of each turn, which flushes and closes it before the
        // tool is started.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    for (const QString command : {"options", "content", "cuepoints", "subtitles", "analytics"}) {
        for (const QString& path : {empty, cut}) {
            const ToolRun run = inspect({command, path});
            EXPECT_EQ(run.exitCode, 1) << command.toStdString() << " " << path.toStdString();
            EXPECT_FALSE(run.answer["problems"].toArray().isEmpty()) << command.toStdString();
        }
    }
}
} // namespace

namespace {
// A value no documentary holds is said at its line, and the answer shows what the
// player uses instead; the file still reads.
TEST(QelInspectTest, AValueOutsideItsRangeIsSaidAtItsLineWithTheValueUsed) {
    QTemporaryDir folder;
    // The file is closed when the lambda returns, and the argument is evaluated before inspect()
    // is entered, so the tool finds the complete text.
    const auto write = [&folder](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    const ToolRun options =
        inspect({"options", write("options.xml",
                                  "<options>\n<waveformVisibleDuration>0.000001</waveformVisibleDuration>\n"
                                  "</options>")});
    // An out-of-range value is a reported problem, not a reading failure, so the exit code stays 0
    // in the three cases of this test.
    EXPECT_EQ(options.exitCode, 0);
    EXPECT_DOUBLE_EQ(options.answer["waveformVisibleDuration"].toDouble(), 45);
    EXPECT_EQ(lineOf(options.answer,
                     "<waveformVisibleDuration> \"0.000001\" is outside 5 to 600: the built-in "
                     "value is used"),
              2);

    const ToolRun waveForm = inspect(
        {"waveform",
         write("wave.xml", "<wave>\n<framesPerSecond>100000</framesPerSecond>\n<points><point frame=\"0\" "
                           "value=\"1\"/><point frame=\"4\" value=\"2\"/></points></wave>"),
         SOURCE + "waveform_data/fixtures/data/cuepoints/cuepoints-plain.xml", "--part", "part_a:part_b"});
    EXPECT_EQ(waveForm.exitCode, 0);
    // A rate above 120 is replaced by 25, so the sample of frame 4 falls at 0.16 s. Both samples
    // are kept.
    EXPECT_EQ(waveForm.answer["parts"][0]["fps"].toInt(), 25);
    EXPECT_EQ(waveForm.answer["parts"][0]["pointCount"].toInt(), 2);
    EXPECT_EQ(lineOf(waveForm.answer, "framesPerSecond 100000 is more than 120: the samples are timed at 25 "
                                      "frames a second"),
              2);

    const ToolRun subtitles =
        inspect({"subtitles", write("subtitles.xml",
                                    "<tt xmlns=\"x\"><body><div>\n\n<p begin=\"1\" end=\"2\">a" +
                                        QByteArray("<br/>").repeated(1000000) + "</p></div></body></tt>")});
    EXPECT_EQ(subtitles.exitCode, 0);
    // A million breaks make 1000001 lines. The first four are the "a" and three empty ones, hence
    // one letter and three line ends.
    EXPECT_EQ(subtitles.answer["subtitles"][0]["text"].toString(), "a\n\n\n");
    EXPECT_EQ(lineOf(subtitles.answer, "subtitle of 1000001 lines: only its first 4 are shown"), 3);
}
} // namespace
