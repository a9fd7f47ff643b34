#include "content/ContentParser.h"

#include "common/DeviceUtils.h"
#include "common/ResourceManager.h"
#include "common/XmlValues.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "engine/Log.h"
#include "engine/io/Paths.h"
#include "media/data/SubtitlesListVO.h"
#include "waveform/data/WaveFormVO.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace {
const QString SUBTITLES_FOLDER = QStringLiteral("data/l10n/subtitles/");

QString textOf(const pugi::xml_node& node, const char* attribute) {
    return XmlValues::text(node.attribute(attribute).value());
}

double numberOf(const pugi::xml_node& node, const char* attribute) {
    return XmlValues::number(node.attribute(attribute).value());
}

// NaN when absent, so the record applies its own default.
double numberOrNaN(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute value = node.attribute(attribute);
    return value ? XmlValues::number(value.value()) : std::numeric_limits<double>::quiet_NaN();
}

QString tutorialValue(const pugi::xml_node& tutorials, const char* id) {
    const pugi::xml_node tutorial = tutorials.find_child_by_attribute("tutorial", "id", id);
    return textOf(tutorial, DeviceUtils::isMobile() ? "mobile" : "desktop");
}

WaveFormPartVO::SyntheList synthesOf(const pugi::xml_node& part, std::initializer_list<const char*> names) {
    WaveFormPartVO::SyntheList synthes;
    for (const pugi::xml_node child : part.children()) {
        if (std::none_of(names.begin(), names.end(),
                         [&](const char* name) { return std::strcmp(child.name(), name) == 0; }))
            continue;
        synthes.push_back(std::make_shared<SyntheVO>(textOf(child, "title"), textOf(child, "firstCaption"),
                                                     textOf(child, "secondCaption"), numberOf(child, "time"),
                                                     numberOf(child, "duration"), numberOf(child, "y")));
    }
    std::stable_sort(synthes.begin(), synthes.end(),
                     [](const auto& a, const auto& b) { return a->time < b->time; });
    return synthes;
}

std::shared_ptr<SubtitlesListVO> subtitlesOf(const pugi::xml_node& definition) {
    const QString folder = ResourceManager::localize(SUBTITLES_FOLDER).value_or(SUBTITLES_FOLDER);
    const QString name = textOf(definition, "subtitles");
    if (!name.isEmpty() && !Paths::staysInside(name)) {
        Log::debug("subtitle file name refused, it leaves its folder: " + name);
        return std::make_shared<SubtitlesListVO>(folder);
    }
    return std::make_shared<SubtitlesListVO>(folder + name);
}

void applySectionSettings(ElementVO& element, const pugi::xml_node& child) {
    if (auto* title = dynamic_cast<TitleVO*>(&element)) {
        title->textFadeDelay = numberOf(child, "textFadeDelay");
        title->textFadeDuration = numberOf(child, "textFadeDuration");
    } else if (auto* audio = dynamic_cast<AudioVO*>(&element)) {
        audio->loop = textOf(child, "loop") == DocumentSectionVO::YES;
    } else if (auto* timed = dynamic_cast<ITimedElement*>(&element)) {
        timed->duration = numberOf(child, "duration");
        timed->delay = numberOf(child, "delay");
    }
}
} // namespace

ContentParser::ContentParser(QString fileName, QByteArray source)
    : m_fileName(std::move(fileName)), m_source(std::move(source)), m_lines(m_source) {}

std::optional<ContentParser::ChapterList> ContentParser::parseDocument(const ContentDocument& parsed) {
    if (!parsed.document()) {
        m_problems.push_back({m_fileName, m_lines.lineAt(parsed.errorOffset()), parsed.error()});
        return std::nullopt;
    }
    return parseXML(*parsed.document());
}

std::optional<ContentParser::ChapterList> ContentParser::parseText() {
    return parseDocument(ContentDocument(m_source));
}

std::optional<ContentParser::ChapterList> ContentParser::parseXML(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (!hasRequiredParts(root))
        return std::nullopt;
    readTutorials(root.child("tutorials"));
    readTexts(root);
    const WaveFormTable waveForms = readWaveForms(root.child("waveforms"));
    const ElementTable elements = readElements(root.child("elements"), waveForms);
    ChapterList chapters;
    for (const pugi::xml_node chapter : root.child("chapters").children("chapter"))
        chapters.push_back(readChapter(chapter, elements));
    return chapters;
}

// Checked before anything is created, so an unreadable file starts no load.
bool ContentParser::hasRequiredParts(const pugi::xml_node& root) {
    for (const char* name : {"tutorials", "waveforms", "elements", "chapters"}) {
        if (!root.child(name)) {
            addProblem(root, QStringLiteral("the file has no <%1>: it cannot be read").arg(name));
            return false;
        }
    }
    for (const pugi::xml_node chapter : root.child("chapters").children("chapter")) {
        if (!chapter.child("section")) {
            addProblem(chapter,
                       "chapter " + textOf(chapter, "id") + " has no section: the file cannot be read");
            return false;
        }
    }
    return true;
}

void ContentParser::readTutorials(const pugi::xml_node& tutorials) {
    m_interfaceTexts.singleWaveform = tutorialValue(tutorials, "singleWaveform");
    m_interfaceTexts.doubleWaveformStart = tutorialValue(tutorials, "doubleWaveformStart");
    m_interfaceTexts.doubleWaveformEnd = tutorialValue(tutorials, "doubleWaveformEnd");
    m_interfaceTexts.panViewDisplayed = tutorialValue(tutorials, "panViewDisplayed");
    m_interfaceTexts.panHeader = tutorialValue(tutorials, "panHeader");
}

void ContentParser::readTexts(const pugi::xml_node& root) {
    m_interfaceTexts.skipText = XmlValues::text(root.child("texts").child_value("skip"));
    m_interfaceTexts.facebookURL = XmlValues::text(root.child("urls").child_value("facebook"));
    m_interfaceTexts.twitterURL = XmlValues::text(root.child("urls").child_value("twitter"));
}

ContentParser::WaveFormTable ContentParser::readWaveForms(const pugi::xml_node& waveForms) const {
    WaveFormTable table;
    for (const pugi::xml_node entry : waveForms.children("waveform")) {
        WaveFormVO::PartList parts;
        AxisPointVO* lastAxisPoint = nullptr;
        for (const pugi::xml_node part : entry.children("part")) {
            parts.push_back(readPart(part, lastAxisPoint));
            if (parts.size() > 1) {
                parts[parts.size() - 2]->next = parts.back().get();
                parts.back()->previous = parts[parts.size() - 2].get();
            }
        }
        const QString id = textOf(entry, "id");
        table.insert(id, std::make_shared<WaveFormVO>(id, textOf(entry, "src"), textOf(entry, "cuePointsSrc"),
                                                      std::move(parts)));
    }
    return table;
}

std::shared_ptr<WaveFormPartVO> ContentParser::readPart(const pugi::xml_node& part,
                                                        AxisPointVO*& lastAxisPoint) const {
    WaveFormPartVO::AxisPointList axisPoints;
    for (const pugi::xml_node child : part.children("axisPoint")) {
        auto axisPoint =
            std::make_shared<AxisPointVO>(numberOf(child, "time"), numberOrNaN(child, "center"),
                                          numberOrNaN(child, "amplitude"), numberOrNaN(child, "delay"));
        axisPoint->previous = lastAxisPoint;
        lastAxisPoint = axisPoint.get();
        axisPoints.push_back(std::move(axisPoint));
    }
    return std::make_shared<WaveFormPartVO>(textOf(part, "start"), textOf(part, "end"),
                                            synthesOf(part, {"synthe", "contextSynthe"}),
                                            synthesOf(part, {"videoSynthe"}), std::move(axisPoints));
}

ContentParser::ElementTable ContentParser::readElements(const pugi::xml_node& elements,
                                                        const WaveFormTable& waveForms) {
    ElementTable table;
    for (const pugi::xml_node definition : elements.children()) {
        if (auto element = readElement(definition, waveForms))
            table.insert(element->id, element);
    }
    return table;
}

std::shared_ptr<ElementVO> ContentParser::readElement(const pugi::xml_node& definition,
                                                      const WaveFormTable& waveForms) {
    const QString kind = XmlValues::text(definition.name());
    const QString id = textOf(definition, "id");
    if (kind == VideoVO::ELEMENT_NAME) {
        return std::make_shared<VideoVO>(id, textOf(definition, "src"),
                                         findWaveForm(textOf(definition, "waveform"), waveForms, definition),
                                         subtitlesOf(definition), textOf(definition, "transitionAudio"),
                                         numberOf(definition, "transitionAudioStart"));
    }
    if (kind == AudioVO::ELEMENT_NAME) {
        std::optional<AudioVO::WaveFormList> list;
        const QString ids = textOf(definition, "waveforms");
        if (!ids.isEmpty()) {
            list.emplace();
            for (const QString& waveFormId : ids.split(','))
                list->push_back(findWaveForm(waveFormId, waveForms, definition));
        }
        return std::make_shared<AudioVO>(id, textOf(definition, "src"), std::move(list),
                                         subtitlesOf(definition), textOf(definition, "transitionAudio"),
                                         numberOf(definition, "transitionAudioStart"));
    }
    if (kind == PhotoVO::ELEMENT_NAME)
        return std::make_shared<PhotoVO>(id, textOf(definition, "src"));
    if (kind == TextVO::ELEMENT_NAME)
        return std::make_shared<TextVO>(id, textOf(definition, "value"));
    if (kind == TitleVO::ELEMENT_NAME)
        return std::make_shared<TitleVO>(id, textOf(definition, "value"));
    if (kind == SteleVO::ELEMENT_NAME) {
        return std::make_shared<SteleVO>(id, textOf(definition, "title"), textOf(definition, "caption"),
                                         textOf(definition, "secondCaption"),
                                         numberOf(definition, "secondCaptionDelay"));
    }
    return nullptr;
}

std::shared_ptr<WaveFormVO> ContentParser::findWaveForm(const QString& id, const WaveFormTable& waveForms,
                                                        const pugi::xml_node& node) {
    if (id.isEmpty())
        return nullptr;
    const auto found = waveForms.find(id);
    if (found != waveForms.end())
        return found.value();
    addProblem(node, "waveform \"" + id + "\" not found");
    return nullptr;
}

std::shared_ptr<DocumentChapterVO> ContentParser::readChapter(const pugi::xml_node& chapter,
                                                              const ElementTable& elements) {
    auto record = std::make_shared<DocumentChapterVO>();
    record->id = textOf(chapter, "id");
    record->name = textOf(chapter, "name");
    for (const pugi::xml_node section : chapter.children("section"))
        record->sections.push_back(readSection(section, elements));
    record->sections.back()->manualTransition = textOf(chapter, "transition") == QLatin1String("manual");
    return record;
}

std::shared_ptr<DocumentSectionVO> ContentParser::readSection(const pugi::xml_node& section,
                                                              const ElementTable& elements) {
    DocumentSectionVO::ElementList list;
    for (const pugi::xml_node child : section.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString id = textOf(child, "id");
        const auto found = elements.find(id);
        if (found == elements.end()) {
            Log::debug("element " + id + " not found!");
            addProblem(child, "element " + id + " not found!");
            continue;
        }
        applySectionSettings(*found.value(), child);
        list.push_back(found.value());
    }
    const std::shared_ptr<VideoVO> defaultMedia = defaultMediaOf(section, elements);
    if (list.size() > 2) {
        if (auto* text = dynamic_cast<TextVO*>(list[list.size() - 2].get()))
            text->isLast = true;
    }
    auto record = std::make_shared<DocumentSectionVO>(
        textOf(section, "id"), textOf(section, "tag"), textOf(section, "description"), list,
        textOf(section, "start"), textOf(section, "end"), numberOf(section, "duration"),
        textOf(section, "hideInPanView"), textOf(section, "waveform"), textOf(section, "inheritMedia"),
        textOf(section, "activeNavigation"), textOf(section, "manualTransition"), defaultMedia);
    placeOnTimeLine(*record);
    record->poster = textOf(section, "poster");
    record->haloInDuration = numberOf(section, "haloInDuration");
    record->haloOutDuration = numberOf(section, "haloOutDuration");
    record->fadeInDuration = numberOf(section, "fadeInDuration");
    record->fadeOutDuration = numberOf(section, "fadeOutDuration");
    if (m_lastSection) {
        m_lastSection->next = record.get();
        record->previous = m_lastSection;
    }
    m_lastSection = record.get();
    if (record->hideInPan) {
        if (DocumentSectionVO* visible = record->previousForPan())
            visible->durationForPan += record->duration;
    }
    return record;
}

// A default media that is not a video is ignored.
std::shared_ptr<VideoVO> ContentParser::defaultMediaOf(const pugi::xml_node& section,
                                                       const ElementTable& elements) {
    const QString id = textOf(section, "defaultMedia");
    if (id.isEmpty())
        return nullptr;
    const std::shared_ptr<ElementVO> element = elements.value(id);
    auto video = std::dynamic_pointer_cast<VideoVO>(element);
    if (!element)
        addProblem(section, "default media \"" + id + "\" not found");
    else if (!video)
        addProblem(section, "default media \"" + id + "\" is not a video element");
    return video;
}

void ContentParser::placeOnTimeLine(DocumentSectionVO& section) {
    section.globalStartTime = m_totalDuration;
    m_totalDuration += section.duration;
    section.globalEndTime = m_totalDuration;
}

void ContentParser::addProblem(const pugi::xml_node& node, const QString& message) {
    m_problems.push_back({m_fileName, m_lines.lineOf(node), message});
}
