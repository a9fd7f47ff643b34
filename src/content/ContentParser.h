#pragma once

#include "common/ReadProblemVO.h"
#include "content/ContentDocument.h"
#include "content/ContentValues.h"
#include "content/DefinitionReader.h"
#include "content/DocumentChapterVO.h"
#include "content/InterfaceTextsVO.h"
#include "engine/Log.h"
#include "waveform_data/WaveFormVO.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

class WaveFormDefinitions;

// Reads one content file into chapters, sections, elements and waveforms, and the
// texts of the tutorials, pan view, subtitles and footer. One reader reads one file.
//
// Read here (parseXML, parseDocument, parseText, on the main thread), each waveform that
// an element names is told its owner and starts loading its cue-point file (and so its
// waveform file) as the element is read. Read on workers (parseDocumentOnWorkers, from a
// worker), the definitions are read by the loaders' workers together, every named
// waveform's files are read there too while the chapters are read, and nothing is logged
// or loaded: the main thread then writes the log of the reading (writeHeldLog) and has the
// waveforms take their files (takeWaveFormFiles) before it uses the records, which are
// its own from then on. Both read the same records with the same problems.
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
    ~ContentParser();
    ContentParser(ContentParser&&) noexcept;
    ContentParser& operator=(ContentParser&&) noexcept;

    std::optional<ChapterList> parseXML(const pugi::xml_document& document);
    // A text that is not well-formed XML gives none and its problem.
    std::optional<ChapterList> parseDocument(const ContentDocument& parsed);
    // Parses `source` here first.
    std::optional<ChapterList> parseText();
    // As parseDocument, from a worker, with the loaders' workers; the waveforms' files are
    // cut with the sampling step given (waited for once they are read), and checked
    // against the one in force when taken.
    std::optional<ChapterList> parseDocumentOnWorkers(const ContentDocument& parsed,
                                                      std::shared_future<int> pointsFrequency);

    // Main thread, after parseDocumentOnWorkers: the lines its reading wrote, in order.
    void writeHeldLog();
    // Main thread, after parseDocumentOnWorkers: each waveform an element names takes the
    // files read for it, as a counted load of its own.
    void takeWaveFormFiles();

    const QString& fileName() const { return m_fileName; }
    const std::vector<ReadProblemVO>& problems() const { return m_values.problems(); }
    // Seconds: the sum of the section durations read so far (0 before parseXML).
    double totalDuration() const { return m_totalDuration; }
    // The interface texts read so far (all "" before parseXML).
    const InterfaceTextsVO& interfaceTexts() const { return m_interfaceTexts; }

private:
    using ElementTable = QHash<QString, std::shared_ptr<ElementVO>>;
    using WaveFormTable = DefinitionReader::WaveFormTable;
    template <class Record> struct ReadDefinition;

    std::optional<ChapterList> read(const pugi::xml_document& document);
    bool hasRequiredParts(const pugi::xml_node& root);
    void readTutorials(const pugi::xml_node& tutorials);
    void readTexts(const pugi::xml_node& root);
    WaveFormTable readWaveForms(const pugi::xml_node& waveForms);
    ElementTable readElements(const pugi::xml_node& elements, const WaveFormTable& waveForms);
    template <class Record, class Read>
    std::vector<ReadDefinition<Record>> readDefinitions(const std::vector<pugi::xml_node>& nodes, Read read);
    void attachWaveForms(ElementVO& element);
    void attach(const std::shared_ptr<WaveFormVO>& waveForm, VideoVO* owner);
    void finishWaveForms();
    void applySectionSettings(ElementVO& element, const pugi::xml_node& child);
    std::shared_ptr<DocumentChapterVO> readChapter(const pugi::xml_node& chapter,
                                                   const ElementTable& elements);
    std::shared_ptr<DocumentSectionVO> readSection(const pugi::xml_node& section,
                                                   const ElementTable& elements);
    std::shared_ptr<VideoVO> defaultMediaOf(const pugi::xml_node& section, const ElementTable& elements);
    void placeOnTimeLine(DocumentSectionVO& section, const pugi::xml_node& node);

    QString m_fileName;
    QByteArray m_source;
    ContentValues m_values;
    QSet<QString> m_chapterIds;
    QSet<QString> m_sectionIds;
    double m_totalDuration = 0;
    InterfaceTextsVO m_interfaceTexts;
    DocumentSectionVO* m_lastSection = nullptr;

    std::unique_ptr<WaveFormDefinitions> m_waveForms;
    size_t m_waveFormProblemsAt = 0;
    // Read on workers: the sampling step, the lines written, and the waveforms named
    // (each once, in reading order) with what their reading left to the main thread.
    bool m_onWorkers = false;
    std::shared_future<int> m_pointsFrequency;
    Log::Lines m_heldLog;
    std::vector<std::shared_ptr<WaveFormVO>> m_named;
    QSet<const WaveFormVO*> m_namedOnce;
    std::vector<std::optional<WaveFormVO::FilesRead>> m_filesLeft;
};
