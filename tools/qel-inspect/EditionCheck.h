#pragma once

#include "content/ContentParser.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class CheckProblems;
class DocumentaryFolder;
class StreamCheck;
class SubtitlesListVO;

// One edition of a documentary, data/<language>/content.xml, read as the player reads
// it and checked against every file it names: the cue points and waveforms of its
// films, their subtitles, its media and its assets.
class EditionCheck {
public:
    struct SectionPlace {
        QString id;
        int line;
    };

    EditionCheck(DocumentaryFolder& folder, CheckProblems& problems, QString language);
    ~EditionCheck();

    void run();
    const QString& contentFile() const { return m_contentFile; }
    // In programme order; empty when the content file cannot be read.
    const std::vector<SectionPlace>& sections() const { return m_sections; }
    // Every data file the edition names.
    const QSet<QString>& namedFiles() const { return m_namedFiles; }

private:
    InterfaceTextsVO mobileInterfaceTexts(const QByteArray& text);
    void checkTutorialAssets(const InterfaceTextsVO& texts);
    void checkStreams(const ContentParser::ChapterList& chapters);
    void addStream(const std::shared_ptr<WaveFormVO>& waveForm, const QString& film);
    void checkSection(const DocumentSectionVO& section);
    void checkSectionCuePoints(const DocumentSectionVO& section, int line);
    std::vector<const StreamCheck*> streamsOf(const DocumentSectionVO& section) const;
    void checkElement(const ElementVO& element);
    void checkMediaFile(const QString& file, int line, const QString& what);
    void checkSubtitles(const SubtitlesListVO* subtitles, const QString& film, int line);
    std::optional<double> filmSeconds(const QString& film);
    int elementLine(const QString& id);

    DocumentaryFolder& m_folder;
    CheckProblems& m_problems;
    QString m_language;
    QString m_contentFile;
    std::map<const WaveFormVO*, std::unique_ptr<StreamCheck>> m_streams;
    QHash<QString, const StreamCheck*> m_streamOfFilm;
    QSet<const ElementVO*> m_checkedElements;
    std::vector<SectionPlace> m_sections;
    QSet<QString> m_namedFiles;
};
