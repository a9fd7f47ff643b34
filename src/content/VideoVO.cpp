/*
 * Keeps a video's file names in localised form and builds their addresses anew at each call, so
 * records need no update when the media options change.
 */
#include "content/VideoVO.h"

#include "content/MediaAddress.h"
#include "subtitles_data/SubtitlesListVO.h"

VideoVO::VideoVO(QString id, const QString& fileName, std::shared_ptr<WaveFormVO> waveForm,
                 std::shared_ptr<SubtitlesListVO> subtitlesList, const QString& transitionAudioName,
                 double transitionAudioStart)
    : ElementVO(std::move(id)), waveForm(std::move(waveForm)), subtitlesList(std::move(subtitlesList)),
      transitionAudioStart(transitionAudioStart), m_fileName(MediaAddress::localizedName(fileName)),
      m_transitionAudioName(MediaAddress::localizedName(transitionAudioName)) {}

QString VideoVO::src() const {
    return MediaAddress::video(m_fileName);
}

// None when the name given at construction was empty or refused by localizedName.
std::optional<QString> VideoVO::transitionAudio() const {
    return MediaAddress::transitionAudio(m_transitionAudioName);
}
