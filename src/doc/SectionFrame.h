#pragma once

#include "doc/DocParts.h"
#include "doc/EndingFadeCue.h"
#include "doc/TransitionSoundCue.h"
#include "doc/WaveFormTutorialTriggers.h"

#include <memory>

class DocumentSectionVO;
class ElementVO;
struct InterfaceTextsVO;
class StreamOnScreen;

// What follows the section's clock at every display frame: the subtitles and the
// synthes of the medium on screen, the progress bar (held while the pan view has it),
// and the section's one-shot cues, armed when the section or the medium on screen
// changes: the ending fade, the transition sound, the waveform tutorials. Under the
// opaque halo the film is not drawn at all. It reads the screen's parts at each call;
// main thread.
class SectionFrame {
public:
    SectionFrame(const DocParts& parts, const StreamOnScreen& streams, const InterfaceTextsVO& texts)
        : m_parts(parts), m_streams(streams), m_texts(texts) {}

    void onSectionShown(const DocumentSectionVO& section);
    void onActiveMediaChange(const std::shared_ptr<ElementVO>& media) { m_transitionSound.arm(media); }
    void run(bool panning);

    const EndingFadeCue& endingFade() const { return m_endingFade; }
    const WaveFormTutorialTriggers& tutorialTriggers() const { return m_tutorialTriggers; }

private:
    void updateSubtitles();
    void updateVideoSynthes();
    void updateProgress(const DocumentSectionVO& section);
    void runEndingFade(const DocumentSectionVO& section);
    void runTransitionSound();
    void runTutorials();
    void endTutorialOf(const DocumentSectionVO& next);

    const DocParts& m_parts;
    const StreamOnScreen& m_streams;
    const InterfaceTextsVO& m_texts;
    TransitionSoundCue m_transitionSound;
    EndingFadeCue m_endingFade;
    WaveFormTutorialTriggers m_tutorialTriggers;
    WaveFormTutorialTriggers::Tutorial m_lastTutorial = WaveFormTutorialTriggers::Tutorial::None;
};
