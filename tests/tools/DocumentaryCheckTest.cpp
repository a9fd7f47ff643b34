// The makers' check of a whole documentary folder: the shipped documentary passes it,
// and copies of it with one fault planted each are told where the fault is.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString SOURCE = QStringLiteral(QEL_SOURCE_DIR);
const QString MEDIA = QStringLiteral(QEL_BIN_DIR "/media");

// What one run of the checker gave: its exit code, or -1 when it did not end normally, and its
// standard output.
struct CheckRun {
    int exitCode = -1;
    QString output;
};

// Runs `qel-inspect check` with the arguments and waits up to two minutes. Standard error is left
// out of the result, so the tests compare the report alone.
CheckRun check(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(QEL_BIN_DIR "/qel-inspect"), QStringList{"check"} + arguments);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
    // returns a CheckRun cannot do.
    EXPECT_TRUE(tool.waitForFinished(120000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput())};
}

// The shipped documentary laid out as beside the player, each file a link to the
// shipped one until a fault is planted in it.
class DocumentaryCopy {
public:
    // Links only the data, the assets and three kinds of media. Making a copy is cheap, so each
    // fault gets a fresh one and never meets the fault before it.
    DocumentaryCopy() {
        linkFiles(SOURCE + "/data", "data");
        linkFiles(SOURCE + "/assets", "assets");
        for (const char* kind : {"video", "audio", "photo"})
            linkFiles(MEDIA + "/" + kind, QString("media/") + kind);
    }

    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Removes the link alone; the shipped file it points to stays. The ASSERT leaves only this
    // method when it fails, not the test that called it.
    void remove(const QString& relative) {
        ASSERT_TRUE(QFile::remove(path(relative))) << relative.toStdString();
    }

    // Replaces the link by a copy where `pattern` is replaced by `replacement`.
    void edit(const QString& relative, const QString& pattern, const QString& replacement) {
        // Read through the link, so this is the shipped text, or the edited one when the file was
        // edited before.
        QFile shipped(path(relative));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << relative.toStdString();
        QString text = QString::fromUtf8(shipped.readAll());
        shipped.close();
        const QRegularExpression expression(pattern);
        // A pattern that no longer matches the shipped file fails here, rather than leaving a copy
        // without its fault.
        ASSERT_TRUE(text.contains(expression)) << pattern.toStdString();
        // Every match is replaced, not just the first; the shortened waveform below needs this to
        // lose all its later points.
        text.replace(expression, replacement);
        // The link must go before the file is opened for writing: opening it would follow the link
        // and overwrite the shipped file.
        remove(relative);
        QFile copy(path(relative));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text.toUtf8());
    }

    // The 1-based line of the first line of `relative` that contains `text`; 0 for none.
    int lineOf(const QString& relative, const QString& text) const {
        QFile file(path(relative));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i + 1;
        return 0;
    }

    // The byte offset of the first `text` in `relative`; -1 for none.
    qsizetype offsetOf(const QString& relative, const QByteArray& text) const {
        // Searched in the raw bytes, since an accented letter takes more than one byte in UTF-8
        // and an index into a QString would come out smaller.
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll().indexOf(text) : -1;
    }

private:
    // Rebuilds the folder tree of `from` under `to`, with a link for each file:
    // data/fr/content.xml keeps its place below data.
    void linkFiles(const QString& from, const QString& to) {
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = path(to + "/" + QDir(from).relativeFilePath(file));
            // QFile::link does not create the folders on the way to its target.
            QDir().mkpath(QFileInfo(target).path());
            QFile::link(file, target);
        }
    }

    QTemporaryDir m_dir;
};

TEST(DocumentaryCheckTest, FindsNoProblemInTheShippedDocumentaryWithOrWithoutItsMedia) {
    // Media that were never made would leave the copy without any, and a copy without media passes
    // too, so the first check would prove nothing.
    ASSERT_TRUE(QDir(MEDIA + "/video").exists()) << "scripts/make-demo-media makes the media first";
    DocumentaryCopy documentary;
    const CheckRun withMedia = check({documentary.root()});
    EXPECT_EQ(withMedia.exitCode, 0);
    EXPECT_EQ(withMedia.output, "");
    const CheckRun json = check({documentary.root(), "--json"});
    EXPECT_EQ(json.exitCode, 0);
    // The JSON report has its "problems" list even when there is nothing to tell.
    EXPECT_EQ(QJsonDocument::fromJson(json.output.toUtf8()).object(),
              QJsonObject({{"problems", QJsonArray()}}));
    // Deletes the copy's links, not the media they point to. A folder with no media at all is
    // accepted, while one with a file missing is not.
    QDir(documentary.path("media")).removeRecursively();
    const CheckRun withoutMedia = check({documentary.root()});
    EXPECT_EQ(withoutMedia.exitCode, 0);
    EXPECT_EQ(withoutMedia.output, "");
}

// One row of the table below: `plant` makes the fault in a fresh copy, and the other fields say
// where and how the checker must report it.
struct PlantedFault {
    const char* name;
    std::function<void(DocumentaryCopy&)> plant;
    QString file;
    // The text on the line the problem must name, and what its message must say.
    QString lineText;
    // A part of the message is enough; the test looks for it inside the line reported.
    QString message;
};

// Checks each fault in both the text and the JSON report. The expected line number is looked up in
// the edited copy, so the table still holds when lines are added to the shipped files.
TEST(DocumentaryCheckTest, NamesTheFileAndLineOfEachPlantedFault) {
    ASSERT_TRUE(QDir(MEDIA + "/video").exists()) << "scripts/make-demo-media makes the media first";
    const std::vector<PlantedFault> faults = {
        {"a missing photo", [](DocumentaryCopy& copy) { copy.remove("media/photo/1-photo-1-fr.jpg"); },
         "data/fr/content.xml",
         "<photo id=\"1-photo-1\" src=", "media/photo/1-photo-1-fr.jpg is not in the folder"},
        {"a cue point past the film's end",
         [](DocumentaryCopy& copy) {
             // Cue times are in milliseconds: 95950 is the 95.95 s of the message, past a film of
             // 25.98 s.
             copy.edit("data/cuepoints/07_ODILE.xml", "<Time>25950</Time>", "<Time>95950</Time>");
         },
         "data/cuepoints/07_ODILE.xml", "<Time>95950</Time>",
         "cue point \"07_odile_3\" at 95.95 s is past the end of media/video/07_ODILE.flv (25.98 s)"},
        {"a section naming an unknown element",
         [](DocumentaryCopy& copy) {
             // Where a photo is defined, src follows its id, as in the first fault; the "delay"
             // here picks the section's use of it, which then names an element nobody defines.
             copy.edit("data/fr/content.xml", "<photo id=\"1-photo-2\" delay",
                       "<photo id=\"1-photo-9\" delay");
         },
         "data/fr/content.xml", "<photo id=\"1-photo-9\" delay", "element 1-photo-9 not found"},
        {"a French section missing",
         [](DocumentaryCopy& copy) {
             // The pattern takes the section out whole, so it has no line of its own left; the
             // problem is expected on the line of section 5.
             copy.edit("data/fr/content.xml", "<section id=\"4-2\"[^>]*>\\s*</section>\\s*", "");
         },
         "data/fr/content.xml", "<section id=\"5\"", "section 4-2 of data/en/content.xml is missing here"},
        {"a subtitle after the film",
         [](DocumentaryCopy& copy) {
             // Nine minutes and 6.11 seconds make the 546.11 s of the message.
             copy.edit("data/en/subtitles/01_INTRO.xml", "end=\"00:00:06,11\"", "end=\"00:09:06,11\"");
         },
         "data/en/subtitles/01_INTRO.xml", "end=\"00:09:06,11\"",
         "subtitle 1 ends at 546.11 s, after the end of media/video/01_INTRO.flv"},
        {"a waveform shorter than its film",
         [](DocumentaryCopy& copy) {
             // Matches the points of frame 100 and later, numbers of three digits or more. Frame
             // 99 is then the last, and 100 frames at 25 a second last 4.00 s.
             copy.edit("data/waveforms/03_ATELIER.xml", "\\s*<point frame=\"[1-9]\\d\\d+\"[^>]*/>", "");
         },
         "data/waveforms/03_ATELIER.xml", "<point frame=\"99\"", "the waveform lasts 4.00 s"},
        {"a waveform rate beyond any film's",
         [](DocumentaryCopy& copy) {
             copy.edit("data/waveforms/04B_FOUR.xml", "<framesPerSecond>25<", "<framesPerSecond>100000<");
         },
         "data/waveforms/04B_FOUR.xml", "<framesPerSecond>100000<",
         "framesPerSecond 100000 is more than 120: the samples are timed at 25 frames a second"},
        {"a visible duration of a microsecond",
         [](DocumentaryCopy& copy) {
             copy.edit("data/qel-options.xml", "<waveformVisibleDuration>45<",
                       "<waveformVisibleDuration>0.000001<");
         },
         "data/qel-options.xml", "<waveformVisibleDuration>0.000001<",
         "<waveformVisibleDuration> \"0.000001\" is outside 5 to 600: the built-in value is used"},
        {"a subtitle of a million lines",
         [](DocumentaryCopy& copy) {
             // A million breaks in place of one separate 1000001 lines.
             copy.edit("data/en/subtitles/01_INTRO.xml", "Odile<br/>",
                       "Odile" + QString("<br/>").repeated(1000000));
         },
         "data/en/subtitles/01_INTRO.xml", "There is a letter on Odile",
         "subtitle of 1000001 lines: only its first 4 are shown"},
        {"a phone's tutorial picture missing",
         [](DocumentaryCopy& copy) { copy.remove("assets/help/tutorial-2_tablet_fr.png"); },
         "data/fr/content.xml", "<tutorial id=\"doubleWaveformStart\"",
         "tutorial doubleWaveformStart: the asset assets/help/tutorial-2_tablet_fr.png is not in the folder"},
        {"a phone's tutorial picture outside the assets",
         [](DocumentaryCopy& copy) {
             copy.edit("data/en/content.xml", "mobile=\"assets/help/tutorial-3_tablet_l10n.png\"",
                       "mobile=\"media/photo/2-photo-1-l10n.jpg\"");
         },
         "data/en/content.xml", "mobile=\"media/photo/2-photo-1-l10n.jpg\"",
         "is not a picture of the assets folder: it is refused"},
        {"an animated asset's picture leaving its folder",
         [](DocumentaryCopy& copy) {
             // \1 puts the title back, and the image goes on a line of its own after it, which is
             // the line the problem must name. The path climbs out of assets/anim to a file that
             // exists, so it is refused for its place and not as missing.
             copy.edit("assets/anim/poster_fr.svg", "(<title>[^<]*</title>)",
                       "\\1\n  <image width=\"10\" height=\"10\" href=\"../../data/qel-options.xml\"/>");
         },
         "assets/anim/poster_fr.svg", "<image width=",
         "<image> href=\"../../data/qel-options.xml\" is not a picture of the assets folder: it is refused"},
        {"an animated asset's picture not in the folder",
         [](DocumentaryCopy& copy) {
             // The older xlink:href spelling must be checked as well; the element declares the
             // prefix itself, so the file stays well-formed XML whatever its root declares.
             copy.edit("assets/anim/about_en.svg", "(<title>[^<]*</title>)",
                       "\\1\n  <image width=\"10\" height=\"10\" xlink:href=\"pictures/ember.png\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>");
         },
         "assets/anim/about_en.svg",
         "<image width=", "the picture assets/anim/pictures/ember.png is not in the folder"},
    };
    for (const PlantedFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        DocumentaryCopy documentary;
        fault.plant(documentary);
        // Looked up after the fault is planted, since an edit may add or remove lines above the
        // text.
        const int line = documentary.lineOf(fault.file, fault.lineText);
        // 0 means that the text is not in the file, as when a plant failed: there is no place to
        // expect a problem at.
        ASSERT_GT(line, 0);
        const CheckRun run = check({documentary.root()});
        EXPECT_EQ(run.exitCode, 1);
        const QString place = QString("%1:%2: ").arg(fault.file).arg(line);
        const QStringList lines = run.output.split('\n');
        // Exactly one line must match, so a fault reported twice at its place fails as well. Other
        // problems that follow from the same fault are allowed.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const QString& problem) {
                                    return problem.startsWith(place) && problem.contains(fault.message);
                                }),
                  1)
            << place.toStdString() << "... " << fault.message.toStdString() << "\n"
            << run.output.toStdString();

        const CheckRun json = check({documentary.root(), "--json"});
        EXPECT_EQ(json.exitCode, 1);
        const QJsonArray problems = QJsonDocument::fromJson(json.output.toUtf8())["problems"].toArray();
        // The JSON form gives the place as separate fields, with the line as a number, and marks
        // the problem as an error.
        const bool listed = std::any_of(problems.begin(), problems.end(), [&](const QJsonValue& problem) {
            return problem["file"] == fault.file && problem["line"] == line &&
                   problem["message"].toString().contains(fault.message) && problem["severity"] == "error";
        });
        EXPECT_TRUE(listed) << json.output.toStdString();
    }
}

// Every animated asset the player asks for, in every language of the documentary; one
// that is not XML is not shown at all.
TEST(DocumentaryCheckTest, AnAnimatedAssetMissingOrUnreadableIsAnError) {
    DocumentaryCopy documentary;
    documentary.remove("assets/anim/mini-timeline_en.svg");
    documentary.remove("assets/anim/loader2.svg");
    // Swaps two letters of the closing tag, so that it no longer matches its opening one and the
    // file stops being XML.
    documentary.edit("assets/anim/help_fr.svg", "</title>", "</tilte>");
    const CheckRun run = check({documentary.root()});
    EXPECT_EQ(run.exitCode, 1);
    // The whole output is compared, so the order of the problems counts, and one more problem than
    // these fails the test. The 2 added to the offset steps over "</" to the tag's name, where the
    // XML reader places the mismatch.
    EXPECT_EQ(
        run.output,
        "assets/anim/mini-timeline_en.svg: missing: the animated asset mini-timeline_l10n in the en edition\n"
        "assets/anim/loader2.svg: missing: the animated asset loader2\n"
        "assets/anim/help_fr.svg:3: the player cannot show it: not XML (Start-end tags mismatch at byte " +
            QString::number(documentary.offsetOf("assets/anim/help_fr.svg", "</tilte>") + 2) + ")\n")
        << run.output.toStdString();
}

// The pictures, faces and sound of the assets folder the player opens by name, in every
// language; a picture that does not decode is as good as missing.
TEST(DocumentaryCheckTest, AFixedAssetFileMissingOrUndecodableIsAnError) {
    DocumentaryCopy documentary;
    documentary.remove("assets/PLAY.png");
    documentary.remove("assets/en/connection.png");
    documentary.remove("assets/fonts/Inter-Medium.otf");
    // The link is removed first, so that the open below creates a new file instead of writing into
    // the shipped picture.
    documentary.remove("assets/fr/AIDE.png");
    QFile broken(documentary.path("assets/fr/AIDE.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closed before the check runs: the bytes may still be in QFile's buffer, and the checker is
    // another process.
    broken.close();
    const CheckRun run = check({documentary.root()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "assets/PLAY.png: missing: a picture the player shows\n"
                          "assets/en/connection.png: missing: a picture the player shows in the en edition\n"
                          "assets/fonts/Inter-Medium.otf: missing: a file the player opens\n"
                          "assets/fr/AIDE.png: the player cannot show it: Unsupported image format\n")
        << run.output.toStdString();
}

// The paused screen's loop comes from the media folder when there is one.
TEST(DocumentaryCheckTest, AMediaFolderWithoutThePausedLoopIsAnError) {
    DocumentaryCopy documentary;
    // Only this file goes and the rest of the media folder stays; removing the whole folder would
    // be no error, as the first test shows.
    documentary.remove("media/audio/timeline.mp3");
    const CheckRun run = check({documentary.root()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "media/audio/timeline.mp3: missing: the sound that plays while the documentary is paused\n");
}

} // namespace
