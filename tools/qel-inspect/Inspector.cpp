/*
 * Runs one inspection command and prints what it read as a single JSON object. run() picks the
 * method for the command word; that method fills m_answer and m_problems and says whether its
 * input could be read, and write() then prints both, so it belongs after run(). The content
 * command also keeps its parsed chapters, which write() turns into JSON section by section instead
 * of holding them all in the answer. Several commands change process-wide settings such as Options
 * and the mobile override, and these stay changed afterwards.
 */
#include "Inspector.h"

#include "JsonWriter.h"

#include "analytics_data/AnalyticsTagsParser.h"
#include "common/DeviceUtils.h"
#include "common/Options.h"
#include "common/OptionsTable.h"
#include "common/ResourceManager.h"
#include "content/ContentParser.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "engine/io/Loader.h"
#include "engine/io/Paths.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "waveform_data/CuePointsParser.h"
#include "waveform_data/WaveDataParser.h"
#include "waveform_data/WaveFormVO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <set>

namespace {
// Numbers print as JSON numbers; what is not a finite number prints as null.
QJsonValue number(double value) {
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// Keeps an absent value apart from an empty one: the first prints as null, the second as "".
QJsonValue text(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

template <class Record> QJsonValue idOf(const Record* record) {
    return record ? QJsonValue(record->id) : QJsonValue(QJsonValue::Null);
}

// A null record gives a null entry instead of being dropped, so the array has as many entries as
// the list and in the same order.
QJsonArray idsOf(const auto& records) {
    QJsonArray ids;
    for (const auto& record : records)
        ids.append(idOf(record.get()));
    return ids;
}

// An option's value in the JSON shape of its kind, one overload for each.
QJsonValue optionJson(const QString& value) {
    return value;
}

QJsonValue optionJson(bool value) {
    return value;
}

QJsonValue optionJson(int value) {
    return value;
}

// Goes through number(), so an option that is infinite or not a number prints as null.
QJsonValue optionJson(double value) {
    return number(value);
}

QJsonValue optionJson(const QList<int>& values) {
    QJsonArray list;
    for (const int value : values)
        list.append(value);
    return list;
}

QJsonValue optionJson(const std::optional<QString>& value) {
    return text(value);
}

QJsonObject optionsAnswer() {
    QJsonObject answer;
    // The type held by the variant picks the overload of optionJson, so a new kind of option needs
    // a fitting overload above.
    for (const OptionsTable::Entry& entry : OptionsTable::entries())
        answer[entry.name] =
            std::visit([](const auto& value) { return optionJson(value); }, OptionsTable::valueOf(entry));
    return answer;
}

// The first cast that succeeds decides the kind, so a class derived from another one in this chain
// would have to be tested before its base. An element of none of these kinds answers with its id
// alone.
QJsonObject elementAnswer(const std::shared_ptr<ElementVO>& element) {
    QJsonObject answer{{"id", element->id}};
    if (const auto video = std::dynamic_pointer_cast<VideoVO>(element)) {
        answer["kind"] = VideoVO::ELEMENT_NAME;
        answer["src"] = video->src();
        answer["waveForm"] = idOf(video->waveForm.get());
        answer["subtitlesList"] =
            video->subtitlesList ? QJsonValue(video->subtitlesList->src()) : QJsonValue();
        answer["transitionAudio"] = text(video->transitionAudio());
        answer["transitionAudioStart"] = number(video->transitionAudioStart);
    } else if (const auto audio = std::dynamic_pointer_cast<AudioVO>(element)) {
        answer["kind"] = AudioVO::ELEMENT_NAME;
        answer["src"] = audio->src();
        answer["loop"] = audio->loop;
        // A sound without a waveform list prints null, while one with an empty list prints [].
        answer["waveForms"] = audio->waveForms ? QJsonValue(idsOf(*audio->waveForms)) : QJsonValue();
        answer["subtitlesList"] =
            audio->subtitlesList ? QJsonValue(audio->subtitlesList->src()) : QJsonValue();
        answer["transitionAudio"] = text(audio->transitionAudio());
        answer["transitionAudioStart"] = number(audio->transitionAudioStart);
    } else if (const auto photo = std::dynamic_pointer_cast<PhotoVO>(element)) {
        answer["kind"] = PhotoVO::ELEMENT_NAME;
        answer["src"] = photo->src();
        answer["duration"] = number(photo->duration);
        answer["delay"] = number(photo->delay);
    } else if (const auto stele = std::dynamic_pointer_cast<SteleVO>(element)) {
        answer["kind"] = SteleVO::ELEMENT_NAME;
        answer["title"] = stele->title;
        answer["caption"] = stele->caption;
        answer["secondCaption"] = stele->secondCaption;
        answer["titleDelay"] = number(stele->titleDelay);
        answer["captionDelay"] = number(stele->captionDelay);
        answer["secondCaptionDelay"] = number(stele->secondCaptionDelay);
    } else if (const auto textElement = std::dynamic_pointer_cast<TextVO>(element)) {
        answer["kind"] = TextVO::ELEMENT_NAME;
        answer["value"] = textElement->value;
        answer["isLast"] = textElement->isLast;
        answer["duration"] = number(textElement->duration);
        answer["delay"] = number(textElement->delay);
    } else if (const auto title = std::dynamic_pointer_cast<TitleVO>(element)) {
        answer["kind"] = TitleVO::ELEMENT_NAME;
        answer["value"] = title->value;
        answer["textFadeDelay"] = number(title->textFadeDelay);
        answer["textFadeDuration"] = number(title->textFadeDuration);
    }
    return answer;
}

// Elements are written out in full, but neighbouring sections, media and waveforms appear as ids.
// Sections point at each other through previous and next, so writing the neighbours out would
// never end.
QJsonObject sectionAnswer(const DocumentSectionVO& section) {
    QJsonArray elements;
    for (const auto& element : section.elements)
        elements.append(elementAnswer(element));
    return {{"id", section.id},
            {"tag", section.tag},
            {"description", section.description},
            {"startCuePoint", section.startCuePoint},
            {"endCuePoint", section.endCuePoint},
            {"duration", number(section.duration)},
            {"durationForPan", number(section.durationForPan)},
            {"globalStartTime", number(section.globalStartTime)},
            {"globalEndTime", number(section.globalEndTime)},
            {"previous", idOf(section.previous)},
            {"next", idOf(section.next)},
            {"previousForPan", idOf(section.previousForPan())},
            {"nextForPan", idOf(section.nextForPan())},
            {"inheritMedia", section.inheritMedia},
            {"defaultMedia", idOf(section.defaultMedia.get())},
            {"manualTransition", section.manualTransition},
            {"hideInPan", section.hideInPan},
            {"activeNavigation", section.activeNavigation},
            {"waveFormsEnabled", section.waveFormsEnabled()},
            {"haloInDuration", number(section.haloInDuration)},
            {"haloOutDuration", number(section.haloOutDuration)},
            {"fadeInDuration", number(section.fadeInDuration)},
            {"fadeOutDuration", number(section.fadeOutDuration)},
            {"poster", section.poster},
            {"videoElements", idsOf(section.videoElements)},
            {"curtainElements", idsOf(section.curtainElements)},
            {"audioElement", idOf(section.audioElement.get())},
            {"hasCurtainElements", section.hasCurtainElements},
            {"preventWaveForms", section.preventWaveForms},
            {"hasWaveForms", section.hasWaveForms},
            {"waveForms", idsOf(section.waveForms())},
            {"elements", elements}};
}

QJsonObject partAnswer(const WaveFormPartVO& part) {
    QJsonArray firstValues;
    // A sample of at most three values stands for the whole curve: a part with 120 points prints
    // pointCount 120 and three values, one with two points prints both.
    for (size_t i = 0; i < part.points.size() && i < 3; ++i)
        firstValues.append(number(part.points[i].relativeValue()));
    return {{"start", part.start},
            {"end", part.end},
            {"startTime", number(part.startTime)},
            {"endTime", number(part.endTime)},
            {"maxValue", number(part.maxValue)},
            {"fps", part.fps},
            {"pointCount", int(part.points.size())},
            {"firstValues", firstValues}};
}

// Every waveform the elements of the chapters use, once each.
std::vector<std::shared_ptr<WaveFormVO>> waveFormsOf(const ContentParser::ChapterList& chapters) {
    std::vector<std::shared_ptr<WaveFormVO>> found;
    std::set<WaveFormVO*> seen;
    // insert() reports true just for an address not seen before, so the result keeps the order in
    // which the waveforms are first met.
    auto add = [&](const std::shared_ptr<WaveFormVO>& waveForm) {
        if (waveForm && seen.insert(waveForm.get()).second)
            found.push_back(waveForm);
    };
    for (const auto& chapter : chapters) {
        for (const auto& section : chapter->sections) {
            for (const auto& video : section->videoElements)
                add(video->waveForm);
            if (section->audioElement && section->audioElement->waveForms) {
                for (const auto& waveForm : *section->audioElement->waveForms)
                    add(waveForm);
            }
        }
    }
    return found;
}

// A line of 0 or less means the problem has no place in the file, and prints as null.
QJsonArray problemsAnswer(const std::vector<ReadProblemVO>& problems) {
    QJsonArray answer;
    for (const ReadProblemVO& found : problems) {
        answer.append(QJsonObject{{"file", found.file},
                                  {"line", found.line > 0 ? QJsonValue(found.line) : QJsonValue()},
                                  {"message", found.message}});
    }
    return answer;
}

// Writes straight to the output, so each begin needs its matching end.
void writeChapters(JsonWriter& output, const ContentParser::ChapterList& chapters) {
    output.beginArray("chapters");
    for (const auto& chapter : chapters) {
        output.beginObject();
        output.member("id", chapter->id);
        output.member("name", chapter->name);
        output.beginArray("sections");
        for (const auto& section : chapter->sections)
            output.entry(sectionAnswer(*section));
        // Closes the sections array; the end() after it closes the chapter's object, and the one
        // after the loop closes the chapters array.
        output.end();
        output.end();
    }
    output.end();
}
} // namespace

namespace {
// The options each command understands; any other "--" word is a command line not
// understood.
const QHash<QString, QStringList>& commandOptions() {
    // Built on the first call and kept for the life of the process, which is what makes returning
    // a reference to it valid. A command that has no entry here is refused by isUnderstood().
    static const QHash<QString, QStringList> options = {
        {"options", {"--mobile"}}, {"content", {"--mobile"}},
        {"cuepoints", {}},         {"waveform", {"--part", "--points-frequency"}},
        {"next-part", {}},         {"subtitles", {}},
        {"analytics", {}}};
    return options;
}

bool isUnderstood(const QString& command, const QStringList& rest) {
    const auto known = commandOptions().constFind(command);
    if (known == commandOptions().constEnd())
        return false;
    // next-part is the one command that may come without an argument; nextPart() then answers with
    // a null index.
    if (rest.isEmpty() && command != "next-part")
        return false;
    // Words that do not start with "--" pass as paths or values. "content a.xml --mobile" is
    // understood, while "cuepoints a.xml --mobile" is not, because cuepoints lists no options.
    return std::all_of(rest.begin(), rest.end(),
                       [&](const QString& word) { return !word.startsWith("--") || known->contains(word); });
}
} // namespace

int Inspector::run(const QStringList& arguments) {
    // value(0) gives an empty string for an empty command line, which matches no command and so
    // ends in USAGE.
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (!isUnderstood(command, rest))
        return USAGE;
    // isUnderstood() has let through only the commands in its table, so the last else stands for
    // analytics. A command added to the table needs a branch here, or it would run as analytics.
    bool read = false;
    if (command == "options")
        read = options(rest);
    else if (command == "content")
        read = content(rest);
    else if (command == "cuepoints")
        read = cuePoints(rest);
    else if (command == "waveform")
        read = waveForm(rest);
    else if (command == "next-part")
        read = nextPart(rest);
    else if (command == "subtitles")
        read = subtitles(rest);
    else
        read = analytics(rest);
    return read ? READ : UNREADABLE;
}

void Inspector::write(JsonWriter& output) const {
    // Works on a copy because write() is const and the problems are added to the members just for
    // printing.
    QJsonObject members = m_answer;
    members["problems"] = problemsAnswer(m_problems);
    output.beginObject();
    // Of a content answer's members, "chapters" comes first in the order of names.
    if (m_chapters)
        writeChapters(output, *m_chapters);
    // QJsonObject walks its keys in sorted order, so in a content answer "problems" lands between
    // "facebookURL" and "skipText".
    for (auto member = members.constBegin(); member != members.constEnd(); ++member)
        output.member(member.key(), member.value());
    output.end();
}

// On failure the reason is recorded and bytes is left as it was, so callers need only return.
bool Inspector::readFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem(path, 0, "cannot be read: " + file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

void Inspector::problem(const QString& file, int line, const QString& message) {
    m_problems.push_back({file, line, message});
}

bool Inspector::options(const QStringList& arguments) {
    DeviceUtils::setMobileOverride(arguments.contains("--mobile"));
    // The path is the first word after the command. A flag put before it would be taken for the
    // path.
    const QString path = arguments.value(0);
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    const bool parsed = Options::applyText(bytes, path, &m_problems);
    // The answer is filled in even when the text could not be parsed, and then shows the options
    // as they stand after the attempt; the return value tells the two cases apart.
    m_answer = optionsAnswer();
    return parsed;
}

// The documentary's root is the folder that holds the "data" folder the file sits
// in; its options file and "media" folder apply as in the player.
void Inspector::prepareDocumentary(const QString& contentPath, bool mobile) {
    DeviceUtils::setMobileOverride(mobile);
    QDir folder = QFileInfo(contentPath).absoluteDir();
    // Taken before the climb below, while the folder is still the one that holds the content file.
    const QString language = folder.dirName();
    QDir root = folder;
    // For /films/one/data/fr/content.xml the language is "fr" and the climb stops at
    // /films/one/data; the cdUp() after the loop then gives the root /films/one. With no "data"
    // folder above the file, cdUp() fails at the top of the file system and ends the loop.
    while (root.dirName() != "data" && root.cdUp()) {
    }
    root.cdUp();
    Paths::setInstallDir(root.absolutePath());
    ResourceManager::setLocalisation(language);
    QFile shippedOptions(root.filePath("data/qel-options.xml"));
    // The options file may be absent. It is applied without a problem list, so its own problems do
    // not appear in the content answer; the options command reports those.
    if (shippedOptions.open(QIODevice::ReadOnly))
        Options::applyText(shippedOptions.readAll());
    // Has to follow the options file, because a media folder overrides what that file says about
    // where media come from.
    if (root.exists("media")) {
        Options::useRTMP = false;
        Options::useLocalMedia = true;
    }
}

bool Inspector::content(const QStringList& arguments) {
    const QString path = arguments.value(0);
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    // Comes before the parser is made, so the content is read with the documentary's own folder,
    // language and options in place.
    prepareDocumentary(path, arguments.contains("--mobile"));
    ContentParser parser(path, bytes);
    auto chapters = parser.parseText();
    // Copied before the early return, so a file without chapters still explains itself.
    m_problems.insert(m_problems.end(), parser.problems().begin(), parser.problems().end());
    if (!chapters)
        return false;
    // Parsing starts loads of cue points and waveforms. The checks below read what those loads
    // fill in, so they would report files as unreadable if they ran earlier.
    Loader::waitForAll();
    for (const auto& waveForm : waveFormsOf(*chapters)) {
        // A waveform that names no cue-point file has nothing to be compared with.
        if (!waveForm->cuePointsSrc)
            continue;
        // Without the map the names below cannot be looked up, so the missing file is reported
        // once instead of every cue point in it.
        if (!waveForm->cuePointsMap) {
            problem(*waveForm->cuePointsSrc, 0,
                    "the cue-point file of waveform " + waveForm->id + " cannot be read");
            continue;
        }
        // One part with points shows that the waveform file was read, so the problem below needs
        // every part to be empty.
        const bool sampled = std::any_of(waveForm->parts.begin(), waveForm->parts.end(),
                                         [](const auto& part) { return !part->points.empty(); });
        if (waveForm->src && !waveForm->parts.empty() && !sampled)
            problem(*waveForm->src, 0,
                    "the waveform file of waveform " + waveForm->id + " cannot be read or has no samples");
        // Each part is checked by itself: with parts A to B and B to C and no B in the file, B is
        // reported twice, once as an end and once as a start.
        for (const auto& part : waveForm->parts) {
            for (const QString& name : {part->start, part->end}) {
                if (!waveForm->cuePointsMap->count(name))
                    problem(*waveForm->cuePointsSrc, 0,
                            "cue point \"" + name + "\" of waveform " + waveForm->id + " is not in the file");
            }
        }
    }
    const InterfaceTextsVO& texts = parser.interfaceTexts();
    m_answer = {{"totalDuration", number(parser.totalDuration())},
                {"tutorials", QJsonObject{{"singleWaveform", texts.singleWaveform},
                                          {"doubleWaveformStart", texts.doubleWaveformStart},
                                          {"doubleWaveformEnd", texts.doubleWaveformEnd},
                                          {"panViewDisplayed", texts.panViewDisplayed},
                                          {"panHeader", texts.panHeader}}},
                {"skipText", texts.skipText},
                {"facebookURL", texts.facebookURL},
                {"twitterURL", texts.twitterURL}};
    // Kept for write(), which prints them. Problems found after parsing do not change the result:
    // the content counts as read once it has chapters.
    m_chapters = std::move(chapters);
    return true;
}

bool Inspector::cuePoints(const QStringList& arguments) {
    const QString path = arguments.value(0);
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    const auto list = CuePointsParser::parse(bytes, nullptr, path, &m_problems);
    QJsonArray cuePoints;
    // When parsing fails an empty list stands in, so the answer has its "cuePoints" member either
    // way and the return value marks the failure.
    for (const auto& cuePoint : list.value_or(CuePointsParser::CuePointList{}))
        cuePoints.append(QJsonObject{
            {"name", cuePoint->name}, {"time", number(cuePoint->time)}, {"index", cuePoint->index}});
    m_answer = {{"cuePoints", cuePoints}};
    return list.has_value();
}

bool Inspector::waveForm(const QStringList& arguments) {
    const QString wavePath = arguments.value(0);
    const QString cuePath = arguments.value(1);
    WaveFormVO::PartList parts;
    // The first two words are the waveform file and the cue-point file, so options start at index
    // 2. "--part a:b --part b:c" makes two parts, in that order. Each option takes the next word
    // as its value, and one at the very end with no value is passed over.
    for (int i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == "--part" && i + 1 < arguments.size()) {
            // A value without a colon gives a part with an empty end.
            const QStringList names = arguments[++i].split(':');
            parts.push_back(std::make_shared<WaveFormPartVO>(names.value(0), names.value(1)));
        } else if (arguments[i] == "--points-frequency" && i + 1 < arguments.size()) {
            // toInt() gives 0 for a word that is not a number, and max() lifts that, like any
            // negative number, to 1.
            Options::pointsFrequency = std::max(1, arguments[++i].toInt());
        }
    }
    // Links neighbours by raw pointer. The links survive moving the list into the waveform,
    // because the parts stay where they are and only their shared_ptrs move.
    for (size_t i = 1; i < parts.size(); ++i) {
        parts[i - 1]->next = parts[i].get();
        parts[i]->previous = parts[i - 1].get();
    }
    QByteArray waveBytes;
    QByteArray cueBytes;
    // A single & evaluates both sides, so when both files are missing both are reported; && would
    // stop at the first.
    const bool readable = readFile(wavePath, waveBytes) & readFile(cuePath, cueBytes);
    const auto waveForm =
        std::make_shared<WaveFormVO>(QFileInfo(wavePath).fileName(), "", "", std::move(parts));
    waveForm->cuePointsSrc = cuePath;
    const auto cuePoints =
        readable ? CuePointsParser::parse(cueBytes, nullptr, cuePath, &m_problems) : std::nullopt;
    const WaveDataVO data = readable ? WaveDataParser::parse(waveBytes, wavePath, &m_problems) : WaveDataVO{};
    // Cutting needs both inputs. The order inside matters: the map is made from the waveform's own
    // cue points, which setCuePoints() has just been given.
    if (cuePoints && data.ok) {
        waveForm->setCuePoints(*cuePoints);
        waveForm->setUpWithCuePoints(WaveFormVO::mapOf(waveForm->cuePoints));
        waveForm->cutIntoParts(data, &m_problems);
    }
    // Runs on failure too, so the parts asked for are listed even when they were not cut.
    QJsonArray partList;
    for (const auto& part : waveForm->parts)
        partList.append(partAnswer(*part));
    m_answer = {{"parts", partList}};
    return cuePoints && data.ok;
}

bool Inspector::nextPart(const QStringList& arguments) {
    const QString name = arguments.value(0);
    // A name that is empty or yields no story number leaves this unset, and the index below is
    // then null without the stream being asked.
    const std::optional<int> story = name.isEmpty() ? std::nullopt : WaveFormVO::storyNumberOf(name);
    // Plays the part of the running stream. The name goes in as the part's start and its end stays
    // empty; the other stream is made without any parts.
    const WaveFormPartVO playing(name, "");
    WaveFormVO otherStream("other", "", "");
    m_answer = {{"name", name},
                {"index", story ? QJsonValue(otherStream.getNextWaveFormPartIndex(&playing)) : QJsonValue()}};
    // No file is read here, so the command succeeds even when the index is null.
    return true;
}

bool Inspector::subtitles(const QStringList& arguments) {
    const QString path = arguments.value(0);
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    // As with cue points, a file that cannot be parsed answers with an empty list and a false
    // result.
    const auto parsed = SubtitlesListVO::parseTimedText(bytes, path, &m_problems);
    QJsonArray list;
    for (const auto& subtitle : parsed.value_or(SubtitlesListVO::SubtitleList{}))
        list.append(QJsonObject{
            {"begin", number(subtitle->begin)}, {"end", number(subtitle->end)}, {"text", subtitle->text}});
    m_answer = {{"subtitles", list}};
    return parsed.has_value();
}

bool Inspector::analytics(const QStringList& arguments) {
    const QString path = arguments.value(0);
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    const auto tags = AnalyticsTagsParser::parse(bytes, path, &m_problems);
    // A failed parse falls back to a default tag set, so the answer keeps the same members and the
    // return value alone tells that nothing was read.
    const AnalyticsTagsVO read = tags.value_or(AnalyticsTagsVO{});
    QJsonArray pages;
    // A page's address is asked of the whole tag set, with the page passed in, while its action
    // name comes from the page itself.
    for (const AnalyticsPageVO& page : read.pages)
        pages.append(QJsonObject{{"key", page.key},
                                 {"name", page.name},
                                 {"level2", page.level2},
                                 {"actionName", page.actionName()},
                                 {"url", read.pageAddress(page)}});
    m_answer = {{"siteUrl", read.siteUrl},
                {"siteId", read.siteId},
                {"settingsPath", read.settingsPath},
                {"endpoint", read.endpoint()},
                {"pages", pages}};
    return tags.has_value();
}
