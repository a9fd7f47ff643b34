/*
 * Makes the data and views for the pan tests: waveforms with their cue points read, sections of
 * films around them, and pages or lanes put on the stage. A test builds the waveform first, adds
 * its synthes, wraps it in a section and then makes the page or lane. The two counters afterwards
 * tell whether showing or dragging marked anything as played.
 */
#include "PanPageFixture.h"

std::shared_ptr<WaveFormVO> PanPageFixture::cuedWaveFormOf(int parts, double value) {
    auto waveForm = waveFormOf(parts, PART_SECONDS, value);
    std::vector<std::shared_ptr<CuePointVO>> cuePoints;
    // The bound is inclusive, since the last part needs a cue point at its end: 3 parts give P0 to
    // P3 at 0, 20, 40 and 60 s.
    for (int p = 0; p <= parts; ++p)
        cuePoints.push_back(
            std::make_shared<CuePointVO>(nullptr, p * PART_SECONDS, QString("P%1").arg(p), p));
    waveForm->setCuePoints(cuePoints);
    waveForm->setUpWithCuePoints(WaveFormVO::mapOf(cuePoints));
    return waveForm;
}

std::shared_ptr<DocumentSectionVO>
PanPageFixture::sectionOf(const std::vector<std::shared_ptr<WaveFormVO>>& waveForms, double durationForPan,
                          const QString& startCuePoint) {
    DocumentSectionVO::ElementList films;
    for (const auto& waveForm : waveForms)
        films.push_back(std::make_shared<VideoVO>("film", "", waveForm, nullptr, "", 0));
    return std::make_shared<DocumentSectionVO>("s", "tag", "", films, startCuePoint, "", durationForPan, "no",
                                               "yes", "no", "yes", "no", nullptr);
}

std::shared_ptr<SyntheVO> PanPageFixture::addSynthe(WaveFormVO& waveForm, double mediaTime, double position) {
    // The division picks the part: 45 s / 20 gives index 2, and the synthe lies 5 s into it. The
    // media time must stay below the end of the last part.
    auto& part = *waveForm.parts[size_t(mediaTime / PART_SECONDS)];
    auto synthe = std::make_shared<SyntheVO>("Odile Farrand", "glassblower", "", mediaTime - part.startTime,
                                             0, position);
    synthe->part = &part;
    part.synthes.push_back(synthe);
    return synthe;
}

WaveFormPanAsset* PanPageFixture::pageOf(const std::shared_ptr<DocumentSectionVO>& pageSection, double time,
                                         double x) {
    auto* page = new WaveFormPanAsset(pageSection, STAGE_W, STAGE_H, time, 0, cmdActionSgnl);
    page->setX(x);
    test.stage.root()->addChild(page);
    return page;
}

PanWaveFormUI* PanPageFixture::laneOf(const std::shared_ptr<WaveFormVO>& waveForm,
                                      const std::shared_ptr<DocumentSectionVO>& laneSection,
                                      double mediaTime) {
    auto* lane = new PanWaveFormUI(STAGE_W, STAGE_H / 2.0, mediaTime, cmdActionSgnl, 1);
    lane->setWaveForm(waveForm, laneSection);
    test.stage.root()->addChild(lane);
    // Drawn here so that a test can read the samples and labels at once.
    lane->draw();
    return lane;
}

int PanPageFixture::playedSamples(const WaveFormVO& waveForm) {
    int played = 0;
    for (const auto& part : waveForm.parts)
        for (const WaveFormPointVO& point : part->points)
            played += point.played;
    return played;
}

int PanPageFixture::playedParts(const WaveFormVO& waveForm) {
    int played = 0;
    for (const auto& part : waveForm.parts)
        played += part->played;
    return played;
}
