/*
 * Stores the settings and carries one options file from disk into them. init() has a worker parse
 * the file into a Reading and publish the sampling step through a shared future; complete() then
 * runs on the main thread, writes the values through OptionsTable, logs the problems and calls the
 * stored callback. applyText() takes the same parse and apply path at once, without the counter or
 * the callback.
 */
#include "common/Options.h"

#include "common/OptionsTable.h"
#include "common/ResourceManager.h"
#include "common/XmlValues.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/io/SourceLines.h"
#include "engine/net/ReachabilityProbe.h"

#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>
#include <pugixml.hpp>

namespace {
const QString OPTIONS_FILE = QStringLiteral("qel-options.xml");
const QString SHIPPED_OPTIONS = QStringLiteral("data/qel-options.xml");
} // namespace

// Defined here rather than inline in the header, so that a program reading any option
// links this file and with it the start-up step below that gives each its built-in
// value from OptionsTable.
QString Options::photosBaseURL;
QString Options::audiosBaseURL;
QString Options::videosBaseURL;
QList<int> Options::videosBitRates;
bool Options::useRTMP;
bool Options::useLocalMedia;
int Options::firstChapter;
int Options::firstSection;
int Options::pointsFrequency;
double Options::waveformVisibleDuration;
double Options::waveformPadding;
double Options::amplitudeFactor;
bool Options::pauseWhenSwitching;
bool Options::scaleWithWindow;
double Options::pauseWhenSwitchingDuration;
double Options::panSpeed;
double Options::panDeceleration;
bool Options::audio;
double Options::audioMin;
double Options::audioMinLimit;
double Options::audioMaxLimit;
double Options::videoPreviewAlpha;
bool Options::hideCursor;
double Options::videoMinLimit;
double Options::videoMaxLimit;
std::optional<QString> Options::language;
QString Options::beaconURL;
QString Options::probeURL;
Options::Callback Options::m_callback;
std::shared_future<int> Options::m_stepAhead;

namespace {
// Runs during start-up, after the definitions above and before anything reads them.
[[maybe_unused]] const bool BUILT_IN_VALUES_SET = (Options::resetToBuiltIn(), true);
} // namespace

// An options document as a worker reads it: parsed with its line numbers, the problems
// of its parse said, not yet applied. Any thread.
struct Options::Reading {
    Reading(LoadResult loaded, const QString& fileName)
        : result(std::move(loaded)), fileName(fileName), lines(result.data) {
        const pugi::xml_parse_result parsed =
            document.load_buffer(result.data.constData(), size_t(result.data.size()));
        wellFormed = bool(parsed);
        if (!wellFormed) {
            problems.push_back(
                {fileName, lines.lineAt(parsed.offset), QString::fromUtf8(parsed.description())});
            return;
        }
        ReadProblemVO::addInvalidUtf8(&problems, fileName, lines, parsed.encoding == pugi::encoding_utf8);
    }

    // Sets every option the file gives; what is odd goes to `said`. Main thread.
    void apply(std::vector<ReadProblemVO>& said) const {
        const auto report = [&](const pugi::xml_node& node, const QString& message) {
            said.push_back({fileName, lines.lineOf(node), message});
        };
        const pugi::xml_node root = document.document_element();
        // Another root name is only reported: its children are still read as options.
        if (std::strcmp(root.name(), "options") != 0)
            report(root, "the root element is <" + QString::fromUtf8(root.name()) + ">, not <options>");
        // An element the file lacks is not skipped but read as if empty, so its entry's rule
        // decides the value. Entries without an element keep what the player set.
        for (const OptionsTable::Entry& entry : OptionsTable::entries()) {
            if (entry.element)
                OptionsTable::set(entry, OptionsTable::read(entry, root, report));
        }
    }

    // Must stay declared before `lines`, which is built from its data: members are initialised in
    // declaration order.
    LoadResult result;
    QString fileName;
    SourceLines lines;
    pugi::xml_document document;
    bool wellFormed = false;
    std::vector<ReadProblemVO> problems;
};

namespace {
// Finds the entry by its field's address, so the table must hold one for `pointsFrequency`: the
// result is dereferenced as found.
const OptionsTable::Entry& pointsFrequencyEntry() {
    const auto& entries = OptionsTable::entries();
    return *std::find_if(entries.begin(), entries.end(), [](const OptionsTable::Entry& entry) {
        const auto* field = std::get_if<int*>(&entry.field);
        return field && *field == &Options::pointsFrequency;
    });
}
} // namespace

// The completion is queued before the step is told: a load that waited for the step
// completes after the options have been applied.
void Options::init(Callback callback) {
    m_callback = std::move(callback);
    // The future doubles as the mark of a load in flight, set below and cleared by complete().
    if (m_stepAhead.valid())
        return;
    const QString path = ResourceManager::getDebugPath(OPTIONS_FILE).value_or(SHIPPED_OPTIONS);
    Log::debug("options " + path);
    ResourceManager::beginCountedLoad();
    // A promise can only be moved; sharing it lets the worker's function be copied.
    auto step = std::make_shared<std::promise<int>>();
    m_stepAhead = step->get_future().share();
    Loader::beginPending();
    // The step in force and the entry are captured here, on the main thread, so the worker reads
    // neither the option nor the table.
    Loader::loadOnWorker(path, [path, step, inForce = pointsFrequency,
                                entry = &pointsFrequencyEntry()](const LoadResult& result) {
        // Shared because the parsed document cannot be copied and must live until complete() has
        // run. The step is read without a reporter, so an odd value is said once, by apply(): 8.9
        // gives 8, and 0 gives the built-in 4.
        auto reading = std::make_shared<Reading>(result, path);
        // The step's entry reads its element alone: nothing of the main thread.
        const int ahead =
            reading->wellFormed
                ? std::get<int>(OptionsTable::read(*entry, reading->document.document_element()))
                : inForce;
        Loader::runOnMain([reading] {
            Loader::endPending();
            complete(*reading);
        });
        step->set_value(ahead);
    });
}

void Options::complete(const Reading& reading) {
    // Cleared first, so that an init() made by the callback starts a new load.
    m_stepAhead = {};
    // Either failure returns with the callback still stored, until init() replaces it or
    // resetToBuiltIn() clears it.
    if (!reading.result.ok) {
        ResourceManager::countedLoadFailed(reading.result.path, reading.result.error);
        return;
    }
    if (!reading.wellFormed) {
        ResourceManager::countedLoadFailed(reading.result.path, reading.problems.front().message);
        return;
    }
    std::vector<ReadProblemVO> problems = reading.problems;
    reading.apply(problems);
    for (const ReadProblemVO& problem : problems)
        Log::problem(problem.describe());
    if (m_callback) {
        // The slot is emptied before the call, so a callback stored by an init() made inside it is
        // not wiped afterwards.
        const Callback callback = std::move(m_callback);
        m_callback = nullptr;
        callback();
    }
    // Ended after the callback, so counted loads it begins are under way before this one ends.
    ResourceManager::endCountedLoad();
}

std::shared_future<int> Options::pointsFrequencyAhead() {
    if (m_stepAhead.valid())
        return m_stepAhead;
    // An already fulfilled promise lets callers wait in the same way whether or not a load is in
    // flight.
    std::promise<int> inForce;
    inForce.set_value(pointsFrequency);
    return inForce.get_future().share();
}

bool Options::applyText(const QByteArray& text, const QString& fileName,
                        std::vector<ReadProblemVO>* problems) {
    const Reading reading(LoadResult{true, fileName, text, {}}, fileName);
    std::vector<ReadProblemVO> said = reading.problems;
    if (reading.wellFormed)
        reading.apply(said);
    // Appended, so one list can gather the problems of several documents.
    if (problems)
        problems->insert(problems->end(), said.begin(), said.end());
    return reading.wellFormed;
}

QString Options::probeAddress() {
    if (!probeURL.isEmpty())
        return probeURL;
    const QUrl server(videosBaseURL);
    // The built-in media/video/ has no host and gives an empty address; a port written in the URL
    // wins over its scheme's default.
    if (server.host().isEmpty())
        return {};
    return server.host() + ':' +
           QString::number(server.port(ReachabilityProbe::defaultPort(server.scheme())));
}

void Options::resetToBuiltIn() {
    for (const OptionsTable::Entry& entry : OptionsTable::entries())
        OptionsTable::set(entry, entry.builtIn);
    // A load in flight is not cancelled: it still applies its file later, with no callback to call
    // unless init() stores another.
    m_callback = nullptr;
}
