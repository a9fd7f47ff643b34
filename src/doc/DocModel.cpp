/*
 * Loads the documentary's content and works out which section, film or waveform part comes next.
 * initData() has a worker read and parse the file; what it read returns through onContentRead(),
 * which passes it to setContent(). After that, requests to navigate, go on, switch or seek move
 * m_currentSection where needed and send their outcome as action records through dispatchSignal().
 * The switch-back timer made by setContent() is shared between them: switchActiveVideo() opens its
 * window and loadNextSection() ends it early. Until content is set there is no first section to
 * start from.
 */
#include "doc/DocModel.h"

#include "common/Options.h"
#include "common/ResourceManager.h"
#include "content/ContentParser.h"
#include "core/DirectChangeDataSgnl.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"
#include "engine/io/Loader.h"
#include "engine/time/Timer.h"
#include "waveform_data/IWaveFormRenderer.h"
#include "waveform_data/WaveFormVO.h"

#include <cmath>

namespace {
const QString DEBUG_CONTENT_NAME = QStringLiteral("content_l10n.xml");
const QString CONTENT_PATH = QStringLiteral("data/l10n/content.xml");

// The content file as read and parsed on the worker, with its reader and the records it
// read there.
struct LoadedContent {
    LoadResult result;
    // Empty when the file itself could not be read; initData() takes that as the sign of a load
    // error.
    std::optional<ContentParser> parser;
    // Empty with a parser present means the file was read but gave no usable chapters; the parser
    // then holds the problems to report.
    std::optional<ContentParser::ChapterList> chapters;
};

// On the worker: the records are read by the loaders' workers, the waveforms' files with
// them, so that the main thread only takes what they read. The files are cut with the
// sampling step of the options being read meanwhile.
LoadedContent readContent(const QString& path, const LoadResult& result,
                          const std::shared_future<int>& pointsFrequency) {
    LoadedContent loaded{result, std::nullopt, std::nullopt};
    if (!result.ok)
        return loaded;
    loaded.parser.emplace(path, result.data);
    loaded.chapters = loaded.parser->parseDocumentOnWorkers(ContentDocument(result.data), pointsFrequency);
    return loaded;
}

double switchBackSeconds() {
    // Zero, a negative number and NaN all fail the comparison and give the default, so the window
    // lasts 5 seconds; a configured 2.5 is kept as it is.
    const double configured = Options::pauseWhenSwitchingDuration;
    return configured > 0 ? configured : DocModel::DEFAULT_SWITCH_BACK_SECONDS;
}
} // namespace

// Keeps a reference and no ownership, so the signal taken from the injector has to live as long as
// the model.
DocModel::DocModel(Injector& injector)
    : m_directChangeDataSgnl(*injector.getOrCreate<DirectChangeDataSgnl>()) {}

// Defined here because the header only forward-declares Timer, and destroying its unique_ptr needs
// the complete type.
DocModel::~DocModel() = default;

void DocModel::initData() {
    const QString debugName = ResourceManager::localize(DEBUG_CONTENT_NAME).value_or(DEBUG_CONTENT_NAME);
    // A debug path wins over the localized content file, and the plain path is the last resort
    // when neither lookup gives one.
    const QString path = ResourceManager::getDebugPath(debugName).value_or(
        ResourceManager::localize(CONTENT_PATH).value_or(CONTENT_PATH));
    Log::debug("doc model :: " + path);
    // Raised before the load starts. Each way out of the completion must close it once:
    // endCountedLoad() on success or when the model is gone, countedLoadFailed() through
    // contentFailed() otherwise.
    ResourceManager::beginCountedLoad();
    Loader::loadParsed<LoadedContent>(
        path,
        [path, pointsFrequency = Options::pointsFrequencyAhead()](const LoadResult& result) {
            // Runs on the worker, so it works on captured values and does not touch the model.
            return readContent(path, result, pointsFrequency);
        },
        [this, alive = std::weak_ptr<bool>(m_alive), path](LoadedContent loaded) {
            // The model may be destroyed while the file is being read. The counter is not the
            // model's, so it is still lowered, but no member may be used past this point.
            if (alive.expired()) {
                ResourceManager::endCountedLoad();
                return;
            }
            if (!loaded.parser) {
                // No line is known when the file could not be read at all, hence the 0.
                contentFailed({path, 0, loaded.result.error});
                return;
            }
            onContentRead(*loaded.parser, std::move(loaded.chapters));
        });
}

// The reading's log, then its problems, then the waveforms' files, in the order the
// main thread reading the file would have written them.
void DocModel::onContentRead(ContentParser& parser, std::optional<ContentParser::ChapterList> chapters) {
    parser.writeHeldLog();
    // Problems are logged even when chapters were produced: a file can have some and still be
    // used.
    for (const ReadProblemVO& problem : parser.problems())
        Log::problem(problem.describe());
    if (!chapters) {
        // The first problem is kept as the reason. If the parser recorded none, the file's name
        // stands with an empty message, so contentError() is set in either case.
        contentFailed(parser.problems().empty() ? ReadProblemVO{parser.fileName(), 0, {}}
                                                : parser.problems().front());
        return;
    }
    parser.takeWaveFormFiles();
    setContent(std::move(*chapters), parser.totalDuration(), parser.interfaceTexts());
    // Comes last, so that the content is already in place when the counter goes down.
    ResourceManager::endCountedLoad();
}

void DocModel::contentFailed(const ReadProblemVO& why) {
    Log::debug("====> DOC MODEL IO ERROR");
    m_contentError = why;
    ResourceManager::countedLoadFailed(why.file, why.message);
}

void DocModel::setContent(std::vector<std::shared_ptr<DocumentChapterVO>> chapters, double totalDuration,
                          InterfaceTextsVO interfaceTexts) {
    m_chapters = std::move(chapters);
    m_totalDuration = totalDuration;
    m_interfaceTexts = std::move(interfaceTexts);
    // A new timer replaces the former one, so a pointer taken earlier from switchBackTimer() must
    // be fetched again. It runs for one period, and its completion tells the screen that the
    // window has closed.
    m_switchBackTimer = std::make_unique<Timer>(switchBackSeconds(), 1);
    m_switchBackTimer->completeSgnl.add([this] { emitAction(ActionSgnlVO::SWITCH_BACK_TIMER_COMPLETE); });
}

void DocModel::navigateToSection(const std::shared_ptr<DocumentSectionVO>& section) {
    // Asking for the section already shown does nothing: it is not restarted and no action is
    // sent.
    if (!section || section == m_currentSection)
        return;
    m_currentSection = section;
    // The old curves are cleared before SHOW_NEXT_SECTION goes out; the other way round, the
    // clearing would hit the section just shown. No media is passed on, since a jump does not
    // continue the film that was playing.
    emitAction(ActionSgnlVO::CLEAR_WAVEFORMS);
    loadSection(nullptr);
}

void DocModel::loadNextSection(const std::shared_ptr<ElementVO>& currentActiveMedia) {
    if (m_switchBackTimer && m_switchBackTimer->running()) {
        // The window cannot outlast its section. The action that the timer's own end would have
        // sent is sent by hand.
        m_switchBackTimer->stop();
        emitAction(ActionSgnlVO::SWITCH_BACK_TIMER_COMPLETE);
    }
    if (m_currentSection) {
        // After the last section this becomes null and loadSection() sends nothing; the call after
        // that starts again at the configured first section. With sections A and B, successive
        // calls give A, B, nothing, A.
        DocumentSectionVO* next = m_currentSection->next;
        m_currentSection = next ? next->shared_from_this() : nullptr;
    } else {
        m_currentSection = configuredFirstSection();
    }
    loadSection(currentActiveMedia);
}

// A configured first chapter or section that does not exist falls back to the
// programme's first section.
std::shared_ptr<DocumentSectionVO> DocModel::configuredFirstSection() const {
    const int chapter = Options::firstChapter;
    const int section = Options::firstSection;
    // The signs are checked before the casts to size_t, where -1 would turn into a huge index.
    // Indexes count from 0: with two chapters, chapter 2 fails the test and the fallback applies.
    if (chapter >= 0 && chapter < int(m_chapters.size()) && section >= 0 &&
        section < int(m_chapters[size_t(chapter)]->sections.size()))
        return m_chapters[size_t(chapter)]->sections[size_t(section)];
    if (!m_chapters.empty() && !m_chapters.front()->sections.empty()) {
        Log::debug(QStringLiteral("first section %1 of chapter %2 does not exist; starting at the first one")
                       .arg(section)
                       .arg(chapter));
        return m_chapters.front()->sections.front();
    }
    return nullptr;
}

void DocModel::loadSection(const std::shared_ptr<ElementVO>& currentActiveMedia) {
    if (!m_currentSection)
        return;
    Log::debug(">>> load section");
    // The cast gives null for no media and for media that is not a video, so the section then
    // inherits from none. It is done before the action, so that the screen receives a section
    // already prepared.
    m_currentSection->inheritMediaFrom(std::dynamic_pointer_cast<VideoVO>(currentActiveMedia));
    emitAction(ActionSgnlVO::SHOW_NEXT_SECTION, m_currentSection);
}

void DocModel::switchActiveVideo(IWaveFormRenderer* activeRenderer, IWaveFormRenderer* inactiveRenderer) {
    // Switching needs a section with curves and exactly two films, one heard and one to go to.
    if (!m_currentSection || !m_currentSection->hasWaveForms || m_currentSection->videoElements.size() != 2)
        return;
    const std::shared_ptr<WaveFormVO> other = inactiveRenderer ? inactiveRenderer->waveForm() : nullptr;
    const WaveFormPartVO* playing = activeRenderer ? activeRenderer->currentPart() : nullptr;
    // The index is the place in the other film's curve to go on from, given the part now playing;
    // -1 means there is none, and then no switch is sent.
    const int next = other ? other->getNextWaveFormPartIndex(playing) : -1;
    if (!Options::pauseWhenSwitching || !m_switchBackTimer) {
        if (next != -1)
            emitAction(ActionSgnlVO::SWITCH_ACTIVE_VIDEO_FORWARD, next);
        return;
    }
    // Read before the restart, after which the timer would be running in any case. With a 5 second
    // window, a switch at 0 s goes forward, and one at 3 s goes back and keeps the window open
    // until 8 s.
    const bool windowOpen = m_switchBackTimer->running();
    m_switchBackTimer->reset();
    m_switchBackTimer->start();
    if (windowOpen) {
        Log::debug("switching back");
        if (next != -1)
            emitAction(ActionSgnlVO::SWITCH_ACTIVE_VIDEO_BACK);
    } else {
        Log::debug("switching to next part");
        if (next != -1)
            emitAction(ActionSgnlVO::SWITCH_ACTIVE_VIDEO_FORWARD, next);
    }
}

void DocModel::seekToSynthe(const std::shared_ptr<SyntheVO>& synthe,
                            const std::shared_ptr<DocumentSectionVO>& section) {
    if (!synthe || !section || !synthe->part)
        return;
    WaveFormPartVO* part = synthe->part;
    const int index = section->getWaveFormWithPart(part);
    Log::debug(">>> part " + part->start);
    Log::debug("waveform index: " + QString::number(index));
    if (index > -1) {
        // Marks and curves are reset before the seek, so that they do not wipe what the seek sets
        // up.
        resetSynthesDisplay(section->waveForms());
        emitAction(ActionSgnlVO::CLEAR_WAVEFORMS);
        emitAction(ActionSgnlVO::SEEK_TO_WAVEFORM_PART,
                   ActionSgnlVO::PayloadMap{{"waveFormIndex", index}, {"part", part}});
        emitAction(ActionSgnlVO::HIDE_PAN_VIEW);
    } else if (DocumentSectionVO* owner = earlierSectionWithPart(*section, part)) {
        Log::debug("the part belongs to section " + owner->id);
        const auto ownerSection = owner->shared_from_this();
        // The owner is made current first, so that the seek that follows acts on its curves. The
        // second call finds the part there and goes no deeper; it also resets the owner's synthes,
        // which is why this branch returns early.
        navigateToSection(ownerSection);
        seekToSynthe(synthe, ownerSection);
        return;
    }
    section->resetPlayedSynthes();
}

DocumentSectionVO* DocModel::earlierSectionWithPart(const DocumentSectionVO& section,
                                                    const WaveFormPartVO* part) {
    // Walks back from the section before the given one, so the nearest owner wins.
    for (DocumentSectionVO* earlier = section.previous; earlier; earlier = earlier->previous)
        if (earlier->getWaveFormWithPart(part) > -1)
            return earlier;
    return nullptr;
}

void DocModel::resetSynthesDisplay(const std::vector<std::shared_ptr<WaveFormVO>>& waveForms) {
    for (const auto& waveForm : waveForms) {
        if (waveForm)
            waveForm->resetPlayedSynthes();
    }
}

void DocModel::dispatchSignal(const std::shared_ptr<ActionSgnlVO>& record) {
    // The record is upcast on purpose: the mediator receives these values as std::any, which can
    // be unpacked only as the exact type that was put in.
    m_directChangeDataSgnl.dispatch(std::shared_ptr<AbstractSgnlVO>(record));
}
