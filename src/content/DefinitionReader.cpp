/*
 * Builds waveform, part and element records from their XML definitions, taking values through the
 * shared ContentValues, which gathers the problems. Waveforms come in two steps, a shell with id
 * and file names and then its parts, and they must be in the table before the elements that name
 * them are read. Elements are chosen by tag name and hold shared pointers to the waveforms found.
 * Values that can raise a problem are mostly read into locals first, which fixes the order of the
 * problems.
 */
#include "content/DefinitionReader.h"

#include "common/ResourceManager.h"
#include "common/XmlValues.h"
#include "content/AudioVO.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "content/VideoVO.h"
#include "engine/Log.h"
#include "engine/io/Paths.h"
#include "subtitles_data/SubtitlesListVO.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace {
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
// Ends with a slash because the file name is appended to it directly.
const QString SUBTITLES_FOLDER = QStringLiteral("data/l10n/subtitles/");

bool namedOneOf(const pugi::xml_node& node, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return std::strcmp(node.name(), name) == 0; });
}
} // namespace

std::shared_ptr<WaveFormVO> DefinitionReader::waveFormShell(const pugi::xml_node& entry) {
    // Read into locals because the order in which function arguments are evaluated is unspecified:
    // a problem with src must come before one with cuePointsSrc.
    const QString fileName = m_values.fileName(entry, "src");
    const QString cuePointsFileName = m_values.fileName(entry, "cuePointsSrc");
    return std::make_shared<WaveFormVO>(m_values.text(entry, "id"), fileName, cuePointsFileName);
}

WaveFormVO::PartList DefinitionReader::partsOf(const pugi::xml_node& entry) {
    WaveFormVO::PartList parts;
    // Kept across the parts, so the first axis point of a part links back to the last one of an
    // earlier part, even when parts without points lie between.
    AxisPointVO* lastAxisPoint = nullptr;
    for (const pugi::xml_node child : entry.children("part")) {
        parts.push_back(part(child, lastAxisPoint));
        // Neighbours are linked both ways by raw pointers. The shared pointers in the list own the
        // parts, so a link is valid just as long as its target is kept alive there.
        if (parts.size() > 1) {
            parts[parts.size() - 2]->next = parts.back().get();
            parts.back()->previous = parts[parts.size() - 2].get();
        }
    }
    return parts;
}

std::shared_ptr<WaveFormPartVO> DefinitionReader::part(const pugi::xml_node& part,
                                                       AxisPointVO*& lastAxisPoint) {
    WaveFormPartVO::AxisPointList axisPoints;
    for (const pugi::xml_node child : part.children("axisPoint")) {
        // NaN for the ones absent, so the record applies its own default.
        const double time = m_values.seconds(child, "time");
        const double center = m_values.finite(child, "center", NOT_A_NUMBER);
        const double amplitude = m_values.finite(child, "amplitude", NOT_A_NUMBER);
        const double delay = m_values.finite(child, "delay", NOT_A_NUMBER);
        auto axisPoint = std::make_shared<AxisPointVO>(time, center, amplitude, delay);
        // The first point of the waveform gets null. The link does not own its target, which
        // belongs to the axis point list of its part.
        axisPoint->previous = lastAxisPoint;
        lastAxisPoint = axisPoint.get();
        axisPoints.push_back(std::move(axisPoint));
    }
    // Both tags go into one list, sorted together by time; the videoSynthe entries are kept in a
    // list of their own.
    auto synthes = synthesOf(part, {"synthe", "contextSynthe"});
    auto videoSynthes = synthesOf(part, {"videoSynthe"});
    return std::make_shared<WaveFormPartVO>(m_values.text(part, "start"), m_values.text(part, "end"),
                                            std::move(synthes), std::move(videoSynthes),
                                            std::move(axisPoints));
}

WaveFormPartVO::SyntheList DefinitionReader::synthesOf(const pugi::xml_node& part,
                                                       std::initializer_list<const char*> names) {
    WaveFormPartVO::SyntheList synthes;
    for (const pugi::xml_node child : part.children()) {
        // Children with other tags, such as the axis points read by part, are passed over without
        // a problem.
        if (!namedOneOf(child, names))
            continue;
        const double time = m_values.seconds(child, "time");
        const double duration = m_values.seconds(child, "duration");
        const double y = m_values.finite(child, "y", 0);
        synthes.push_back(
            std::make_shared<SyntheVO>(m_values.text(child, "title"), m_values.text(child, "firstCaption"),
                                       m_values.text(child, "secondCaption"), time, duration, y));
    }
    // Stable, so synthes with equal times keep their file order: times 5, 2, 5 become 2, then the
    // first 5, then the second. The times come from seconds and are never NaN, which the
    // comparison needs to be a valid ordering.
    std::stable_sort(synthes.begin(), synthes.end(),
                     [](const auto& a, const auto& b) { return a->time < b->time; });
    return synthes;
}

std::shared_ptr<ElementVO> DefinitionReader::element(const pugi::xml_node& definition,
                                                     const WaveFormTable& waveForms) {
    const QString kind = XmlValues::text(definition.name());
    const QString id = m_values.text(definition, "id");
    if (kind == VideoVO::ELEMENT_NAME) {
        const QString src = m_values.fileName(definition, "src");
        // A missing or unknown waveform gives null and the video is still made; the problem, if
        // there is one, falls between those of src and those of the extras.
        auto waveForm = findWaveForm(m_values.text(definition, "waveform"), waveForms, definition);
        const MediaExtras extras = mediaExtrasOf(definition);
        return std::make_shared<VideoVO>(id, src, std::move(waveForm), extras.subtitles,
                                         extras.transitionAudio, extras.transitionAudioStart);
    }
    if (kind == AudioVO::ELEMENT_NAME) {
        const QString src = m_values.fileName(definition, "src");
        // Stays without a value when the attribute is absent or empty, which the record can tell
        // apart from a list whose entries are null.
        std::optional<AudioVO::WaveFormList> list;
        const QString ids = m_values.text(definition, "waveforms");
        if (!ids.isEmpty()) {
            list.emplace();
            // Entries keep their position: "a,,b" gives three, the middle one null, and an unknown
            // id leaves a null as well. Ids are not trimmed, so a space after a comma is part of
            // the id looked up.
            for (const QString& waveFormId : ids.split(','))
                list->push_back(findWaveForm(waveFormId, waveForms, definition));
        }
        const MediaExtras extras = mediaExtrasOf(definition);
        return std::make_shared<AudioVO>(id, src, std::move(list), extras.subtitles, extras.transitionAudio,
                                         extras.transitionAudioStart);
    }
    if (kind == PhotoVO::ELEMENT_NAME)
        return std::make_shared<PhotoVO>(id, m_values.fileName(definition, "src"));
    if (kind == TextVO::ELEMENT_NAME)
        return std::make_shared<TextVO>(id, m_values.text(definition, "value"));
    if (kind == TitleVO::ELEMENT_NAME)
        return std::make_shared<TitleVO>(id, m_values.text(definition, "value"));
    if (kind == SteleVO::ELEMENT_NAME) {
        return std::make_shared<SteleVO>(
            id, m_values.text(definition, "title"), m_values.text(definition, "caption"),
            m_values.text(definition, "secondCaption"), m_values.seconds(definition, "secondCaptionDelay"));
    }
    // No problem is recorded here for an unknown tag; the caller sees just the null and has to
    // test for it.
    return nullptr;
}

// Read in this order whatever the compiler's order of arguments, so that their problems
// are said in the same order on every build.
DefinitionReader::MediaExtras DefinitionReader::mediaExtrasOf(const pugi::xml_node& definition) {
    MediaExtras extras;
    extras.subtitles = subtitlesOf(definition);
    extras.transitionAudio = m_values.fileName(definition, "transitionAudio");
    extras.transitionAudioStart = m_values.seconds(definition, "transitionAudioStart");
    return extras;
}

std::shared_ptr<WaveFormVO> DefinitionReader::findWaveForm(const QString& id, const WaveFormTable& waveForms,
                                                           const pugi::xml_node& node) {
    // Naming no waveform is allowed and gives null silently; just an id that is missing from the
    // table is reported.
    if (id.isEmpty())
        return nullptr;
    const auto found = waveForms.find(id);
    if (found != waveForms.end())
        return found.value();
    m_values.add(node, "waveform \"" + id + "\" not found");
    return nullptr;
}

std::shared_ptr<SubtitlesListVO> DefinitionReader::subtitlesOf(const pugi::xml_node& definition) {
    // The folder itself is localised, falling back to the plain one, and the name is then appended
    // as written.
    const QString folder = ResourceManager::localize(SUBTITLES_FOLDER).value_or(SUBTITLES_FOLDER);
    const QString name = m_values.fileName(definition, "subtitles");
    // ContentValues::fileName reports a name that leaves its folder but still returns it, so it is
    // tested again before it can become part of a path.
    if (!name.isEmpty() && !Paths::staysInside(name)) {
        Log::debug("subtitle file name refused, it leaves its folder: " + name);
        return std::make_shared<SubtitlesListVO>(folder);
    }
    // An empty name leaves the folder alone as the path, the same as for a refused name, so the
    // result is never null.
    return std::make_shared<SubtitlesListVO>(folder + name);
}
