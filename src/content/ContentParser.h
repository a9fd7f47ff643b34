#pragma once

#include "common/ReadProblemVO.h"
#include "content/ContentDocument.h"
#include "content/ContentValues.h"
#include "content/DocumentChapterVO.h"
#include "content/InterfaceTextsVO.h"
#include "waveform_data/WaveFormVO.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

class AxisPointVO;
class SubtitlesListVO;

// Reads one content file into chapters, sections, elements and waveforms, and the
// texts of the tutorials, pan view, subtitles and footer. Creating
// the elements starts every cue-point load (and so every waveform load). One reader
// reads one file. Main thread.
//
// Failure: a file without tutorials, waveforms, elements or chapters, or with a
// chapter without sections, gives none and creates nothing. Smaller faults (an
// element or waveform id that names nothing) are logged, skipped and listed in
// problems().
class ContentParser {
public:
    using ChapterList = std::vector<std::shared_ptr<DocumentChapterVO>>;

    // `fileName` and `source` only serve the problem list (file and line).
    explicit ContentParser(QString fileName = {}, QByteArray source = {});

    std::optional<ChapterList> parseXML(const pugi::xml_document& document);
    // A text that is not well-formed XML gives none and its problem.
    std::optional<ChapterList> parseDocument(const ContentDocument& parsed);
    // Parses `source` here first.
    std::optional<ChapterList> parseText();

    const std::vector<ReadProblemVO>& problems() const { return m_values.problems(); }
    // Seconds: the sum of the section durations read so far (0 before parseXML).
    double totalDuration() const { return m_totalDuration; }
    // The interface texts read so far (all "" before parseXML).
    const InterfaceTextsVO& interfaceTexts() const { return m_interfaceTexts; }

private:
    using ElementTable = QHash<QString, std::shared_ptr<ElementVO>>;
    using WaveFormTable = QHash<QString, std::shared_ptr<WaveFormVO>>;

    bool hasRequiredParts(const pugi::xml_node& root);
    void readTutorials(const pugi::xml_node& tutorials);
    void readTexts(const pugi::xml_node& root);
    WaveFormTable readWaveForms(const pugi::xml_node& waveForms);
    std::shared_ptr<WaveFormPartVO> readPart(const pugi::xml_node& part, AxisPointVO*& lastAxisPoint);
    WaveFormPartVO::SyntheList synthesOf(const pugi::xml_node& part,
                                         std::initializer_list<const char*> names);
    std::shared_ptr<SubtitlesListVO> subtitlesOf(const pugi::xml_node& definition);
    void applySectionSettings(ElementVO& element, const pugi::xml_node& child);
    ElementTable readElements(const pugi::xml_node& elements, const WaveFormTable& waveForms);
    std::shared_ptr<ElementVO> readElement(const pugi::xml_node& definition, const WaveFormTable& waveForms);
    std::shared_ptr<WaveFormVO> findWaveForm(const QString& id, const WaveFormTable& waveForms,
                                             const pugi::xml_node& node);
    std::shared_ptr<DocumentChapterVO> readChapter(const pugi::xml_node& chapter,
                                                   const ElementTable& elements);
    std::shared_ptr<DocumentSectionVO> readSection(const pugi::xml_node& section,
                                                   const ElementTable& elements);
    std::shared_ptr<VideoVO> defaultMediaOf(const pugi::xml_node& section, const ElementTable& elements);
    void placeOnTimeLine(DocumentSectionVO& section, const pugi::xml_node& node);

    QByteArray m_source;
    ContentValues m_values;
    QSet<QString> m_chapterIds;
    QSet<QString> m_sectionIds;
    double m_totalDuration = 0;
    InterfaceTextsVO m_interfaceTexts;
    DocumentSectionVO* m_lastSection = nullptr;
};
