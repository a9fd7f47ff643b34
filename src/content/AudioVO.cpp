/*
 * Settles an audio element's localised file names once, at construction, and turns them into
 * addresses anew at each request.
 */
#include "content/AudioVO.h"

#include "content/MediaAddress.h"
#include "subtitles_data/SubtitlesListVO.h"

// Parameters and members share names: inside the parentheses the name means the parameter, which
// is moved from there.
AudioVO::AudioVO(QString id, const QString& fileName, std::optional<WaveFormList> waveForms,
                 std::shared_ptr<SubtitlesListVO> subtitlesList, const QString& transitionAudioName,
                 double transitionAudioStart)
    : ElementVO(std::move(id)), waveForms(std::move(waveForms)), subtitlesList(std::move(subtitlesList)),
      transitionAudioStart(transitionAudioStart), m_fileName(MediaAddress::localizedName(fileName)),
      m_transitionAudioName(MediaAddress::localizedName(transitionAudioName)) {}

QString AudioVO::src() const {
    return MediaAddress::audio(m_fileName);
}

std::optional<QString> AudioVO::transitionAudio() const {
    return MediaAddress::transitionAudio(m_transitionAudioName);
}
