// The publishing guide, followed as a publisher would: its command blocks run in their order
// in an empty folder, and what they make is the layout the player asks for, with the
// variant of each rate the one the player takes and keyframe-aligned 2-second segments.
#include "GuideCommands.h"
#include "engine/media/MediaSource.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const std::vector<int> RATES = {300, 1000, 2000, 3000};

struct Variant {
    int bandwidth = 0;
    QString uri;
};

QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The variants of a master playlist: each #EXT-X-STREAM-INF line and the address after it.
std::vector<Variant> variantsOf(const QString& masterPlaylist) {
    static const QRegularExpression bandwidth(QStringLiteral("BANDWIDTH=(\\d+)"));
    std::vector<Variant> variants;
    const QStringList lines = linesOf(masterPlaylist);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith("#EXT-X-STREAM-INF:"))
            variants.push_back({bandwidth.match(lines[i]).captured(1).toInt(), lines[i + 1]});
    return variants;
}

// The segments of a variant playlist with their durations.
std::vector<std::pair<QString, double>> segmentsOf(const QString& variantPlaylist) {
    std::vector<std::pair<QString, double>> segments;
    double duration = 0;
    for (const QString& line : linesOf(variantPlaylist)) {
        if (line.startsWith("#EXTINF:"))
            duration = line.mid(8).section(',', 0, 0).toDouble();
        else if (!line.startsWith('#'))
            segments.emplace_back(line, duration);
    }
    return segments;
}

// The time and the flags of a segment's first picture ("1.423000,K_,"), as ffprobe reads it.
QString firstPictureOf(const QString& segment) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-read_intervals", "%+#1",
                            "-show_entries", "packet=pts_time,flags", "-of", "csv=p=0", segment});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}
} // namespace

TEST(PublishingGuideTest, ItsCommandsMakeTheMasterPlaylistAndKeyframeAlignedSegmentsThePlayerAsksFor) {
    QTemporaryDir folder;
    const QString script = GuideCommands::scriptOf("publishing.md");
    ASSERT_TRUE(script.contains("-f hls")) << "the guide runs FFmpeg's HLS muxer";
    const GuideCommands::Run made = GuideCommands::run("bash", {"-c", script}, folder);
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString() << made.errors.toStdString();
    const QDir hls(folder.filePath("hls"));

    // The film UPPER.flv is asked for as UPPER.m3u8; the player takes, for each rate, the
    // richest variant at most its ceiling.
    const std::vector<Variant> variants = variantsOf(hls.filePath("UPPER.m3u8"));
    ASSERT_EQ(variants.size(), RATES.size()) << "one variant per rate";
    std::vector<MediaRendition> renditions;
    for (const int rate : RATES)
        renditions.push_back({"UPPER_" + QString::number(rate), rate});
    const MediaSource source = MediaSource::hls("http://films.example.org/UPPER.m3u8", renditions);
    for (int index = 0; index < int(RATES.size()); ++index) {
        const int ceiling = source.variantBandwidthCeilingOf(index);
        const Variant* taken = nullptr;
        for (const Variant& variant : variants)
            if (variant.bandwidth <= ceiling && (!taken || variant.bandwidth > taken->bandwidth))
                taken = &variant;
        ASSERT_NE(taken, nullptr) << RATES[size_t(index)];
        EXPECT_EQ(taken->uri, QString("UPPER_%1.m3u8").arg(RATES[size_t(index)]));
    }

    // Every variant in 2-second segments (the last one what is left of the 12 s), each
    // beginning with a keyframe at the same moment in every variant.
    std::vector<QStringList> firstPictures;
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.uri.toStdString());
        const auto segments = segmentsOf(hls.filePath(variant.uri));
        ASSERT_EQ(segments.size(), 6u);
        QStringList pictures;
        for (const auto& [segment, seconds] : segments) {
            EXPECT_NEAR(seconds, 2, 0.05) << segment.toStdString();
            pictures << firstPictureOf(hls.filePath(segment));
            EXPECT_TRUE(pictures.back().contains(",K_"))
                << segment.toStdString() << ": " << pictures.back().toStdString();
        }
        firstPictures.push_back(pictures);
    }
    for (const QStringList& pictures : firstPictures)
        EXPECT_EQ(pictures, firstPictures.front()) << "the segments of the variants begin together";
}
