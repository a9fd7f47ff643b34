// Every synthe of the shipped programme, in both editions, put up by the real lanes as the
// sections play: no label may cover its own curve, leave the stage or cover another label.
#include "ClassWideSettingsGuard.h"
#include "FakeDocScreen.h"
#include "TestStage.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "content/ContentParser.h"
#include "content/DocumentSectionVO.h"
#include "curtain/PhotoLoader.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Shape.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "waveform/SyntheRenderer.h"
#include "waveform/WaveFormUI.h"
#include "waveform/WaveFormUISlice.h"
#include "waveform/WaveFormsContainerUI.h"
#include "waveform_data/SyntheVO.h"
#include "waveform_data/WaveFormVO.h"

#include <QFile>
#include <QLineF>
#include <gtest/gtest.h>
#include <set>

namespace {
constexpr int W = 1024;
constexpr int H = 768;
// The clock moves 20 times for each second of a section, so a new label is checked within 0.05 s
// of being put up.
constexpr double STEP = 0.05;

// A file that doesn't open fails the test and gives empty bytes, which the caller goes on to
// parse.
QByteArray shipped(const QString& path) {
    QFile file(QStringLiteral(QEL_SOURCE_DIR "/") + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

bool segmentCrosses(const QLineF& segment, const QRectF& box) {
    // A segment wholly inside the box crosses none of its edges, so the end points are looked at
    // first. With both ends outside, it must cross an edge to pass through.
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges)
        if (segment.intersects(edge) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// Whether the curve drawn on the lane's canvases passes through `box` (scene coordinates).
bool curveCrosses(const WaveFormUI& lane, const QRectF& box) {
    for (const WaveFormUISlice* slice : lane.slices()) {
        const auto* canvas = dynamic_cast<const Shape*>(slice->canvas());
        if (!canvas)
            continue;
        // Taken to scene coordinates, as the box is; otherwise the slice's own place on the stage
        // would be left out.
        const QPainterPath path = canvas->sceneTransform().map(canvas->outline());
        for (int i = 1; i < path.elementCount(); ++i) {
            const QPainterPath::Element& to = path.elementAt(i);
            // An element holds one point, so a line runs from the element before it, which is why
            // the loop starts at 1. A move draws nothing and is passed over, so the jump between
            // two strokes doesn't count as curve.
            if (to.isLineTo() && segmentCrosses(QLineF(path.elementAt(i - 1), to), box))
                return true;
        }
    }
    return false;
}

QRectF boxOf(const SyntheRenderer& label) {
    // The label's extent is taken from its children and mapped to the scene, where labels of both
    // lanes can be compared.
    return label.mapRectToScene(label.childrenBoundingRect());
}

QString nameOf(const SyntheRenderer& label) {
    return '"' + label.synthe()->title + '"';
}

class ShippedLabelsTest : public ::testing::TestWithParam<QString> {
protected:
    ShippedLabelsTest() {
        DeviceUtils::setMobileOverride(false);
        FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
        Paths::setInstallDir(QStringLiteral(QEL_SOURCE_DIR));
        ResourceManager::setLocalisation(GetParam());
        // The shipped options are applied before the container is built, so the lanes run with the
        // programme's own settings instead of test values.
        EXPECT_TRUE(Options::applyText(shipped("data/qel-options.xml")));
        ContentParser parser("content.xml", shipped("data/" + GetParam() + "/content.xml"));
        chapters = parser.parseText().value_or(ContentParser::ChapterList{});
        EXPECT_TRUE(Loader::waitForAll());
        // Made before the container, which takes it by reference.
        halo = new PhotoLoader(W, H);
        test.stage.root()->addChild(halo);
        container = new WaveFormsContainerUI(*halo, W, H, actions);
        test.stage.root()->addChild(container);
        container->setDocScreen(&screen);
    }
    // Deleted before the members are destroyed, while the screen and the signal it was given still
    // exist.
    ~ShippedLabelsTest() override { delete container; }

    // Plays `section` for its length with the film of `heard` as the stream heard, from
    // its start cue point, or, without one, as a sound section plays, and says what is
    // wrong with each label put up.
    void walk(const std::shared_ptr<DocumentSectionVO>& section, const std::shared_ptr<WaveFormVO>& heard) {
        // The container serves one section after another, so what the last walk left is cleared
        // before the new waveforms go in.
        container->clear();
        container->setWaveForms(section->waveForms(), section);
        container->show(0);
        container->setBuffering(false);
        std::vector<std::pair<double, std::shared_ptr<CuePointVO>>> cues;
        if (heard) {
            const double start = heard->mediaTimeOf(section->startCuePoint);
            // Keeps the cue points within the section and counts their times from its start. With
            // a start of 20 s and a duration of 30, a cue point at 20 is played at 0, one at 45 at
            // 25, and one at 50 is left out.
            for (const auto& cuePoint : heard->cuePoints)
                if (cuePoint->time >= start && cuePoint->time < start + section->duration)
                    cues.emplace_back(cuePoint->time - start, cuePoint);
        } else {
            container->playAllWaveForms(nullptr, nullptr);
        }
        std::set<const SyntheRenderer*> seen;
        for (double t = 0; t < section->duration; t += STEP) {
            // A step may pass several cue points, so each one due is played before the clock
            // moves. Looking at the front alone relies on the waveform listing its cue points in
            // time order.
            while (!cues.empty() && cues.front().first <= t) {
                container->playWaveForm(heard, cues.front().second, false);
                cues.erase(cues.begin());
            }
            test.advance(STEP);
            for (int lane = 0; lane < 2; ++lane)
                for (const SyntheRenderer* label : container->lane(lane)->labels())
                    if (seen.insert(label).second)
                        checkPutUp(section->id, *label);
        }
        // The curve is compared after the last step, when it includes what was drawn since the
        // labels were put up. This covers the labels still on the lanes at the end.
        for (int lane = 0; lane < 2; ++lane)
            for (const SyntheRenderer* label : container->lane(lane)->labels())
                if (curveCrosses(*container->lane(lane), boxOf(*label)))
                    faults.push_back(section->id + ": " + nameOf(*label) + " covers its curve");
        labelsWalked += seen.size();
    }

    void checkPutUp(const QString& sectionId, const SyntheRenderer& label) {
        const QRectF box = boxOf(label);
        if (!QRectF(0, 0, W, H).contains(box))
            faults.push_back(sectionId + ": " + nameOf(label) + " leaves the stage");
        // Both lanes are searched, as a label may run into one of the other lane. A clash is found
        // when the later label is put up; two put up in the same step are reported once from each
        // side.
        for (int lane = 0; lane < 2; ++lane)
            for (const SyntheRenderer* other : container->lane(lane)->labels())
                if (other != &label && boxOf(*other).intersects(box))
                    faults.push_back(sectionId + ": " + nameOf(label) + " covers " + nameOf(*other));
    }

    // Each stream the section may be heard on: both of a film with two, and for a section
    // that goes on with the film before it, each film the section before may have left.
    static std::vector<std::shared_ptr<VideoVO>> streamsOf(DocumentSectionVO& section) {
        if (!section.inheritMedia)
            return section.videoElements;
        // Goes back over sections that also inherit: if C follows B and B follows A, and only A
        // has films of its own, C gets A's. With no such section before it the list is empty and
        // no stream is walked.
        const DocumentSectionVO* before = section.previous;
        while (before && before->inheritMedia)
            before = before->previous;
        return before ? before->videoElements : std::vector<std::shared_ptr<VideoVO>>{};
    }

    ClassWideSettingsGuard settings;
    TestStage test{W, H};
    FakeDocScreen screen;
    WaveFormsContainerUI::CmdActionSgnl actions;
    ContentParser::ChapterList chapters;
    PhotoLoader* halo = nullptr;
    WaveFormsContainerUI* container = nullptr;
    std::vector<QString> faults;
    size_t labelsWalked = 0;
};

TEST_P(ShippedLabelsTest, NoLabelCoversItsCurveLeavesTheStageOrCoversAnother) {
    for (const auto& chapter : chapters)
        for (const auto& section : chapter->sections) {
            if (!section->waveFormsEnabled())
                continue;
            for (const auto& stream : streamsOf(*section)) {
                // The section is shared by the runs of this loop, so the videos of the stream
                // before are reset before it takes over this one.
                if (section->inheritMedia) {
                    section->resetVideos();
                    section->inheritMediaFrom(stream);
                }
                if (stream->waveForm)
                    walk(section, stream->waveForm);
            }
            // A section with sound of its own is walked without a stream, which makes walk play
            // the waveforms together instead of by cue points.
            if (section->audioElement && section->audioElement->waveForms)
                walk(section, nullptr);
        }
    // Without this, content that failed to parse or lanes that put up no label would pass, as
    // there would be no faults to report.
    EXPECT_GE(labelsWalked, 30u) << "the walk put up too few labels";
    QString all;
    for (const QString& fault : faults)
        all += fault + '\n';
    // The faults are gathered over the whole programme and shown together, so one run names each
    // label to look at.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all.toStdString();
}

// Each value becomes a run of its own and serves both as the language and as the folder the
// content is read from.
INSTANTIATE_TEST_SUITE_P(BothEditions, ShippedLabelsTest, ::testing::Values("en", "fr"));
} // namespace
