#pragma once

#include "content/ElementVO.h"

#include <memory>
#include <optional>

class WaveFormVO;
class SubtitlesListVO;

// A video element. Its waveform learns of it from the content's reader, which tells each
// waveform its owner in reading order: a record made here touches no other, so that
// records are made on several threads at once. Built on any thread and used from then
// on by the main thread alone.
class VideoVO : public ElementVO {
public:
    static inline const QString ELEMENT_NAME = QStringLiteral("video");

    VideoVO(QString id, const QString& fileName, std::shared_ptr<WaveFormVO> waveForm,
            std::shared_ptr<SubtitlesListVO> subtitlesList, const QString& transitionAudioName,
            double transitionAudioStart);

    VideoVO* asVideo() override { return this; }

    // The stream name while streaming, else the file's address.
    QString src() const;
    std::optional<QString> transitionAudio() const;

    std::shared_ptr<WaveFormVO> waveForm;
    std::shared_ptr<SubtitlesListVO> subtitlesList;
    double transitionAudioStart;

private:
    std::optional<QString> m_fileName;
    std::optional<QString> m_transitionAudioName;
};
