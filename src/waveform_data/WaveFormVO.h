#pragma once

#include "common/ReadProblemVO.h"
#include "waveform_data/CuePointVO.h"
#include "waveform_data/CutWaveData.h"
#include "waveform_data/WaveDataVO.h"
#include "waveform_data/WaveFormCut.h"
#include "waveform_data/WaveFormPartVO.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class VideoVO;
struct LoadResult;

// One waveform of a video or audio element: its parts (owned) and, once its files
// have been read, its cue points and samples. Built on any thread and used from then on
// by the main thread alone; the cue-point and waveform files are parsed (the waveform's
// samples also cut into parts) on a worker thread and taken here on the main thread.
//
// Loading: setVideo() starts the cue-point file, whose completion starts the waveform
// file; each is a counted load. A local waveform file is read and cut on the cue
// points' worker right after them, and taken when the cue points are set up. A file that cannot be read logs
// "cant't find file: " with its path, still lowers the counter, and leaves the waveform in the state it had
// reached (its parts then give random values). A waveform dropped before its loads complete is simply not
// filled. The files may also be read ahead (fileReading(), on a worker, while the record
// is not yet used elsewhere) and taken with takeFiles(), as the load takes them.
class WaveFormVO : public std::enable_shared_from_this<WaveFormVO> {
public:
    using PartList = std::vector<std::shared_ptr<WaveFormPartVO>>;
    using CuePointMap = std::map<QString, std::shared_ptr<CuePointVO>>;

    static inline const QString EMPTY = QStringLiteral("empty");
    static inline const QString WAVEFORMS_FOLDER = QStringLiteral("data/waveforms/");
    static inline const QString CUEPOINTS_FOLDER = QStringLiteral("data/cuepoints/");

    WaveFormVO(const QString& id, const QString& fileName, const QString& cuePointsFileName,
               PartList parts = {});
    WaveFormVO(const WaveFormVO&) = delete;
    WaveFormVO& operator=(const WaveFormVO&) = delete;

    // The placeholder a lane without a waveform plays.
    static std::shared_ptr<WaveFormVO> createEmpty();

    // What a waveform's files gave: its cue points (none when the cue-point file could not
    // be read or parsed) with what the reading found odd, and, read right after them, its
    // waveform file cut by the plan they give (none for a file at a web address).
    struct FilesRead {
        std::optional<std::vector<std::shared_ptr<CuePointVO>>> cuePoints;
        std::vector<ReadProblemVO> problems;
        CuePointMap map;
        std::optional<CutWaveData> wave;
    };
    // What reading a waveform's files needs of its record, taken from the record so that
    // a worker reads them without it. Without a draft of the plan, the waveform file is
    // read and not cut.
    struct FileReading {
        QString cuePoints;
        QString wave;
        QString resolvedWave;
        bool readsWave;
        std::optional<WaveFormCut::Plan> draft;
        std::vector<QString> ends;

        FilesRead read(const LoadResult& cuePointsFile) const;
        // Reads the cue-point file first, here: for work already on a worker.
        FilesRead readHere() const;
    };

    // Records the owner (not owned; none for an audio's waveform) and starts loading
    // the cue-point file.
    void setVideo(VideoVO* video);
    // Records the owner only: for a waveform whose files are read ahead.
    void setOwner(VideoVO* video);
    // The files' reading, with the sampling step given; for a waveform with a cue-point
    // file.
    FileReading fileReading(int pointsFrequency) const;
    // The reading, without a plan, of the files a record made with these file names reads,
    // before it is made: for a worker that reads them meanwhile.
    static FileReading fileReadingOf(const QString& fileName, const QString& cuePointsFileName);
    // Cuts the waveform file read without a plan by the one the parts and the cue points
    // read give, with the sampling step given; while the record is not used elsewhere.
    void cutFilesRead(FilesRead& files, int pointsFrequency) const;
    // Main thread: takes the files read as its own load takes them (the waveform file at
    // a web address is loaded now), and ends a counted load begun for them.
    void takeFiles(FilesRead files);
    // Takes the files read, when they held nothing odd, on the thread that read them,
    // while the record is not yet used elsewhere: the cue points (told no video; their
    // owner tells them) and the samples cut by the plan they were read with. Without a
    // word to the log and no counted load; false, leaving them, when the main thread must
    // take them.
    bool takeFilesAhead(FilesRead& files);
    // Main thread: drops the samples and loads the waveform file again, cut with the
    // sampling step in force (one taken ahead with another step).
    void cutAgain();
    // Takes its parts (owned) when they are read after the record was made; while the
    // record is not yet used elsewhere.
    void setParts(PartList list);
    // Takes `map` when none is held yet, then starts loading the waveform file.
    void setUpWithCuePoints(const std::optional<CuePointMap>& map);
    int getNextWaveFormPartIndex(const WaveFormPartVO* playing = nullptr) const;
    // The position of `part` among the parts; -1 when it is not one of them.
    int indexOfPart(const WaveFormPartVO* part) const;
    std::shared_ptr<WaveFormPartVO> getNextWaveFormPart(const WaveFormPartVO* playing = nullptr) const;
    void resetPlayedSynthes();
    // The media time of the cue point named `cuePointName` (in any case); 0, the media's
    // start, while the cue points are not read or when they hold no such name.
    double mediaTimeOf(const QString& cuePointName) const;

    // The steps the loads run on completion; public for the tools, which read files
    // themselves. Problems found (a cue point a part names that the file lacks) go
    // to `problems` when given.
    void setCuePoints(std::vector<std::shared_ptr<CuePointVO>> list);
    static CuePointMap mapOf(const std::vector<std::shared_ptr<CuePointVO>>& list);
    void cutIntoParts(const WaveDataVO& data, std::vector<ReadProblemVO>* problems = nullptr);

    // The number the switching rule reads from a cue-point name, or none.
    static std::optional<int> storyNumberOf(const QString& name);

    QString id;
    std::optional<QString> src;
    std::optional<QString> cuePointsSrc;
    PartList parts;
    std::vector<std::shared_ptr<CuePointVO>> cuePoints;
    std::optional<CuePointMap> cuePointsMap;
    VideoVO* video = nullptr;

private:
    static FileReading fileReadingOf(const std::optional<QString>& wave,
                                     const std::optional<QString>& cuePoints);
    void loadCuePoints();
    void setUpWithCuePoints(std::optional<CuePointMap> map, std::optional<CutWaveData> readWithCuePoints);
    void loadWaveData(std::optional<CutWaveData> readWithCuePoints);
    void takeWaveData(CutWaveData loaded, const QString& path);
    WaveFormCut::Plan cutPlan() const;
    WaveFormCut::Plan planDraft(int pointsFrequency) const;
    std::vector<QString> partEnds() const;
    static WaveFormCut::Plan planAgainst(WaveFormCut::Plan draft, const std::vector<QString>& ends,
                                         const CuePointMap& map);
    void applyCut(const WaveDataVO& data, std::vector<WaveFormCut::PartSamples> samples,
                  std::vector<ReadProblemVO>* problems = nullptr);
    void openPart(WaveFormPartVO& part, const WaveDataVO& data, std::vector<ReadProblemVO>* problems) const;
    static int cutFrameAfter(double endTime);
    double cuePointTime(const QString& name, std::vector<ReadProblemVO>* problems) const;
};
