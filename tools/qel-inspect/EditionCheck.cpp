/*
 * Reads one language edition's content file, first with the mobile override off and then with it
 * on, and hands everything found wrong to the shared CheckProblems. The run goes from tutorial
 * pictures to streams to sections. The streams must come first, because the section and subtitle
 * checks look up cue-point times and film lengths in the stream checks held here. Media files are
 * looked for on disk just when the folder has media; without it a film's length comes from its
 * stream instead.
 */
#include "EditionCheck.h"

#include "CheckProblems.h"
#include "DocumentaryFolder.h"
#include "StreamCheck.h"

#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "content/AudioVO.h"
#include "content/MediaAddress.h"
#include "content/PhotoVO.h"
#include "content/VideoVO.h"
#include "engine/assets/AnimatedAsset.h"
#include "engine/display/ContentLoader.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "subtitles_data/SubtitleVO.h"
#include "subtitles_data/SubtitlesListVO.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// A picture is loaded from its own path, any other name is an animated asset's.
QString assetFileOf(const QString& name) {
    // A name that has no localized form is used as it stands.
    const QString localized = ResourceManager::localize(name).value_or(name);
    return ContentLoader::isPicturePath(localized) ? localized : AnimatedAsset::pathFor(localized);
}
} // namespace

// Members are initialised in the order the header declares them, so m_language must stay declared
// before m_contentFile: the path is built from the member because the parameter has been moved
// from by then. With "fr" the path is data/fr/content.xml.
EditionCheck::EditionCheck(DocumentaryFolder& folder, CheckProblems& problems, QString language)
    : m_folder(folder), m_problems(problems), m_language(std::move(language)),
      m_contentFile("data/" + m_language + "/content.xml") {}

// The header only forward-declares StreamCheck, and the unique_ptrs in m_streams need the complete
// type to delete it, so the destructor has to be defined here.
EditionCheck::~EditionCheck() = default;

void EditionCheck::run() {
    const auto text = m_folder.read(m_contentFile, m_problems);
    if (!text)
        return;
    // These settings belong to the whole process, not to this object. Each run sets them before it
    // parses, so that nothing is left over from a run for another folder or language.
    Paths::setInstallDir(m_folder.root());
    ResourceManager::setLocalisation(m_language);
    DeviceUtils::setMobileOverride(false);
    ContentParser parser(m_contentFile, *text);
    const auto chapters = parser.parseText();
    // Taken before the result is tested, so a file that yields no chapters still reports why.
    m_problems.addRead(parser.problems());
    // The parser started the loads of the cue points and waveforms it read.
    Loader::waitForAll();
    if (!chapters)
        return;
    checkTutorialAssets(parser.interfaceTexts());
    checkTutorialAssets(mobileInterfaceTexts(*text));
    // Has to run before checkSection, which finds its streams in m_streams.
    checkStreams(*chapters);
    for (const auto& chapter : *chapters)
        for (const auto& section : chapter->sections)
            checkSection(*section);
}

// Phones and tablets show tutorial pictures of their own: the file read again as they read
// it says what is wrong with their names, and which they are.
InterfaceTextsVO EditionCheck::mobileInterfaceTexts(const QByteArray& text) {
    // The override is global. It is put back to false before returning, so the stream and section
    // checks that follow run under the same setting as the first reading.
    DeviceUtils::setMobileOverride(true);
    ContentParser parser(m_contentFile, text);
    // The records stay until the loads of their files are over.
    const auto chapters = parser.parseText();
    m_problems.addRead(parser.problems());
    Loader::waitForAll();
    DeviceUtils::setMobileOverride(false);
    return parser.interfaceTexts();
}

// Called once for each reading of the content file. A tutorial without a name is passed over; a
// named one is reported at the line of its tutorial element.
void EditionCheck::checkTutorialAssets(const InterfaceTextsVO& texts) {
    // The pan view's header is a line of text; the other tutorials are pictures.
    const std::pair<const char*, QString> pictures[] = {{"singleWaveform", texts.singleWaveform},
                                                        {"doubleWaveformStart", texts.doubleWaveformStart},
                                                        {"doubleWaveformEnd", texts.doubleWaveformEnd},
                                                        {"panViewDisplayed", texts.panViewDisplayed}};
    for (const auto& [id, name] : pictures) {
        if (name.isEmpty() || m_folder.exists(assetFileOf(name)))
            continue;
        m_problems.add(m_contentFile,
                       m_folder.lines(m_contentFile).lineOf("/*/tutorials/tutorial[@id = $name]", id),
                       QString("tutorial %1: the asset %2 is not in the folder").arg(id, assetFileOf(name)));
    }
}

void EditionCheck::checkStreams(const ContentParser::ChapterList& chapters) {
    for (const auto& chapter : chapters) {
        for (const auto& section : chapter->sections) {
            for (const auto& video : section->videoElements)
                addStream(video->waveForm, video->src());
            // A sound may have no list of waveforms at all, so the list itself is tested before it
            // is walked.
            if (section->audioElement && section->audioElement->waveForms)
                for (const auto& waveForm : *section->audioElement->waveForms)
                    addStream(waveForm, section->audioElement->src());
        }
    }
}

// Streams are keyed by the waveform's address, so a waveform that several sections reach is
// checked once, with the film it was first met with.
void EditionCheck::addStream(const std::shared_ptr<WaveFormVO>& waveForm, const QString& film) {
    if (!waveForm || m_streams.count(waveForm.get()))
        return;
    auto stream = std::make_unique<StreamCheck>(m_folder, m_problems, *waveForm, film);
    stream->run(m_contentFile);
    m_namedFiles << stream->cuePointFile() << waveForm->src.value_or(QString());
    // The raw pointer is stored before the unique_ptr is moved into m_streams. It stays valid
    // because the move changes the owner and not the object's address. If one film has several
    // waveforms, the last one added is kept.
    m_streamOfFilm.insert(film, stream.get());
    m_streams.emplace(waveForm.get(), std::move(stream));
}

// The section's line is looked up once and serves for its cue points and poster; each element has
// a line of its own.
void EditionCheck::checkSection(const DocumentSectionVO& section) {
    const int line =
        m_folder.lines(m_contentFile).lineOf("/*/chapters/chapter/section[@id = $name]", section.id);
    m_sections.push_back({section.id, line});
    checkSectionCuePoints(section, line);
    if (!section.poster.isEmpty())
        checkMediaFile(MediaAddress::photo(MediaAddress::localizedName(section.poster)), line,
                       "section " + section.id + ": its poster");
    for (const auto& element : section.elements)
        checkElement(*element);
}

// A section with media of its own plays their streams; one that inherits them plays
// the stream of the section before it.
std::vector<const StreamCheck*> EditionCheck::streamsOf(const DocumentSectionVO& section) const {
    std::vector<std::shared_ptr<WaveFormVO>> waveForms;
    for (const auto& video : section.videoElements)
        waveForms.push_back(video->waveForm);
    if (section.audioElement && section.audioElement->waveForms)
        waveForms.insert(waveForms.end(), section.audioElement->waveForms->begin(),
                         section.audioElement->waveForms->end());
    // A film without a waveform still puts a null in the list, so a section with such a film
    // counts as having media of its own and does not inherit a stream.
    if (waveForms.empty() && section.getPreviousMedia())
        waveForms.push_back(section.getPreviousMedia()->waveForm);
    std::vector<const StreamCheck*> streams;
    for (const auto& waveForm : waveForms) {
        // Nulls, waveforms that were never added and streams without a cue-point file are left
        // out, since no cue point can be looked up in them.
        const auto found = waveForm ? m_streams.find(waveForm.get()) : m_streams.end();
        if (found != m_streams.end() && !found->second->cuePointFile().isEmpty())
            streams.push_back(found->second.get());
    }
    return streams;
}

void EditionCheck::checkSectionCuePoints(const DocumentSectionVO& section, int line) {
    const auto streams = streamsOf(section);
    // With no cue points to compare against, the section's names cannot be judged either way.
    if (streams.empty())
        return;
    QStringList files;
    for (const StreamCheck* stream : streams)
        files << stream->cuePointFile();
    // One stream that knows the name is enough. With two streams and a start cue point found just
    // in the second, nothing is reported.
    for (const QString& name : {section.startCuePoint, section.endCuePoint}) {
        const bool found = name.isEmpty() ||
                           std::any_of(streams.begin(), streams.end(),
                                       [&](const auto* stream) { return stream->timeOf(name).has_value(); });
        if (!found)
            m_problems.add(m_contentFile, line,
                           QString("section %1: cue point \"%2\" is in none of %3")
                               .arg(section.id, name, files.join(", ")));
    }
    // Times are compared within one stream, and only where it has both cue points. A start at 12 s
    // with an end at 9.5 s is reported; equal times pass.
    for (const StreamCheck* stream : streams) {
        const auto start = stream->timeOf(section.startCuePoint);
        const auto end = stream->timeOf(section.endCuePoint);
        if (start && end && *end < *start)
            m_problems.add(m_contentFile, line,
                           QString("section %1 ends (\"%2\", %3) before it starts (\"%4\", %5) in %6")
                               .arg(section.id, section.endCuePoint, CheckProblems::seconds(*end),
                                    section.startCuePoint, CheckProblems::seconds(*start),
                                    stream->cuePointFile()));
    }
}

int EditionCheck::elementLine(const QString& id) {
    return m_folder.lines(m_contentFile).lineOf("/*/elements/*[@id = $name]", id);
}

void EditionCheck::checkElement(const ElementVO& element) {
    // Sections can share an element; the set of addresses makes sure its problems are reported
    // once.
    if (m_checkedElements.contains(&element))
        return;
    m_checkedElements.insert(&element);
    const int line = elementLine(element.id);
    // Elements that are neither film, sound nor photo match no branch and name no file to check
    // here.
    if (const auto* video = dynamic_cast<const VideoVO*>(&element)) {
        checkMediaFile(video->src(), line, "film " + element.id);
        checkMediaFile(video->transitionAudio().value_or(QString()), line,
                       "film " + element.id + ": its transition");
        checkSubtitles(video->subtitlesList.get(), video->src(), line);
    } else if (const auto* audio = dynamic_cast<const AudioVO*>(&element)) {
        checkMediaFile(audio->src(), line, "sound " + element.id);
        checkMediaFile(audio->transitionAudio().value_or(QString()), line,
                       "sound " + element.id + ": its transition");
        checkSubtitles(audio->subtitlesList.get(), audio->src(), line);
    } else if (const auto* photo = dynamic_cast<const PhotoVO*>(&element)) {
        checkMediaFile(photo->src(), line, "photo " + element.id);
    }
}

// An empty name means that nothing was named, so callers can pass an absent transition as an empty
// string.
void EditionCheck::checkMediaFile(const QString& file, int line, const QString& what) {
    if (!m_folder.hasMedia() || file.isEmpty() || m_folder.exists(file))
        return;
    m_problems.add(m_contentFile, line, what + ": " + file + " is not in the folder");
}

std::optional<double> EditionCheck::filmSeconds(const QString& film) {
    if (m_folder.hasMedia())
        return m_folder.mediaSeconds(film);
    // A film that no stream was added for gives a null pointer here, and so an unknown length.
    const StreamCheck* stream = m_streamOfFilm.value(film);
    return stream ? stream->filmSeconds() : std::nullopt;
}

void EditionCheck::checkSubtitles(const SubtitlesListVO* subtitles, const QString& film, int line) {
    // A source that ends in a slash is a folder with no file name after it, so there is no file to
    // check.
    if (!subtitles || subtitles->src().endsWith('/'))
        return;
    const QString file = subtitles->src();
    // Noted before the file is looked for, so a missing file counts as named too.
    m_namedFiles << file;
    // An edition without a subtitles folder is one whose films speak its language: the
    // player shows no subtitles there, and the names the content gives them are unused.
    if (!m_folder.exists(QFileInfo(file).path()))
        return;
    if (!m_folder.exists(file)) {
        m_problems.add(m_contentFile, line, "the subtitle file " + file + " is not in the folder");
        return;
    }
    const auto text = m_folder.read(file, m_problems);
    if (!text)
        return;
    std::vector<ReadProblemVO> read;
    const auto list = SubtitlesListVO::parseTimedText(*text, file, &read);
    m_problems.addRead(read);
    const auto length = filmSeconds(film);
    // Without a known film length the check ends with the problems of the file itself.
    if (!list || !length)
        return;
    // XPath positions count from one, so index 0 is looked up as the first p element and called
    // subtitle 1 in the message. An end is reported once it passes the film's length by more than
    // END_SLACK_SECONDS.
    for (size_t i = 0; i < list->size(); ++i) {
        const double end = (*list)[i]->end;
        if (end > *length + StreamCheck::END_SLACK_SECONDS)
            m_problems.add(file,
                           m_folder.lines(file).lineOf(QString("(//*[local-name() = 'p'])[%1]").arg(i + 1)),
                           QString("subtitle %1 ends at %2, after the end of %3 (%4)")
                               .arg(i + 1)
                               .arg(CheckProblems::seconds(end), film, CheckProblems::seconds(*length)));
    }
}
