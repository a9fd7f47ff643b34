#include "waveform_data/WaveFormVO.h"

#include "common/Options.h"
#include "common/ResourceManager.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "waveform_data/CueNames.h"
#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveDataParser.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double MISSING_CUE_POINT_TIME = std::numeric_limits<double>::max();
constexpr int MISSING_CUT_FRAME = std::numeric_limits<int>::max();
// Cue-point times are cut into frames at this rate whatever the file's own rate.
constexpr double CUT_FRAMES_PER_SECOND = 25;

// Data file names stay inside their folder; "empty" and blanks mean no file. The record
// says a name it refuses.
std::optional<QString> dataPath(const QString& folder, const QString& fileName, bool sayRefused = false) {
    if (fileName.isEmpty() || fileName == WaveFormVO::EMPTY)
        return std::nullopt;
    if (!Paths::staysInside(fileName)) {
        if (sayRefused)
            Log::debug("data file name refused, it leaves its folder: " + fileName);
        return std::nullopt;
    }
    return folder + fileName;
}

CutWaveData parsedOf(const LoadResult& result, const QString& path) {
    CutWaveData loaded{{}, {}, {}, {}};
    if (result.ok)
        loaded.data = WaveDataParser::parse(result.data, path, &loaded.problems);
    return loaded;
}

void cutBy(CutWaveData& loaded, WaveFormCut::Plan plan) {
    loaded.plan = std::move(plan);
    if (loaded.data.ok)
        loaded.samples = WaveFormCut::cut(loaded.data, loaded.plan);
}

CutWaveData cutOf(const LoadResult& result, const QString& path, WaveFormCut::Plan plan) {
    CutWaveData loaded = parsedOf(result, path);
    cutBy(loaded, std::move(plan));
    return loaded;
}

std::optional<double> timeIn(const WaveFormVO::CuePointMap& map, const QString& name) {
    const auto found = map.find(name);
    return found == map.end() ? std::nullopt : std::optional(found->second->time);
}

const WaveFormVO::CuePointMap& orNone(const std::optional<WaveFormVO::CuePointMap>& map) {
    static const WaveFormVO::CuePointMap NONE;
    return map ? *map : NONE;
}

void logProblems(const std::vector<ReadProblemVO>& problems) {
    for (const ReadProblemVO& problem : problems)
        Log::problem(problem.describe());
}

void fileFailed(const QString& path) {
    Log::debug("cant't find file: " + path);
    ResourceManager::endCountedLoad();
}
} // namespace

WaveFormVO::WaveFormVO(const QString& id, const QString& fileName, const QString& cuePointsFileName,
                       PartList parts)
    : id(id), src(dataPath(WAVEFORMS_FOLDER, fileName, true)),
      cuePointsSrc(dataPath(CUEPOINTS_FOLDER, cuePointsFileName, true)) {
    setParts(std::move(parts));
}

void WaveFormVO::setParts(PartList list) {
    parts = std::move(list);
    for (const auto& part : parts)
        part->waveForm = this;
}

std::shared_ptr<WaveFormVO> WaveFormVO::createEmpty() {
    return std::make_shared<WaveFormVO>(EMPTY, EMPTY, EMPTY);
}

void WaveFormVO::setVideo(VideoVO* owner) {
    setOwner(owner);
    if (!cuePointsSrc) {
        setUpWithCuePoints(std::nullopt);
        return;
    }
    loadCuePoints();
}

void WaveFormVO::setOwner(VideoVO* owner) {
    video = owner;
}

// The file is parsed on a worker; the records get their video on the main thread,
// where it is set. The waveform file is read and cut on that same worker right after,
// so that it does not wait for the main thread to hand it the cue points; it is taken,
// and counted, only when the cue points are set up, as when it is loaded then.
void WaveFormVO::loadCuePoints() {
    ResourceManager::beginCountedLoad();
    Loader::loadParsed<FilesRead>(
        *cuePointsSrc,
        [reading = fileReading(Options::pointsFrequency)](const LoadResult& result) {
            return reading.read(result);
        },
        [self = weak_from_this()](FilesRead files) {
            // A waveform dropped during its load only gives its count back: its file was fine.
            if (const auto waveForm = self.lock())
                waveForm->takeFiles(std::move(files));
            else
                ResourceManager::endCountedLoad();
        });
}

WaveFormVO::FileReading WaveFormVO::fileReading(int pointsFrequency) const {
    FileReading reading = fileReadingOf(src, cuePointsSrc);
    reading.draft = planDraft(pointsFrequency);
    reading.ends = partEnds();
    return reading;
}

WaveFormVO::FileReading WaveFormVO::fileReadingOf(const QString& fileName, const QString& cuePointsFileName) {
    return fileReadingOf(dataPath(WAVEFORMS_FOLDER, fileName), dataPath(CUEPOINTS_FOLDER, cuePointsFileName));
}

// Only a local waveform file is read with the cue points; one at a web address is
// fetched once they are set up.
WaveFormVO::FileReading WaveFormVO::fileReadingOf(const std::optional<QString>& wave,
                                                  const std::optional<QString>& cuePoints) {
    FileReading reading{cuePoints.value_or(QString()), wave.value_or(QString()), {}, false, std::nullopt, {}};
    reading.resolvedWave = wave ? Paths::resolve(*wave) : QString();
    reading.readsWave = wave && !Paths::isWebAddress(reading.resolvedWave);
    return reading;
}

WaveFormVO::FilesRead WaveFormVO::FileReading::read(const LoadResult& cuePointsFile) const {
    FilesRead files;
    if (cuePointsFile.ok)
        files.cuePoints = CuePointsParser::parse(cuePointsFile.data, nullptr, cuePoints, &files.problems);
    if (!files.cuePoints)
        return files;
    files.map = mapOf(*files.cuePoints);
    if (!readsWave)
        return files;
    files.wave = parsedOf(Loader::readNow(wave, resolvedWave), wave);
    if (draft)
        cutBy(*files.wave, planAgainst(*draft, ends, files.map));
    return files;
}

void WaveFormVO::cutFilesRead(FilesRead& files, int pointsFrequency) const {
    if (files.wave)
        cutBy(*files.wave, planAgainst(planDraft(pointsFrequency), partEnds(), files.map));
}

WaveFormVO::FilesRead WaveFormVO::FileReading::readHere() const {
    return read(Loader::readNow(cuePoints, Paths::resolve(cuePoints)));
}

void WaveFormVO::takeFiles(FilesRead files) {
    logProblems(files.problems);
    if (!files.cuePoints) {
        fileFailed(*cuePointsSrc);
        return;
    }
    for (const auto& cuePoint : *files.cuePoints)
        cuePoint->video = video;
    setCuePoints(std::move(*files.cuePoints));
    setUpWithCuePoints(std::move(files.map), std::move(files.wave));
    ResourceManager::endCountedLoad();
}

bool WaveFormVO::takeFilesAhead(FilesRead& files) {
    const bool waveFine = !src || (files.wave && files.wave->data.ok && files.wave->problems.empty());
    if (!files.cuePoints || !files.problems.empty() || !waveFine)
        return false;
    setCuePoints(std::move(*files.cuePoints));
    cuePointsMap = std::move(files.map);
    if (files.wave)
        applyCut(files.wave->data, std::move(files.wave->samples));
    return true;
}

void WaveFormVO::cutAgain() {
    for (const auto& part : parts)
        part->clearPoints();
    if (src)
        loadWaveData(std::nullopt);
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
    setUpWithCuePoints(map, std::nullopt);
}

void WaveFormVO::setUpWithCuePoints(std::optional<CuePointMap> map,
                                    std::optional<CutWaveData> readWithCuePoints) {
    if (cuePointsMap || !map)
        return;
    cuePointsMap = std::move(map);
    if (src)
        loadWaveData(std::move(readWithCuePoints));
}

// The file is parsed and cut into the parts' samples on a worker, against the plan
// taken here, unless it was read with the cue points.
void WaveFormVO::loadWaveData(std::optional<CutWaveData> readWithCuePoints) {
    ResourceManager::beginCountedLoad();
    const QString path = *src;
    if (readWithCuePoints) {
        takeWaveData(std::move(*readWithCuePoints), path);
        return;
    }
    Loader::loadParsed<CutWaveData>(
        path, [path, plan = cutPlan()](const LoadResult& result) { return cutOf(result, path, plan); },
        [self = weak_from_this(), path](CutWaveData loaded) {
            const auto waveForm = self.lock();
            if (!waveForm) {
                ResourceManager::endCountedLoad();
                return;
            }
            waveForm->takeWaveData(std::move(loaded), path);
        });
}

// Checks the plan still holds (parts, cue points or the sampling step may have changed
// since it was taken: the data is then cut again) and moves the samples in.
void WaveFormVO::takeWaveData(CutWaveData loaded, const QString& path) {
    logProblems(loaded.problems);
    if (!loaded.data.ok) {
        fileFailed(path);
        return;
    }
    if (loaded.plan == cutPlan())
        applyCut(loaded.data, std::move(loaded.samples));
    else
        cutIntoParts(loaded.data);
    ResourceManager::endCountedLoad();
}

void WaveFormVO::cutIntoParts(const WaveDataVO& data, std::vector<ReadProblemVO>* problems) {
    applyCut(data, WaveFormCut::cut(data, cutPlan()), problems);
}

WaveFormCut::Plan WaveFormVO::cutPlan() const {
    return planAgainst(planDraft(Options::pointsFrequency), partEnds(), orNone(cuePointsMap));
}

// The sampling step and the parts, taken where the record is used; the cut frames come
// from the cue points, which a worker may know first.
WaveFormCut::Plan WaveFormVO::planDraft(int pointsFrequency) const {
    // The options reader never gives less than 1; a test or tool setting 0 must not crash.
    WaveFormCut::Plan plan{std::max(1, pointsFrequency), {}, {}};
    for (const auto& part : parts)
        plan.parts.push_back(part.get());
    return plan;
}

// The parts' end names are taken with the draft, where the record is used: a worker must
// not read the parts themselves, which go with a waveform dropped during its load.
std::vector<QString> WaveFormVO::partEnds() const {
    std::vector<QString> ends;
    for (const auto& part : parts)
        ends.push_back(part->end);
    return ends;
}

WaveFormCut::Plan WaveFormVO::planAgainst(WaveFormCut::Plan draft, const std::vector<QString>& ends,
                                          const CuePointMap& map) {
    draft.nextCutFrames.clear();
    for (const QString& end : ends)
        draft.nextCutFrames.push_back(cutFrameAfter(timeIn(map, end).value_or(MISSING_CUE_POINT_TIME)));
    return draft;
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
    if (const std::optional<double> time = timeIn(orNone(cuePointsMap), name))
        return *time;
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

int WaveFormVO::indexOfPart(const WaveFormPartVO* part) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].get() == part)
            return int(i);
    }
    return -1;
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

double WaveFormVO::mediaTimeOf(const QString& cuePointName) const {
    return timeIn(orNone(cuePointsMap), CueNames::lowered(cuePointName)).value_or(0);
}

void WaveFormVO::resetPlayedSynthes() {
    for (const auto& part : parts)
        part->resetSynthes();
}
