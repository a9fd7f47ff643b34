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
#include "subtitles_data/SubtitlesListVO.h"
#include "waveform_data/WaveFormVO.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace {
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
const QString SUBTITLES_FOLDER = QStringLiteral("data/l10n/subtitles/");

const char* tutorialAttribute() {
    return DeviceUtils::isMobile() ? "mobile" : "desktop";
}

pugi::xml_node tutorialNamed(const pugi::xml_node& tutorials, const char* id) {
    return tutorials.find_child_by_attribute("tutorial", "id", id);
}

bool namedOneOf(const pugi::xml_node& node, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return std::strcmp(node.name(), name) == 0; });
}

} // namespace

ContentParser::ContentParser(QString fileName, QByteArray source)
    : m_source(std::move(source)), m_values(std::move(fileName), m_source) {}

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
            m_values.add(root, QStringLiteral("the file has no <%1>: it cannot be read").arg(name));
            return false;
        }
    }
    for (const pugi::xml_node chapter : root.child("chapters").children("chapter")) {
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
    m_interfaceTexts.skipText = XmlValues::text(root.child("texts").child_value("skip"));
    m_interfaceTexts.facebookURL = m_values.pageAddress(root.child("urls").child("facebook"));
    m_interfaceTexts.twitterURL = m_values.pageAddress(root.child("urls").child("twitter"));
}

ContentParser::WaveFormTable ContentParser::readWaveForms(const pugi::xml_node& waveForms) {
    WaveFormTable table;
    QSet<QString> ids;
    for (const pugi::xml_node entry : waveForms.children("waveform")) {
        m_values.noteId(entry, "waveform", ids);
        WaveFormVO::PartList parts;
        AxisPointVO* lastAxisPoint = nullptr;
        for (const pugi::xml_node part : entry.children("part")) {
            parts.push_back(readPart(part, lastAxisPoint));
            if (parts.size() > 1) {
                parts[parts.size() - 2]->next = parts.back().get();
                parts.back()->previous = parts[parts.size() - 2].get();
            }
        }
        const QString id = m_values.text(entry, "id");
        table.insert(id, std::make_shared<WaveFormVO>(id, m_values.fileName(entry, "src"),
                                                      m_values.fileName(entry, "cuePointsSrc"),
                                                      std::move(parts)));
    }
    return table;
}

std::shared_ptr<WaveFormPartVO> ContentParser::readPart(const pugi::xml_node& part,
                                                        AxisPointVO*& lastAxisPoint) {
    WaveFormPartVO::AxisPointList axisPoints;
    for (const pugi::xml_node child : part.children("axisPoint")) {
        // NaN for the ones absent, so the record applies its own default.
        auto axisPoint = std::make_shared<AxisPointVO>(
            m_values.seconds(child, "time"), m_values.finite(child, "center", NOT_A_NUMBER),
            m_values.finite(child, "amplitude", NOT_A_NUMBER), m_values.finite(child, "delay", NOT_A_NUMBER));
        axisPoint->previous = lastAxisPoint;
        lastAxisPoint = axisPoint.get();
        axisPoints.push_back(std::move(axisPoint));
    }
    return std::make_shared<WaveFormPartVO>(m_values.text(part, "start"), m_values.text(part, "end"),
                                            synthesOf(part, {"synthe", "contextSynthe"}),
                                            synthesOf(part, {"videoSynthe"}), std::move(axisPoints));
}

ContentParser::ElementTable ContentParser::readElements(const pugi::xml_node& elements,
                                                        const WaveFormTable& waveForms) {
    ElementTable table;
    QSet<QString> ids;
    for (const pugi::xml_node definition : elements.children()) {
        m_values.noteId(definition, "element", ids);
        if (auto element = readElement(definition, waveForms))
            table.insert(element->id, element);
    }
    return table;
}

std::shared_ptr<ElementVO> ContentParser::readElement(const pugi::xml_node& definition,
                                                      const WaveFormTable& waveForms) {
    const QString kind = XmlValues::text(definition.name());
    const QString id = m_values.text(definition, "id");
    if (kind == VideoVO::ELEMENT_NAME) {
        return std::make_shared<VideoVO>(
            id, m_values.fileName(definition, "src"),
            findWaveForm(m_values.text(definition, "waveform"), waveForms, definition),
            subtitlesOf(definition), m_values.fileName(definition, "transitionAudio"),
            m_values.seconds(definition, "transitionAudioStart"));
    }
    if (kind == AudioVO::ELEMENT_NAME) {
        std::optional<AudioVO::WaveFormList> list;
        const QString ids = m_values.text(definition, "waveforms");
        if (!ids.isEmpty()) {
            list.emplace();
            for (const QString& waveFormId : ids.split(','))
                list->push_back(findWaveForm(waveFormId, waveForms, definition));
        }
        return std::make_shared<AudioVO>(id, m_values.fileName(definition, "src"), std::move(list),
                                         subtitlesOf(definition),
                                         m_values.fileName(definition, "transitionAudio"),
                                         m_values.seconds(definition, "transitionAudioStart"));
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
    return nullptr;
}

std::shared_ptr<WaveFormVO> ContentParser::findWaveForm(const QString& id, const WaveFormTable& waveForms,
                                                        const pugi::xml_node& node) {
    if (id.isEmpty())
        return nullptr;
    const auto found = waveForms.find(id);
    if (found != waveForms.end())
        return found.value();
    m_values.add(node, "waveform \"" + id + "\" not found");
    return nullptr;
}

std::shared_ptr<DocumentChapterVO> ContentParser::readChapter(const pugi::xml_node& chapter,
                                                              const ElementTable& elements) {
    auto record = std::make_shared<DocumentChapterVO>();
    m_values.noteId(chapter, "chapter", m_chapterIds);
    record->id = m_values.text(chapter, "id");
    record->name = m_values.text(chapter, "name");
    for (const pugi::xml_node section : chapter.children("section"))
        record->sections.push_back(readSection(section, elements));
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
        if (found == elements.end()) {
            Log::debug("element " + id + " not found!");
            m_values.add(child, "element " + id + " not found!");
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
    const auto text = [&](const char* attribute) {
        return m_values.text(section, attribute);
    };
    auto record = std::make_shared<DocumentSectionVO>(
        text("id"), text("tag"), text("description"), list, text("start"), text("end"),
        m_values.seconds(section, "duration"), text("hideInPanView"), text("waveform"), text("inheritMedia"),
        text("activeNavigation"), text("manualTransition"), defaultMedia);
    placeOnTimeLine(*record, section);
    record->poster = text("poster");
    record->haloInDuration = m_values.seconds(section, "haloInDuration");
    record->haloOutDuration = m_values.seconds(section, "haloOutDuration");
    record->fadeInDuration = m_values.seconds(section, "fadeInDuration");
    record->fadeOutDuration = m_values.seconds(section, "fadeOutDuration");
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
    const QString id = m_values.text(section, "defaultMedia");
    if (id.isEmpty())
        return nullptr;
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
    if (!std::isfinite(m_totalDuration + section.duration)) {
        m_values.add(node, "section " + section.id + " makes the programme endless: it lasts " +
                               QString::number(DocumentSectionVO::DEFAULT_DURATION) + " s instead");
        section.duration = DocumentSectionVO::DEFAULT_DURATION;
        section.durationForPan = section.duration;
    }
    section.globalStartTime = m_totalDuration;
    m_totalDuration += section.duration;
    section.globalEndTime = m_totalDuration;
}

WaveFormPartVO::SyntheList ContentParser::synthesOf(const pugi::xml_node& part,
                                                    std::initializer_list<const char*> names) {
    WaveFormPartVO::SyntheList synthes;
    for (const pugi::xml_node child : part.children()) {
        if (!namedOneOf(child, names))
            continue;
        synthes.push_back(
            std::make_shared<SyntheVO>(m_values.text(child, "title"), m_values.text(child, "firstCaption"),
                                       m_values.text(child, "secondCaption"), m_values.seconds(child, "time"),
                                       m_values.seconds(child, "duration"), m_values.finite(child, "y", 0)));
    }
    std::stable_sort(synthes.begin(), synthes.end(),
                     [](const auto& a, const auto& b) { return a->time < b->time; });
    return synthes;
}

std::shared_ptr<SubtitlesListVO> ContentParser::subtitlesOf(const pugi::xml_node& definition) {
    const QString folder = ResourceManager::localize(SUBTITLES_FOLDER).value_or(SUBTITLES_FOLDER);
    const QString name = m_values.fileName(definition, "subtitles");
    if (!name.isEmpty() && !Paths::staysInside(name)) {
        Log::debug("subtitle file name refused, it leaves its folder: " + name);
        return std::make_shared<SubtitlesListVO>(folder);
    }
    return std::make_shared<SubtitlesListVO>(folder + name);
}

void ContentParser::applySectionSettings(ElementVO& element, const pugi::xml_node& child) {
    if (auto* title = dynamic_cast<TitleVO*>(&element)) {
        title->textFadeDelay = m_values.seconds(child, "textFadeDelay");
        title->textFadeDuration = m_values.seconds(child, "textFadeDuration");
    } else if (auto* audio = dynamic_cast<AudioVO*>(&element)) {
        audio->loop = m_values.text(child, "loop") == DocumentSectionVO::YES;
    } else if (auto* timed = dynamic_cast<ITimedElement*>(&element)) {
        timed->duration = m_values.seconds(child, "duration");
        timed->delay = m_values.seconds(child, "delay");
    }
}
