/*
 * Builds videos for tests with cue points from a list, from a file or with no waveform at all, the
 * first two through videoWith(), which ties video, waveform and cue points together.
 */
#include "TestVideos.h"

#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveFormVO.h"

#include <QFile>

namespace {
std::shared_ptr<VideoVO>
videoWith(const QString& fileName,
          const std::function<std::vector<std::shared_ptr<CuePointVO>>(VideoVO*)>& cues) {
    auto waveForm = std::make_shared<WaveFormVO>(fileName, "", "");
    auto video = std::make_shared<VideoVO>(fileName, fileName, waveForm, nullptr, "", 0);
    // As the content's reader tells a waveform its video.
    waveForm->setOwner(video.get());
    // Each cue point takes the video's pointer, so cues() can run only once the video exists;
    // mapOf() then reads the list stored here.
    waveForm->setCuePoints(cues(video.get()));
    waveForm->setUpWithCuePoints(WaveFormVO::mapOf(waveForm->cuePoints));
    return video;
}
} // namespace

std::shared_ptr<VideoVO> TestVideos::make(const QString& fileName, const CueList& cuePoints) {
    return videoWith(fileName, [&](VideoVO* video) {
        std::vector<std::shared_ptr<CuePointVO>> list;
        // The list's size before each push numbers the points 0, 1, 2 in the order given.
        for (const auto& [time, name] : cuePoints)
            list.push_back(std::make_shared<CuePointVO>(video, time, name, int(list.size())));
        return list;
    });
}

std::shared_ptr<VideoVO> TestVideos::withCueFile(const QString& fileName, const QString& cuePointsPath) {
    QFile file(cuePointsPath);
    // An unreadable file gives empty text, and a parse without a result gives an empty list.
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return videoWith(fileName, [&](VideoVO* video) {
        return CuePointsParser::parse(text, video, cuePointsPath).value_or(CuePointsParser::CuePointList{});
    });
}

std::shared_ptr<VideoVO> TestVideos::withoutCuePoints(const QString& fileName) {
    return std::make_shared<VideoVO>(fileName, fileName, nullptr, nullptr, "", 0);
}
