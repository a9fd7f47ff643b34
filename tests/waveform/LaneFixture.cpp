/*
 * Sets up what the lane tests share: fixed options, a white stage, waveforms with samples chosen
 * by the test, and scans of the rendered picture. The options are set in the constructor, before a
 * lane is built. A test then takes a waveform from waveFormOf, puts it on the stage with makeLane,
 * renders, and looks for dark pixels against the white.
 */
#include "LaneFixture.h"

#include "engine/display/Shape.h"

LaneFixture::LaneFixture() {
    Options::resetToBuiltIn();
    Options::waveformVisibleDuration = 45;
    Options::pointsFrequency = 3;
    Options::amplitudeFactor = 0.7;
    Options::videoPreviewAlpha = 0.3;
    DeviceUtils::setMobileOverride(false);
    FontRegistry::registerFace(QEL_SOURCE_DIR "/assets/fonts/OSP-DIN.ttf", "DINSchrift");
    section = std::make_shared<DocumentSectionVO>("s", "tag", "", DocumentSectionVO::ElementList{}, "", "",
                                                  30, "no", "yes", "no", "yes", "no", nullptr);
    // Added before the lanes, so it lies behind them and gives the scans a light ground to find
    // dark pixels on.
    auto* white = new Shape;
    white->beginFill(Qt::white);
    white->drawRect(0, 0, STAGE_W, STAGE_H);
    white->endFill();
    test.stage.root()->addChild(white);
}

std::shared_ptr<WaveFormVO> LaneFixture::waveFormOf(int parts, double seconds, double value,
                                                    const std::vector<int>& spikes) {
    WaveFormVO::PartList list;
    // The cast drops the fraction and the one added counts the sample at 0: 20 s / 0.12 gives 166
    // + 1 = 167 samples, the last at 19.92 s.
    const int samples = int(seconds / SAMPLE_STEP) + 1;
    for (int p = 0; p < parts; ++p) {
        auto part = std::make_shared<WaveFormPartVO>(QString("P%1").arg(p), QString("P%1").arg(p + 1));
        part->maxValue = 25;
        part->fps = 25;
        part->startTime = p * seconds;
        part->endTime = (p + 1) * seconds;
        for (int i = 0; i < samples; ++i) {
            // Spike indices count within a part, so with several parts each gets the same spikes.
            const bool spike = std::find(spikes.begin(), spikes.end(), i) != spikes.end();
            part->addPointWithValue(i, spike ? 25 : value);
        }
        if (!list.empty()) {
            list.back()->next = part.get();
            part->previous = list.back().get();
        }
        list.push_back(part);
    }
    auto waveForm = std::make_shared<WaveFormVO>("w", "", "", std::move(list));
    // The parts need the waveform's address, so this waits until it exists; the local list has
    // been moved from by then.
    for (const auto& part : waveForm->parts)
        part->waveForm = waveForm.get();
    return waveForm;
}

WaveFormUI* LaneFixture::makeLane(const std::shared_ptr<WaveFormVO>& waveForm, int index) {
    auto* lane = new WaveFormUI(STAGE_W, STAGE_H / 2.0, index);
    lane->setDocScreen(&screen);
    lane->setCmdActionSgnl(&cmdActionSgnl);
    lane->setWaveForm(waveForm, section);
    test.stage.root()->addChild(lane);
    return lane;
}

std::vector<int> LaneFixture::darkRows(const QImage& image, int x, int grey) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < grey)
            rows.push_back(y);
    return rows;
}

int LaneFixture::rightmostDarkColumn(const QImage& image, int top, int bottom, int grey, int fromX) {
    // Scanning leftwards lets the first hit be the answer; -1 means no column was dark enough.
    for (int x = fromX; x >= 0; --x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < grey)
                return x;
    return -1;
}
