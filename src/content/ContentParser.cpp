/*
 * Turns a content document into chapters and sections that share one record per element
 * definition. The required parts are checked first; then interface texts, waveforms, elements and
 * chapters are read in that order, later steps finding by id what earlier ones put in a table. The
 * same path runs on the calling thread alone or split over workers, as m_onWorkers says. After a
 * reading on workers, the main thread calls writeHeldLog and takeWaveFormFiles to write the held
 * lines and hand over the files left. Sections are linked and timed in reading order through
 * m_lastSection and m_totalDuration, which carry over from chapter to chapter.
 */
#include "content/ContentParser.h"

#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/ResourceManager.h"
#include "common/XmlValues.h"
#include "content/AudioVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "content/WaveFormDefinitions.h"
#include "engine/io/JobBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

namespace {
// Elements are quick: a few a job at least.
constexpr size_t ELEMENTS_PER_JOB = 8;

const char* tutorialAttribute() {
    return DeviceUtils::isMobile() ? "mobile" : "desktop";
}

// Gives pugixml's empty node when no tutorial has the id: hasRequiredParts asks for <tutorials>,
// not for its entries.
pugi::xml_node tutorialNamed(const pugi::xml_node& tutorials, const char* id) {
    return tutorials.find_child_by_attribute("tutorial", "id", id);
}

// The element children of `parent`, all or those of one name.
std::vector<pugi::xml_node> childrenOf(const pugi::xml_node& parent, const char* name = nullptr) {
    // Gathered in a vector because readDefinitions cuts the nodes into ranges by index; comments
    // and text between the elements are left out, so an index counts elements only.
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && (!name || std::strcmp(child.name(), name) == 0))
            children.push_back(child);
    return children;
}
} // namespace

// One definition as its chunk read it: its record (none for an unknown kind) and the
// problems it gave, put back in reading order once every chunk is read.
template <class Record> struct ContentParser::ReadDefinition {
    std::shared_ptr<Record> record;
    std::vector<ReadProblemVO> problems;
};

// m_values is built from the members, not the parameters, which have been moved from by then.
ContentParser::ContentParser(QString fileName, QByteArray source)
    : m_fileName(std::move(fileName)), m_source(std::move(source)), m_values(m_fileName, m_source) {}

ContentParser::~ContentParser() = default;

ContentParser::ContentParser(ContentParser&&) noexcept = default;
ContentParser& ContentParser::operator=(ContentParser&&) noexcept = default;

// None means either text that is not well-formed or a document without its required parts; in both
// cases a problem that says which has been added.
std::optional<ContentParser::ChapterList> ContentParser::parseDocument(const ContentDocument& parsed) {
    if (!parsed.document()) {
        m_values.addAtOffset(parsed.errorOffset(), parsed.error());
        return std::nullopt;
    }
    m_values.addInvalidUtf8(parsed.readAsUtf8());
    return parseXML(*parsed.document());
}

std::optional<ContentParser::ChapterList> ContentParser::parseText() {
    return parseDocument(ContentDocument(m_source));
}

std::optional<ContentParser::ChapterList>
ContentParser::parseDocumentOnWorkers(const ContentDocument& parsed,
                                      std::shared_future<int> pointsFrequency) {
    // Set before the reading starts, since readWaveForms, readDefinitions and attach each choose
    // their way by it. The step's future is kept after the call too: takeWaveFormFiles compares it
    // with the step in force then.
    m_onWorkers = true;
    m_pointsFrequency = std::move(pointsFrequency);
    const Log::Holding holding(m_heldLog);
    return parseDocument(parsed);
}

std::optional<ContentParser::ChapterList> ContentParser::parseXML(const pugi::xml_document& document) {
    return read(document);
}

// The waveforms' parts and files are read while the elements and chapters are: neither
// touches what a waveform reads.
std::optional<ContentParser::ChapterList> ContentParser::read(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (!hasRequiredParts(root))
        return std::nullopt;
    readTutorials(root.child("tutorials"));
    readTexts(root);
    // Tables are filled before they are looked into: elements name waveforms by id, and sections
    // name elements by id. finishWaveForms comes after both, as it needs the list of named
    // waveforms that readElements fills.
    const WaveFormTable waveForms = readWaveForms(root.child("waveforms"));
    const ElementTable elements = readElements(root.child("elements"), waveForms);
    ChapterList chapters;
    for (const pugi::xml_node chapter : root.child("chapters").children("chapter"))
        chapters.push_back(readChapter(chapter, elements));
    finishWaveForms();
    return chapters;
}

void ContentParser::writeHeldLog() {
    // The exchange leaves m_heldLog empty, so a second call does not write the same lines again.
    Log::write(std::exchange(m_heldLog, {}));
}

// Files cut with another sampling step than the one in force now are cut again. A named
// waveform's reading waited for the step, which is known by now.
void ContentParser::takeWaveFormFiles() {
    // Both steps are raised to at least 1 before they are compared, so 0 in the options and 1 at
    // the reading count as the same step and nothing is cut again. The future is asked only inside
    // the loop: without workers m_named stays empty, and a future that was never given is not
    // touched.
    const auto stepHolds = [this] {
        return std::max(1, Options::pointsFrequency) == std::max(1, m_pointsFrequency.get());
    };
    for (size_t i = 0; i < m_named.size(); ++i) {
        if (m_filesLeft[i]) {
            // Counted before the files are handed over, so that they are at no moment in flight
            // without being counted.
            ResourceManager::beginCountedLoad();
            m_named[i]->takeFiles(std::move(*m_filesLeft[i]));
        } else if (!stepHolds()) {
            m_named[i]->cutAgain();
        }
    }
    // Cleared together, because entry i of one belongs to entry i of the other; a second call then
    // finds nothing to do.
    m_named.clear();
    m_filesLeft.clear();
}

// Checked before anything is created, so an unreadable file starts no load.
bool ContentParser::hasRequiredParts(const pugi::xml_node& root) {
    for (const char* name : {"tutorials", "waveforms", "elements", "chapters"}) {
        if (!root.child(name)) {
            m_values.add(root, QStringLiteral("the file has no <%1>: it cannot be read").arg(name));
            return false;
        }
    }
    for (const pugi::xml_node chapter : root.child("chapters").children("chapter")) {
        // readChapter takes the last of a chapter's sections without asking whether there is one,
        // so a chapter without any must stop the reading here. A <chapters> without a chapter
        // passes and gives an empty list.
        if (!chapter.child("section")) {
            m_values.add(chapter, "chapter " + m_values.text(chapter, "id") +
                                      " has no section: the file cannot be read");
            return false;
        }
    }
    return true;
}

void ContentParser::readTutorials(const pugi::xml_node& tutorials) {
    const auto picture = [&](const char* id) {
        return m_values.assetPicture(tutorialNamed(tutorials, id), tutorialAttribute());
    };
    m_interfaceTexts.singleWaveform = picture("singleWaveform");
    m_interfaceTexts.doubleWaveformStart = picture("doubleWaveformStart");
    m_interfaceTexts.doubleWaveformEnd = picture("doubleWaveformEnd");
    m_interfaceTexts.panViewDisplayed = picture("panViewDisplayed");
    // The pan view's header is a text, not a picture.
    m_interfaceTexts.panHeader = m_values.text(tutorialNamed(tutorials, "panHeader"), tutorialAttribute());
}

void ContentParser::readTexts(const pugi::xml_node& root) {
    // <texts> is not a required part: without it, or without its <skip>, pugixml answers with an
    // empty string and the skip text is empty.
    m_interfaceTexts.skipText = XmlValues::text(root.child("texts").child_value("skip"));
    m_interfaceTexts.facebookURL = m_values.pageAddress(root.child("urls").child("facebook"));
    m_interfaceTexts.twitterURL = m_values.pageAddress(root.child("urls").child("twitter"));
}

// A later waveform with the same id takes the earlier one's place in the table. Their
// problems take their place among the file's once every waveform is read.
ContentParser::WaveFormTable ContentParser::readWaveForms(const pugi::xml_node& waveForms) {
    // Kept in a member because on workers the reading goes on after this method returns;
    // finishWaveForms ends it and lets the definitions go.
    m_waveForms = std::make_unique<WaveFormDefinitions>(m_values, childrenOf(waveForms, "waveform"));
    // The place for the waveforms' problems, which are gathered only in finishWaveForms. With 3
    // problems listed so far they go in at index 3, ahead of those the elements and chapters add
    // meanwhile.
    m_waveFormProblemsAt = m_values.problems().size();
    if (m_onWorkers)
        m_waveForms->readOnWorkers(m_pointsFrequency);
    else
        m_waveForms->readHere();
    WaveFormTable table;
    // The records and their ids exist already, even while workers still read their parts, so
    // elements can be given their waveforms now.
    for (const auto& waveForm : m_waveForms->records())
        table.insert(waveForm->id, waveForm);
    return table;
}

// The elements are put in the table, and their waveforms told their owners, in reading
// order: a later definition with the same id takes the earlier one's place, and of two
// elements that name one waveform the later owns it.
ContentParser::ElementTable ContentParser::readElements(const pugi::xml_node& elements,
                                                        const WaveFormTable& waveForms) {
    const std::vector<pugi::xml_node> definitions = childrenOf(elements);
    // The jobs share the waveform table and only look things up in it. What changes shared state,
    // such as noting ids, attaching waveforms and filling the element table, waits for the loop
    // below, on the calling thread.
    auto read = readDefinitions<ElementVO>(
        definitions, [&waveForms](DefinitionReader& reader, const pugi::xml_node& node) {
            return reader.element(node, waveForms);
        });
    ElementTable table;
    QSet<QString> ids;
    for (size_t i = 0; i < definitions.size(); ++i) {
        const auto& element = read[i].record;
        // A definition of an unknown kind has no record, so its id is taken from the node and
        // noted all the same.
        m_values.noteId(definitions[i], element ? element->id : m_values.text(definitions[i], "id"),
                        "element", ids);
        m_values.addAll(read[i].problems);
        if (!element)
            continue;
        attachWaveForms(*element);
        table.insert(element->id, element);
    }
    return table;
}

// Read here, in one chunk; on workers, in as many chunks as there are workers, each with
// values of its own and its lines held, put back together in reading order.
template <class Record, class Read>
std::vector<ContentParser::ReadDefinition<Record>>
ContentParser::readDefinitions(const std::vector<pugi::xml_node>& nodes, Read read) {
    // Sized in advance so that each job writes only to the slots of its own range: no lock is
    // needed, and the result is in node order whichever job ends first.
    std::vector<ReadDefinition<Record>> definitions(nodes.size());
    // A range leaves its end out. Without workers a single one covers everything: for 20 nodes it
    // is 0 to 20 and reads nodes 0 to 19, and for none the job's loop does not run.
    const std::vector<JobBatch::Range> ranges = m_onWorkers
                                                    ? JobBatch::rangesFor(nodes.size(), ELEMENTS_PER_JOB)
                                                    : std::vector<JobBatch::Range>{{0, nodes.size()}};
    std::vector<Log::Lines> lines(ranges.size());
    std::vector<JobBatch::Job> jobs;
    for (size_t job = 0; job < ranges.size(); ++job) {
        // The jobs hold this method's locals by reference, so all must have ended before it
        // returns. The job's number is copied, because the loop goes on changing it.
        jobs.push_back([&, job] {
            const Log::Holding holding(lines[job]);
            ContentValues values = m_values.sibling();
            DefinitionReader reader(values);
            for (size_t i = ranges[job].from; i < ranges[job].to; ++i) {
                // `values` gathers the problems of the whole chunk; those from this index on
                // belong to the node just read. With 2 before and 5 after, entries 2, 3 and 4 are
                // copied.
                const size_t before = values.problems().size();
                definitions[i].record = read(reader, nodes[i]);
                definitions[i].problems.assign(values.problems().begin() + qsizetype(before),
                                               values.problems().end());
            }
        });
    }
    if (m_onWorkers)
        JobBatch::run(std::move(jobs));
    else
        std::for_each(jobs.begin(), jobs.end(), [](const JobBatch::Job& job) { job(); });
    // Written by the calling thread once the jobs are over, chunk by chunk, so the lines come in
    // reading order and not in the order the jobs ended.
    for (const Log::Lines& chunkLines : lines)
        Log::write(chunkLines);
    return definitions;
}

void ContentParser::attachWaveForms(ElementVO& element) {
    if (VideoVO* video = element.asVideo()) {
        if (video->waveForm)
            attach(video->waveForm, video);
    } else if (AudioVO* audio = element.asAudio(); audio && audio->waveForms) {
        // An empty entry is an id that named no waveform and is passed over. An owner is a video,
        // so a waveform named by an audio is given none.
        for (const auto& waveForm : *audio->waveForms)
            if (waveForm)
                attach(waveForm, nullptr);
    }
}

// Read here, the waveform starts loading its files at once, each time an element names
// it; on workers, it is noted, once, to tell its cue points their video and have the
// main thread take what its reading left.
void ContentParser::attach(const std::shared_ptr<WaveFormVO>& waveForm, VideoVO* owner) {
    if (!m_onWorkers) {
        waveForm->setVideo(owner);
        return;
    }
    // Told at each naming, so the last element to name the waveform decides its owner, while the
    // list below takes it only the first time. A second entry would make finishWaveForms ask twice
    // for the same files.
    waveForm->setOwner(owner);
    if (waveForm->cuePointsSrc && !m_namedOnce.contains(waveForm.get())) {
        m_namedOnce.insert(waveForm.get());
        m_named.push_back(waveForm);
    }
}

void ContentParser::finishWaveForms() {
    // Must come first: until the reading has ended, neither the problems nor the files left are
    // complete.
    m_waveForms->finish();
    const std::vector<ReadProblemVO> problems = m_waveForms->problems();
    m_values.addAll(problems, m_waveFormProblemsAt);
    // Maps a record to its position, by which takeFilesLeft is asked. The key is the address and
    // not the id, since two waveforms may carry the same id.
    QHash<const WaveFormVO*, size_t> indexOf;
    for (size_t index = 0; index < m_waveForms->records().size(); ++index)
        indexOf.insert(m_waveForms->records()[index].get(), index);
    for (const auto& waveForm : m_named) {
        // One entry for each named waveform, in the same order, even when no files are left:
        // takeWaveFormFiles goes through both lists with one index.
        m_filesLeft.push_back(m_waveForms->takeFilesLeft(indexOf.value(waveForm.get())));
        // The cue points could still be in the making when attach set the owner, so they get their
        // video only now.
        for (const auto& cuePoint : waveForm->cuePoints)
            cuePoint->video = waveForm->video;
    }
    // The waveforms that elements name live on through the elements' shared pointers.
    m_waveForms.reset();
}

std::shared_ptr<DocumentChapterVO> ContentParser::readChapter(const pugi::xml_node& chapter,
                                                              const ElementTable& elements) {
    auto record = std::make_shared<DocumentChapterVO>();
    m_values.noteId(chapter, "chapter", m_chapterIds);
    record->id = m_values.text(chapter, "id");
    record->name = m_values.text(chapter, "name");
    for (const pugi::xml_node section : chapter.children("section"))
        record->sections.push_back(readSection(section, elements));
    // A chapter's transition is kept by its last section and replaces whatever that section's own
    // manualTransition attribute gave. back() is valid because hasRequiredParts has refused
    // chapters without a section.
    record->sections.back()->manualTransition =
        m_values.text(chapter, "transition") == QLatin1String("manual");
    return record;
}

std::shared_ptr<DocumentSectionVO> ContentParser::readSection(const pugi::xml_node& section,
                                                              const ElementTable& elements) {
    m_values.noteId(section, "section", m_sectionIds);
    DocumentSectionVO::ElementList list;
    for (const pugi::xml_node child : section.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString id = m_values.text(child, "id");
        const auto found = elements.find(id);
        // An unknown id costs the section that one element only: it is reported, and the rest of
        // the list is read.
        if (found == elements.end()) {
            Log::debug("element " + id + " not found!");
            m_values.add(child, "element " + id + " not found!");
            continue;
        }
        applySectionSettings(*found.value(), child);
        list.push_back(found.value());
    }
    const std::shared_ptr<VideoVO> defaultMedia = defaultMediaOf(section, elements);
    // Marks a text that stands second from the end, in lists of three or more. For video, text,
    // audio the size is 3, so index 1 is looked at; a list of two is left as it is, and so is
    // another kind of element at that place.
    if (list.size() > 2) {
        if (auto* text = dynamic_cast<TextVO*>(list[list.size() - 2].get()))
            text->isLast = true;
    }
    const auto text = [&](const char* attribute) {
        return m_values.text(section, attribute);
    };
    auto record = std::make_shared<DocumentSectionVO>(
        text("id"), text("tag"), text("description"), list, text("start"), text("end"),
        m_values.seconds(section, "duration"), text("hideInPanView"), text("waveform"), text("inheritMedia"),
        text("activeNavigation"), text("manualTransition"), defaultMedia);
    // Must precede the pan view's sum below, since it may replace the section's duration.
    placeOnTimeLine(*record, section);
    record->poster = text("poster");
    record->haloInDuration = m_values.seconds(section, "haloInDuration");
    record->haloOutDuration = m_values.seconds(section, "haloOutDuration");
    record->fadeInDuration = m_values.seconds(section, "fadeInDuration");
    record->fadeOutDuration = m_values.seconds(section, "fadeOutDuration");
    // m_lastSection is not reset between chapters, so the chain runs through the whole programme.
    // The links are plain pointers: the chapters' lists own the sections.
    if (m_lastSection) {
        m_lastSection->next = record.get();
        record->previous = m_lastSection;
    }
    m_lastSection = record.get();
    // The pan view leaves a hidden section out, so its time goes to the visible one that
    // previousForPan finds through the link just set. One at 10 s that is found for two hidden
    // sections of 5 and 3 s ends at 18. When none is found, the time is added nowhere.
    if (record->hideInPan) {
        if (DocumentSectionVO* visible = record->previousForPan())
            visible->durationForPan += record->duration;
    }
    return record;
}

// A default media that is not a video is ignored.
std::shared_ptr<VideoVO> ContentParser::defaultMediaOf(const pugi::xml_node& section,
                                                       const ElementTable& elements) {
    const QString id = m_values.text(section, "defaultMedia");
    if (id.isEmpty())
        return nullptr;
    // An unknown id gives a null pointer, and casting that gives null again. The element is
    // therefore tested before the video, to tell an id that was not found from one of the wrong
    // kind.
    const std::shared_ptr<ElementVO> element = elements.value(id);
    auto video = std::dynamic_pointer_cast<VideoVO>(element);
    if (!element)
        m_values.add(section, "default media \"" + id + "\" not found");
    else if (!video)
        m_values.add(section, "default media \"" + id + "\" is not a video element");
    return video;
}

// A duration so long that the programme would never end takes the default instead.
void ContentParser::placeOnTimeLine(DocumentSectionVO& section, const pugi::xml_node& node) {
    // The sum is tested, not the duration alone, because two finite values can overflow together:
    // 1e308 after a total of 1e308 gives infinity. A duration that is not a number is caught here
    // as well.
    if (!std::isfinite(m_totalDuration + section.duration)) {
        m_values.add(node, "section " + section.id + " makes the programme endless: it lasts " +
                               QString::number(DocumentSectionVO::DEFAULT_DURATION) + " s instead");
        section.duration = DocumentSectionVO::DEFAULT_DURATION;
        section.durationForPan = section.duration;
    }
    // Each section starts exactly where the one before ended, as both take the same running total:
    // sections of 10 and 5 s get 0 to 10 and 10 to 15.
    section.globalStartTime = m_totalDuration;
    m_totalDuration += section.duration;
    section.globalEndTime = m_totalDuration;
}

void ContentParser::applySectionSettings(ElementVO& element, const pugi::xml_node& child) {
    // The first kind that matches decides, so a title or an audio gets no duration or delay here,
    // even if it answers as a timed element too. The settings go to the shared record: when
    // several sections name one element, those read last stay.
    if (TitleVO* title = element.asTitle()) {
        title->textFadeDelay = m_values.seconds(child, "textFadeDelay");
        title->textFadeDuration = m_values.seconds(child, "textFadeDuration");
    } else if (AudioVO* audio = element.asAudio()) {
        // Assigned each time, not only switched on: any text other than YES turns looping off
        // again.
        audio->loop = m_values.text(child, "loop") == DocumentSectionVO::YES;
    } else if (ITimedElement* timed = element.asTimed()) {
        timed->duration = m_values.seconds(child, "duration");
        timed->delay = m_values.seconds(child, "delay");
    }
}
