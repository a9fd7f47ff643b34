/*
 * Turns parsed chapters into a flat list of text lines that can be compared or read. The walk goes
 * from chapter to section to element to waveform, and the helpers append to one shared list, so
 * line order is walk order. A section line names its elements by id each time, while the full
 * description of an element or waveform appears only where it is first met. Missing objects are
 * written as "none" or -1 rather than skipped, so absence shows in the text.
 */
#include "RecordsText.h"

#include "content/AudioVO.h"
#include "content/PhotoVO.h"
#include "content/SteleVO.h"
#include "content/TextVO.h"
#include "content/TitleVO.h"
#include "content/VideoVO.h"
#include "subtitles_data/SubtitlesListVO.h"
#include "waveform_data/WaveFormVO.h"

#include <QSet>
#include <numeric>

namespace {
// Seventeen significant digits are enough to tell any two different doubles apart, at the price of
// long texts: 0.1 is written as 0.10000000000000001.
QString number(double value) {
    return QString::number(value, 'g', 17);
}

// Accepts null, so callers can pass an optional link or the get() of an empty pointer without
// checking it first.
QString idOf(const ElementVO* element) {
    return element ? element->id : QStringLiteral("none");
}

QString idOf(const DocumentSectionVO* section) {
    return section ? section->id : QStringLiteral("none");
}

// Fields are joined with a bar and entries with a comma, so an empty list gives an empty text. A
// synthe without a part is still written, with "no part" in the last field.
QString synthesOf(const WaveFormPartVO::SyntheList& synthes) {
    QStringList texts;
    for (const auto& synthe : synthes)
        texts << QStringList{synthe->title,
                             synthe->firstCaption,
                             synthe->secondCaption,
                             number(synthe->time),
                             number(synthe->duration),
                             number(synthe->position),
                             synthe->part ? synthe->part->start : QString("no part")}
                     .join('|');
    return texts.join(", ");
}

void writePart(QStringList& lines, const WaveFormPartVO& part) {
    // Points are summed up instead of listed. Values 1, 2, 3 and 2, 1, 3 give the same sum, so a
    // mere reordering of values does not show. The 0.0 makes the running total a double; a plain 0
    // would cut it to an integer at each step.
    const double sum =
        std::accumulate(part.points.begin(), part.points.end(), 0.0,
                        [](double total, const WaveFormPointVO& point) { return total + point.value; });
    // The first arg call fills %1 to %5 in one pass, and each later call fills the lowest marker
    // left, so the calls must stay in marker order. With no points both indices read -1, which
    // also avoids calling front() and back() on an empty list.
    lines << QString("  part %1-%2 at %3-%4 max %5 fps %6: %7 points (indices %8-%9, sum %10)")
                 .arg(part.start, part.end, number(part.startTime), number(part.endTime),
                      number(part.maxValue))
                 .arg(part.fps)
                 .arg(part.points.size())
                 .arg(part.points.empty() ? -1 : part.points.front().index)
                 .arg(part.points.empty() ? -1 : part.points.back().index)
                 .arg(number(sum));
    lines << "   synthes " + synthesOf(part.synthes) + "; video synthes " + synthesOf(part.videoSynthes);
    // Each axis point names its predecessor by time, which shows how the points are chained; one
    // without a predecessor ends in "none".
    for (const auto& axis : part.axisPoints)
        lines << QString("   axis %1 %2 %3 %4 after %5")
                     .arg(number(axis->time), number(axis->center), number(axis->amplitude),
                          number(axis->delay),
                          axis->previous ? number(axis->previous->time) : QString("none"));
}

void writeWaveForm(QStringList& lines, const WaveFormVO& waveForm) {
    // An optional source that holds an empty string leaves a blank here, while one without a value
    // reads "none".
    lines << QString("waveform %1 src %2 cue points %3 of %4")
                 .arg(waveForm.id, waveForm.src.value_or("none"), waveForm.cuePointsSrc.value_or("none"),
                      idOf(waveForm.video));
    for (const auto& cuePoint : waveForm.cuePoints)
        lines << QString("  cue %1 at %2 #%3 of %4")
                     .arg(cuePoint->name, number(cuePoint->time))
                     .arg(cuePoint->index)
                     .arg(idOf(cuePoint->video));
    // Only the size of the map is written: -1 means there is no map, 0 that there is an empty one.
    lines << QString("  cue-point map of %1")
                 .arg(waveForm.cuePointsMap ? int(waveForm.cuePointsMap->size()) : -1);
    for (const auto& part : waveForm.parts)
        writePart(lines, *part);
}

QString waveFormIdOf(const std::shared_ptr<WaveFormVO>& waveForm) {
    return waveForm ? waveForm->id : QStringLiteral("none");
}

// The casts are tried in turn and the first match returns. A type that matches none of them falls
// through to the last line, which gives only its id.
QString describe(const ElementVO& element) {
    // The subtitles list is read without a null check, here and for audio, so it must be set on
    // both.
    if (const auto* video = dynamic_cast<const VideoVO*>(&element))
        return QString("video %1 %2 waveform %3 subtitles %4 transition %5 at %6")
            .arg(video->id, video->src(), waveFormIdOf(video->waveForm), video->subtitlesList->src(),
                 video->transitionAudio().value_or("none"), number(video->transitionAudioStart));
    if (const auto* audio = dynamic_cast<const AudioVO*>(&element)) {
        QStringList waveForms;
        // A null entry is written as "none" and keeps its place. The temporary list from value_or
        // lives until the loop ends.
        for (const auto& waveForm : audio->waveForms.value_or(AudioVO::WaveFormList{}))
            waveForms << waveFormIdOf(waveForm);
        // The flag in brackets separates two cases whose joined ids are both blank: 0 for no list,
        // 1 for an empty list.
        return QString("audio %1 %2 loop %3 waveforms %4 (%5) subtitles %6 transition %7 at %8")
            .arg(audio->id, audio->src())
            .arg(audio->loop)
            .arg(waveForms.join(','))
            .arg(audio->waveForms.has_value())
            .arg(audio->subtitlesList->src(), audio->transitionAudio().value_or("none"),
                 number(audio->transitionAudioStart));
    }
    // Asks at run time whether the element is timed. If not, the timing text is empty and can be
    // appended without a further check; only the photo and text branches use it.
    const auto* timed = dynamic_cast<const ITimedElement*>(&element);
    const QString timing = timed ? " for " + number(timed->duration) + " after " + number(timed->delay) : "";
    if (const auto* photo = dynamic_cast<const PhotoVO*>(&element))
        return "photo " + photo->id + " " + photo->src() + timing;
    if (const auto* text = dynamic_cast<const TextVO*>(&element))
        return QString("text %1 \"%2\" last %3").arg(text->id, text->value).arg(text->isLast) + timing;
    if (const auto* title = dynamic_cast<const TitleVO*>(&element))
        return QString("title %1 \"%2\" fades %3 over %4")
            .arg(title->id, title->value, number(title->textFadeDelay), number(title->textFadeDuration));
    if (const auto* stele = dynamic_cast<const SteleVO*>(&element))
        return QString("stele %1 \"%2\" \"%3\" \"%4\" %5")
            .arg(stele->id, stele->title, stele->caption, stele->secondCaption,
                 number(stele->secondCaptionDelay));
    return "element " + element.id;
}

// A video always gives one entry, which may be null, and an audio list may hold nulls too, so the
// caller has to check each entry.
std::vector<std::shared_ptr<WaveFormVO>> waveFormsOf(const ElementVO& element) {
    if (const auto* video = dynamic_cast<const VideoVO*>(&element))
        return {video->waveForm};
    if (const auto* audio = dynamic_cast<const AudioVO*>(&element))
        return audio->waveForms.value_or(AudioVO::WaveFormList{});
    return {};
}

// Needs no other section to be written first, since neighbours, default media and audio appear
// only by id.
void writeSection(QStringList& lines, const DocumentSectionVO& section) {
    lines << QString("section %1 %2 \"%3\" %4-%5 lasts %6 (pan %7) at %8-%9 after %10 before %11")
                 .arg(section.id, section.tag, section.description, section.startCuePoint,
                      section.endCuePoint, number(section.duration), number(section.durationForPan),
                      number(section.globalStartTime), number(section.globalEndTime))
                 .arg(idOf(section.previous), idOf(section.next));
    // The last pair sets the stored hasWaveForms beside the result of waveFormsEnabled(), so a
    // difference between the two is visible.
    lines << QString("  flags inherit %1 manual %2 hidden %3 active %4 curtain %5 prevent %6 waveforms %7/%8")
                 .arg(section.inheritMedia)
                 .arg(section.manualTransition)
                 .arg(section.hideInPan)
                 .arg(section.activeNavigation)
                 .arg(section.hasCurtainElements)
                 .arg(section.preventWaveForms)
                 .arg(section.hasWaveForms)
                 .arg(section.waveFormsEnabled());
    lines << QString("  halo %1/%2 fade %3/%4 poster %5 default %6 audio %7")
                 .arg(number(section.haloInDuration), number(section.haloOutDuration),
                      number(section.fadeInDuration), number(section.fadeOutDuration), section.poster,
                      idOf(section.defaultMedia.get()), idOf(section.audioElement.get()));
    // The same element can appear in several of these three lists. Each keeps its stored order,
    // and an empty one leaves a blank after its word.
    QStringList ids;
    for (const auto& element : section.elements)
        ids << element->id;
    QStringList videos;
    for (const auto& video : section.videoElements)
        videos << video->id;
    QStringList curtain;
    for (const auto& element : section.curtainElements)
        curtain << element->id;
    lines << "  elements " + ids.join(',') + " videos " + videos.join(',') + " curtain " + curtain.join(',');
}
} // namespace

QStringList RecordsText::of(const ContentParser::ChapterList& chapters) {
    QStringList lines;
    // Both sets span all chapters and compare addresses, not ids, so two separate objects with the
    // same id are both described. The raw pointers stay valid because the chapters hold the
    // objects during the call.
    QSet<const ElementVO*> elementsWritten;
    QSet<const WaveFormVO*> waveFormsWritten;
    for (const auto& chapter : chapters) {
        lines << "chapter " + chapter->id + " \"" + chapter->name + "\"";
        for (const auto& section : chapter->sections) {
            writeSection(lines, *section);
            for (const auto& element : section->elements) {
                // A video shared by two sections has its id in both section lines but is described
                // only under the first. Skipping it also skips its waveforms, which were handled
                // at that first meeting.
                if (elementsWritten.contains(element.get()))
                    continue;
                elementsWritten.insert(element.get());
                lines << "  " + describe(*element);
                // Waveforms need their own set because two different elements can share one; it is
                // then written under the first of them.
                for (const auto& waveForm : waveFormsOf(*element))
                    if (waveForm && !waveFormsWritten.contains(waveForm.get())) {
                        waveFormsWritten.insert(waveForm.get());
                        writeWaveForm(lines, *waveForm);
                    }
            }
        }
    }
    return lines;
}
