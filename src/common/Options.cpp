#include "common/Options.h"

#include "common/OptionsTable.h"
#include "common/ResourceManager.h"
#include "common/XmlValues.h"
#include "engine/Log.h"
#include "engine/io/Loader.h"
#include "engine/io/SourceLines.h"
#include "engine/net/ReachabilityProbe.h"

#include <QUrl>
#include <cstring>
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

namespace {
// Runs during start-up, after the definitions above and before anything reads them.
[[maybe_unused]] const bool BUILT_IN_VALUES_SET = (Options::resetToBuiltIn(), true);
} // namespace

void Options::init(Callback callback) {
    const QString path = ResourceManager::getDebugPath(OPTIONS_FILE).value_or(SHIPPED_OPTIONS);
    Log::debug("options " + path);
    m_callback = std::move(callback);
    ResourceManager::beginCountedLoad();
    Loader::loadBytes(path, [path](const LoadResult& result) {
        if (!result.ok) {
            ResourceManager::countedLoadFailed(result.path, result.error);
            return;
        }
        std::vector<ReadProblemVO> problems;
        const bool applied = applyText(result.data, path, &problems);
        if (!applied) {
            ResourceManager::countedLoadFailed(result.path, problems.front().message);
            return;
        }
        for (const ReadProblemVO& problem : problems)
            Log::problem(problem.describe());
        if (m_callback) {
            const Callback callback = std::move(m_callback);
            m_callback = nullptr;
            callback();
        }
        ResourceManager::endCountedLoad();
    });
}

bool Options::applyText(const QByteArray& text, const QString& fileName,
                        std::vector<ReadProblemVO>* problems) {
    const SourceLines lines(text);
    const auto report = [&](const pugi::xml_node& node, const QString& message) {
        if (problems)
            problems->push_back({fileName, lines.lineOf(node), message});
    };
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.constData(), size_t(text.size()));
    if (!parsed) {
        if (problems)
            problems->push_back(
                {fileName, lines.lineAt(parsed.offset), QString::fromUtf8(parsed.description())});
        return false;
    }
    ReadProblemVO::addInvalidUtf8(problems, fileName, lines, parsed.encoding == pugi::encoding_utf8);
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "options") != 0)
        report(root, "the root element is <" + QString::fromUtf8(root.name()) + ">, not <options>");
    for (const OptionsTable::Entry& entry : OptionsTable::entries()) {
        if (entry.element)
            OptionsTable::set(entry, OptionsTable::read(entry, root, report));
    }
    return true;
}

QString Options::probeAddress() {
    if (!probeURL.isEmpty())
        return probeURL;
    const QUrl server(videosBaseURL);
    if (server.host().isEmpty())
        return {};
    return server.host() + ':' +
           QString::number(server.port(ReachabilityProbe::defaultPort(server.scheme())));
}

void Options::resetToBuiltIn() {
    for (const OptionsTable::Entry& entry : OptionsTable::entries())
        OptionsTable::set(entry, entry.builtIn);
    m_callback = nullptr;
}
