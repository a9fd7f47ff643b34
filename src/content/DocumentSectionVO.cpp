/*
 * Sorts a section's elements into videos, one audio and curtain overlays, and answers from that
 * sorting which waveforms the section shows. addElement does this for the constructor's elements
 * and for inherited videos alike, which keeps the sorted lists in step with `elements`. The
 * searches for media, ids and pan neighbours walk the `previous` and `next` links, which start
 * null and must be set before a search can reach beyond this section.
 */
#include "content/DocumentSectionVO.h"

#include "content/TitleVO.h"
#include "waveform_data/CueNames.h"
#include "waveform_data/WaveFormVO.h"

#include <algorithm>
#include <cmath>

namespace {
double sectionDuration(double given) {
    // NaN compares unequal to everything, itself included, so it needs its own test beside the one
    // for 0.
    return given == 0 || std::isnan(given) ? DocumentSectionVO::DEFAULT_DURATION : given;
}

} // namespace

// `durationForPan` copies the member, not the parameter of the same name, so both hold the
// defaulted value; this relies on `duration` being declared first. Only an exact "yes" turns a
// flag on, while waveforms stay enabled unless the text is exactly "no". That flag has to be set
// before the body runs, as addElement reads it.
DocumentSectionVO::DocumentSectionVO(QString id, QString tag, QString description,
                                     const ElementList& elements, const QString& startCuePoint,
                                     const QString& endCuePoint, double duration, const QString& hideInPan,
                                     const QString& waveForm, const QString& inheritMedia,
                                     const QString& activeNavigation, const QString& manualTransition,
                                     std::shared_ptr<VideoVO> defaultMedia)
    : id(std::move(id)), tag(std::move(tag)), description(std::move(description)),
      startCuePoint(CueNames::lowered(startCuePoint)), endCuePoint(CueNames::lowered(endCuePoint)),
      duration(sectionDuration(duration)), durationForPan(this->duration), inheritMedia(inheritMedia == YES),
      defaultMedia(std::move(defaultMedia)), manualTransition(manualTransition == YES),
      hideInPan(hideInPan == YES), activeNavigation(activeNavigation == YES),
      m_waveFormsEnabled(waveForm != NO) {
    this->elements.reserve(elements.size());
    for (const auto& element : elements)
        addElement(element);
}

void DocumentSectionVO::addElement(const std::shared_ptr<ElementVO>& element) {
    if (!element)
        return;
    elements.push_back(element);
    if (VideoVO* video = element->asVideo()) {
        // Shares ownership with the element while pointing at its video part, so no second owner
        // is created for the same object.
        videoElements.push_back(std::shared_ptr<VideoVO>(element, video));
        if (m_waveFormsEnabled && video->waveForm && !preventWaveForms)
            hasWaveForms = true;
    } else if (AudioVO* audio = element->asAudio()) {
        // One audio is kept: a later one replaces it here, though both stay in `elements`.
        audioElement = std::shared_ptr<AudioVO>(element, audio);
        if (m_waveFormsEnabled && audio->waveForms && !audio->waveForms->empty())
            hasWaveForms = true;
    } else {
        curtainElements.push_back(element);
        hasCurtainElements = true;
        if (!element->asTitle())
            preventWaveForms = true;
    }
}

void DocumentSectionVO::resetVideos() {
    if (!inheritMedia)
        return;
    hasWaveForms = false;
    while (!videoElements.empty()) {
        const std::shared_ptr<ElementVO> video = videoElements.back();
        videoElements.pop_back();
        // Pointers are compared, not ids. A video listed twice is also in `videoElements` twice,
        // so each pass removes one entry.
        const auto found = std::find(elements.begin(), elements.end(), video);
        if (found != elements.end())
            elements.erase(found);
    }
}

void DocumentSectionVO::inheritMediaFrom(std::shared_ptr<VideoVO> playing) {
    if (!inheritMedia)
        return;
    // Emptying this section's videos first makes getPreviousMedia, which starts at this section,
    // go on to the earlier ones.
    resetVideos();
    if (!playing)
        playing = getPreviousMedia();
    if (playing)
        addElement(playing);
}

std::shared_ptr<VideoVO> DocumentSectionVO::getPreviousMedia() const {
    for (const DocumentSectionVO* section = this; section; section = section->previous)
        if (!section->videoElements.empty())
            return section->defaultMedia ? section->defaultMedia : section->videoElements.front();
    return nullptr;
}

std::vector<std::shared_ptr<WaveFormVO>> DocumentSectionVO::waveForms() const {
    std::vector<std::shared_ptr<WaveFormVO>> list;
    if (!hasWaveForms)
        return list;
    for (const auto& video : videoElements) {
        if (video->waveForm)
            list.push_back(video->waveForm);
    }
    if (audioElement && audioElement->waveForms)
        list.insert(list.end(), audioElement->waveForms->begin(), audioElement->waveForms->end());
    return list;
}

void DocumentSectionVO::resetPlayedSynthes() {
    for (const auto& waveForm : waveForms()) {
        if (waveForm)
            waveForm->resetPlayedSynthes();
    }
}

int DocumentSectionVO::getWaveFormWithPart(const WaveFormPartVO* part) const {
    // A random part is looked up through the part it was made from.
    const WaveFormPartVO* searched = part && part->isRandom ? part->original : part;
    const auto list = waveForms();
    for (size_t w = 0; w < list.size(); ++w) {
        // Skipped entries still advance `w`, so the result stays an index into waveForms().
        if (!list[w] || list[w]->parts.empty())
            continue;
        const WaveFormVO& waveForm = *list[w];
        const int found = waveForm.indexOfPart(searched);
        if (found < 0)
            continue;
        int first = 0;
        int last = int(waveForm.parts.size()) - 1;
        // Without a matching cue point the bounds stay at the whole waveform. With five parts, a
        // start matching part 1 and an end matching part 3, only positions 1 to 3 are accepted.
        for (size_t i = 0; i < waveForm.parts.size(); ++i) {
            if (waveForm.parts[i]->start == startCuePoint)
                first = int(i);
            if (waveForm.parts[i]->end == endCuePoint)
                last = int(i);
        }
        if (first <= found && found <= last)
            return int(w);
    }
    return -1;
}

DocumentSectionVO* DocumentSectionVO::afterIntroduction() const {
    if (!inIntroduction())
        return nullptr;
    // From either introduction section this is the programme's first: with A, B, C linked, both A
    // and B lead to C.
    const DocumentSectionVO* first = previous ? previous : this;
    return first->next ? first->next->next : nullptr;
}

DocumentSectionVO* DocumentSectionVO::inProgramme(const QString& sectionId) {
    DocumentSectionVO* section = this;
    while (section->id != sectionId && section->next)
        section = section->next;
    // Runs only after the forward search stopped at the last section without a match, and goes
    // back from there past the starting section.
    while (section->id != sectionId && section->previous)
        section = section->previous;
    return section->id == sectionId ? section : nullptr;
}

DocumentSectionVO* DocumentSectionVO::previousForPan() const {
    DocumentSectionVO* section = previous;
    while (section && section->hideInPan)
        section = section->previous;
    return section;
}

DocumentSectionVO* DocumentSectionVO::nextForPan() const {
    DocumentSectionVO* section = next;
    while (section && section->hideInPan)
        section = section->next;
    return section;
}
