#pragma once

#include "common/ActionSgnlVO.h"
#include "common/ReadProblemVO.h"
#include "content/DocumentChapterVO.h"
#include "content/InterfaceTextsVO.h"

#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class Injector;
class ContentParser;
class DirectChangeDataSgnl;
class ElementVO;
class IWaveFormRenderer;
class SyntheVO;
class Timer;
class WaveFormVO;

// The documentary's model: loads the content file, holds the chapters and the
// section shown, and turns the viewer's choices into actions dispatched on
// DirectChangeDataSgnl (in the orders the screen relies on). It never touches the
// screen. One instance, registered in the context. Main thread.
//
// Failure: a content file that cannot be read or parsed logs
// "====> DOC MODEL IO ERROR", keeps no chapters, still lowers the loading counter
// and leaves contentError() set for the splash screen.
class DocModel {
public:
    explicit DocModel(Injector& injector);
    ~DocModel();
    DocModel(const DocModel&) = delete;
    DocModel& operator=(const DocModel&) = delete;

    // Starts the counted load of the content file (a documents-folder override wins).
    void initData();
    void navigateToSection(const std::shared_ptr<DocumentSectionVO>& section);
    // `currentActiveMedia` is the video that was playing, or none.
    void loadNextSection(const std::shared_ptr<ElementVO>& currentActiveMedia);
    void switchActiveVideo(IWaveFormRenderer* activeRenderer, IWaveFormRenderer* inactiveRenderer);
    // Plays from the synthe's part in `section`; a label of the curve's past that belongs
    // to an earlier section (the curve goes on across sections) goes back to that section.
    void seekToSynthe(const std::shared_ptr<SyntheVO>& synthe,
                      const std::shared_ptr<DocumentSectionVO>& section);
    void resetSynthesDisplay(const std::vector<std::shared_ptr<WaveFormVO>>& waveForms);
    void dispatchSignal(const std::shared_ptr<ActionSgnlVO>& record);

    // Applies a parsed content list (the load's completion does this; tests too).
    void setContent(std::vector<std::shared_ptr<DocumentChapterVO>> chapters, double totalDuration,
                    InterfaceTextsVO interfaceTexts = {});

    // The switch-back window; null until the content has loaded. The view stops it
    // on pause; the waveform container reads whether it runs.
    Timer* switchBackTimer() const { return m_switchBackTimer.get(); }
    const std::vector<std::shared_ptr<DocumentChapterVO>>& chapters() const { return m_chapters; }
    const std::shared_ptr<DocumentSectionVO>& currentSection() const { return m_currentSection; }
    double totalDuration() const { return m_totalDuration; }
    // The content file's texts for the screen's parts, read when they are built.
    const InterfaceTextsVO& interfaceTexts() const { return m_interfaceTexts; }
    // The section the programme starts with: the options' first chapter and section,
    // or the programme's first section where they name none; null without content.
    std::shared_ptr<DocumentSectionVO> configuredFirstSection() const;
    // Why the content could not be used (the file, the line where known, the reason),
    // once its load has failed.
    const std::optional<ReadProblemVO>& contentError() const { return m_contentError; }

    // Seconds the window stays open when the option gives no positive duration.
    static constexpr double DEFAULT_SWITCH_BACK_SECONDS = 5;

private:
    void onContentRead(ContentParser& parser,
                       std::optional<std::vector<std::shared_ptr<DocumentChapterVO>>> chapters);
    void contentFailed(const ReadProblemVO& why);
    void loadSection(const std::shared_ptr<ElementVO>& currentActiveMedia);
    static DocumentSectionVO* earlierSectionWithPart(const DocumentSectionVO& section,
                                                     const WaveFormPartVO* part);
    template <class Name, class... Payload> void emitAction(const Name& name, Payload&&... payload) {
        dispatchSignal(std::make_shared<ActionSgnlVO>(name, std::forward<Payload>(payload)...));
    }

    DirectChangeDataSgnl& m_directChangeDataSgnl;
    std::vector<std::shared_ptr<DocumentChapterVO>> m_chapters;
    std::shared_ptr<DocumentSectionVO> m_currentSection;
    double m_totalDuration = std::numeric_limits<double>::quiet_NaN();
    InterfaceTextsVO m_interfaceTexts;
    std::unique_ptr<Timer> m_switchBackTimer;
    std::optional<ReadProblemVO> m_contentError;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
