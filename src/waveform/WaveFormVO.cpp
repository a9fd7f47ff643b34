#include "waveform/WaveFormVO.h"

#include "app/Options.h"
#include "app/ResourceManager.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "waveform/CuePointsParser.h"
#include "waveform/WaveDataParser.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double MISSING_CUE_POINT_TIME = std::numeric_limits<double>::max();
constexpr int MISSING_CUT_FRAME = std::numeric_limits<int>::max();
// Cue-point times are cut into frames at this rate whatever the file's own rate.
constexpr double CUT_FRAMES_PER_SECOND = 25;

// Data file names stay inside their folder; "empty" and blanks mean no file.
std::optional<QString> dataPath(const QString& folder, const QString& fileName) {
    if (fileName.isEmpty() || fileName == WaveFormVO::EMPTY)
        return std::nullopt;
    if (!Paths::staysInside(fileName)) {
        Log::debug("data file name refused, it leaves its folder: " + fileName);
        return std::nullopt;
    }
    return folder + fileName;
}

// A waveform file as parsed and cut on the worker, with the plan it was cut by.
struct CutWaveData {
    WaveDataVO data;
    WaveFormCut::Plan plan;
    std::vector<WaveFormCut::PartSamples> samples;
};

void fileFailed(const QString& path) {
    Log::debug("cant't find file: " + path);
    ResourceManager::endCountedLoad();
}
} // namespace

WaveFormVO::WaveFormVO(const QString& id, const QString& fileName, const QString& cuePointsFileName,
                       PartList parts)
    : id(id), src(dataPath(WAVEFORMS_FOLDER, fileName)),
      cuePointsSrc(dataPath(CUEPOINTS_FOLDER, cuePointsFileName)), parts(std::move(parts)) {
    for (const auto& part : this->parts)
        part->waveForm = this;
}

std::shared_ptr<WaveFormVO> WaveFormVO::createEmpty() {
    return std::make_shared<WaveFormVO>(EMPTY, EMPTY, EMPTY);
}

void WaveFormVO::setVideo(VideoVO* owner) {
    video = owner;
    if (!cuePointsSrc) {
        setUpWithCuePoints(std::nullopt);
        return;
    }
    loadCuePoints();
}

// The file is parsed on a worker like the waveform file; the records get their video
// on the main thread, where it is set.
void WaveFormVO::loadCuePoints() {
    ResourceManager::beginCountedLoad();
    const QString path = *cuePointsSrc;
    using ParsedList = std::optional<CuePointsParser::CuePointList>;
    Loader::loadParsed<ParsedList>(
        path,
        [path](const LoadResult& result) {
            return result.ok ? CuePointsParser::parse(result.data, nullptr, path) : std::nullopt;
        },
        [self = weak_from_this(), path](ParsedList list) {
            const auto waveForm = self.lock();
            // A waveform dropped during its load only gives its count back: its file was fine.
            if (!waveForm) {
                ResourceManager::endCountedLoad();
                return;
            }
            if (!list) {
                fileFailed(path);
                return;
            }
            for (const auto& cuePoint : *list)
                cuePoint->video = waveForm->video;
            waveForm->setCuePoints(std::move(*list));
            waveForm->setUpWithCuePoints(mapOf(waveForm->cuePoints));
            ResourceManager::endCountedLoad();
        });
}

void WaveFormVO::setCuePoints(std::vector<std::shared_ptr<CuePointVO>> list) {
    cuePoints = std::move(list);
}

WaveFormVO::CuePointMap WaveFormVO::mapOf(const std::vector<std::shared_ptr<CuePointVO>>& list) {
    CuePointMap map;
    for (const auto& cuePoint : list)
        map[cuePoint->name] = cuePoint;
    return map;
}

void WaveFormVO::setUpWithCuePoints(const std::optional<CuePointMap>& map) {
    if (cuePointsMap || !map)
        return;
    cuePointsMap = map;
    if (src)
        loadWaveData();
}

// The file is parsed and cut into the parts' samples on a worker, against the plan
// taken here; the main thread checks the plan still holds and moves the samples in.
void WaveFormVO::loadWaveData() {
    ResourceManager::beginCountedLoad();
    const QString path = *src;
    Loader::loadParsed<CutWaveData>(
        path,
        [path, plan = cutPlan()](const LoadResult& result) {
            CutWaveData loaded{result.ok ? WaveDataParser::parse(result.data, path) : WaveDataVO{}, plan, {}};
            if (loaded.data.ok)
                loaded.samples = WaveFormCut::cut(loaded.data, loaded.plan);
            return loaded;
        },
        [self = weak_from_this(), path](CutWaveData loaded) {
            const auto waveForm = self.lock();
            if (!waveForm) {
                ResourceManager::endCountedLoad();
                return;
            }
            if (!loaded.data.ok) {
                fileFailed(path);
                return;
            }
            // Parts, cue points or the sampling step changed during the load: cut again.
            if (loaded.plan == waveForm->cutPlan())
                waveForm->applyCut(loaded.data, std::move(loaded.samples));
            else
                waveForm->cutIntoParts(loaded.data);
            ResourceManager::endCountedLoad();
        });
}

void WaveFormVO::cutIntoParts(const WaveDataVO& data, std::vector<ReadProblemVO>* problems) {
    applyCut(data, WaveFormCut::cut(data, cutPlan()), problems);
}

WaveFormCut::Plan WaveFormVO::cutPlan() const {
    // The options reader never gives less than 1; a test or tool setting 0 must not crash.
    WaveFormCut::Plan plan{std::max(1, Options::pointsFrequency), {}, {}};
    for (const auto& part : parts) {
        plan.parts.push_back(part.get());
        plan.nextCutFrames.push_back(cutFrameAfter(cuePointTime(part->end, nullptr)));
    }
    return plan;
}

void WaveFormVO::applyCut(const WaveDataVO& data, std::vector<WaveFormCut::PartSamples> samples,
                          std::vector<ReadProblemVO>* problems) {
    for (size_t i = 0; i < samples.size(); ++i) {
        openPart(*parts[i], data, problems);
        parts[i]->addPoints(std::move(samples[i]));
    }
}

// Gives `part` its times and scale.
void WaveFormVO::openPart(WaveFormPartVO& part, const WaveDataVO& data,
                          std::vector<ReadProblemVO>* problems) const {
    part.startTime = cuePointTime(part.start, problems);
    part.endTime = cuePointTime(part.end, problems);
    part.maxValue = data.maxValue;
    part.fps = data.framesPerSecond;
}

// The frame at which the part after one ending at `endTime` opens.
int WaveFormVO::cutFrameAfter(double endTime) {
    if (endTime == MISSING_CUE_POINT_TIME)
        return MISSING_CUT_FRAME;
    const double cut = std::trunc(endTime * CUT_FRAMES_PER_SECOND - 1);
    return int(std::clamp(cut, double(std::numeric_limits<int>::min()), double(MISSING_CUT_FRAME)));
}

double WaveFormVO::cuePointTime(const QString& name, std::vector<ReadProblemVO>* problems) const {
    if (cuePointsMap) {
        const auto found = cuePointsMap->find(name);
        if (found != cuePointsMap->end())
            return found->second->time;
    }
    if (problems)
        problems->push_back(
            {cuePointsSrc.value_or(QString()), 0,
             "cue point \"" + name + "\" of waveform " + id + " is not in the cue-point file"});
    return MISSING_CUE_POINT_TIME;
}

std::optional<int> WaveFormVO::storyNumberOf(const QString& name) {
    static const QRegularExpression storyNumber(QStringLiteral("\\d+.*?(\\d+)"));
    const QRegularExpressionMatch match = storyNumber.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int number = match.captured(1).toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

int WaveFormVO::getNextWaveFormPartIndex(const WaveFormPartVO* playing) const {
    if (playing && !playing->start.isEmpty()) {
        if (const std::optional<int> number = storyNumberOf(playing->start))
            return (*number + 1 + 1) / 2 - 1;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]->played)
            return int(i);
    }
    return -1;
}

std::shared_ptr<WaveFormPartVO> WaveFormVO::getNextWaveFormPart(const WaveFormPartVO* playing) const {
    const int index = getNextWaveFormPartIndex(playing);
    if (index < 0 || index >= int(parts.size()))
        return nullptr;
    return parts[size_t(index)];
}

void WaveFormVO::resetPlayedSynthes() {
    for (const auto& part : parts)
        part->resetSynthes();
}
