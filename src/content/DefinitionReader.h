#pragma once

#include "content/ContentValues.h"
#include "content/ElementVO.h"
#include "waveform_data/WaveFormVO.h"

#include <QHash>
#include <QString>
#include <initializer_list>
#include <memory>

namespace pugi {
class xml_node;
} // namespace pugi

class AxisPointVO;
class SubtitlesListVO;

// Reads the definitions of a content file that its sections refer to, one waveform or
// one element at a time, into their records, saying odd values to the ContentValues it
// is given. It holds nothing else and the records it makes touch no other record, so
// several read the definitions of one file at once, each on its thread with values of
// its own; the document is only read.
class DefinitionReader {
public:
    using WaveFormTable = QHash<QString, std::shared_ptr<WaveFormVO>>;

    explicit DefinitionReader(ContentValues& values) : m_values(values) {}

    // A <waveform>'s record without its parts: its id and file names.
    std::shared_ptr<WaveFormVO> waveFormShell(const pugi::xml_node& entry);
    // Its parts, with their synthes and axis points.
    WaveFormVO::PartList partsOf(const pugi::xml_node& entry);
    // A child of <elements>, its waveforms looked up in `waveForms`; none for an unknown
    // kind.
    std::shared_ptr<ElementVO> element(const pugi::xml_node& definition, const WaveFormTable& waveForms);

private:
    std::shared_ptr<WaveFormPartVO> part(const pugi::xml_node& part, AxisPointVO*& lastAxisPoint);
    WaveFormPartVO::SyntheList synthesOf(const pugi::xml_node& part,
                                         std::initializer_list<const char*> names);
    // What a video and a sound share after their source and waveforms.
    struct MediaExtras {
        std::shared_ptr<SubtitlesListVO> subtitles;
        QString transitionAudio;
        double transitionAudioStart = 0;
    };
    MediaExtras mediaExtrasOf(const pugi::xml_node& definition);
    std::shared_ptr<SubtitlesListVO> subtitlesOf(const pugi::xml_node& definition);
    std::shared_ptr<WaveFormVO> findWaveForm(const QString& id, const WaveFormTable& waveForms,
                                             const pugi::xml_node& node);

    ContentValues& m_values;
};
