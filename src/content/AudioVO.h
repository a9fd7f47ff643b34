#pragma once

#include "content/ElementVO.h"

#include <memory>
#include <optional>
#include <vector>

class WaveFormVO;
class SubtitlesListVO;

// A section's audio track. Its waveforms learn of it from the content's reader, as a
// video's do. `waveForms` is none when the content names none; an entry is null when its
// id named no waveform. Built on any thread and used from then on by the main thread
// alone.
class AudioVO : public ElementVO {
public:
    static inline const QString ELEMENT_NAME = QStringLiteral("audio");
    using WaveFormList = std::vector<std::shared_ptr<WaveFormVO>>;

    AudioVO(QString id, const QString& fileName, std::optional<WaveFormList> waveForms,
            std::shared_ptr<SubtitlesListVO> subtitlesList, const QString& transitionAudioName,
            double transitionAudioStart);

    AudioVO* asAudio() override { return this; }

    QString src() const;
    std::optional<QString> transitionAudio() const;

    bool loop = false;
    std::optional<WaveFormList> waveForms;
    std::shared_ptr<SubtitlesListVO> subtitlesList;
    double transitionAudioStart;

private:
    std::optional<QString> m_fileName;
    std::optional<QString> m_transitionAudioName;
};
