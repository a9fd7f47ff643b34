#pragma once

#include "content/AudioVO.h"
#include "content/ElementVO.h"
#include "content/VideoVO.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class WaveFormVO;
class WaveFormPartVO;

// One section of the documentary: its elements (shared with other sections), how it
// classifies them, and its place on the time line. `previous` and `next` link all
// sections of all chapters in reading order (not owned). Main thread.
class DocumentSectionVO : public std::enable_shared_from_this<DocumentSectionVO> {
public:
    static inline const QString YES = QStringLiteral("yes");
    static inline const QString NO = QStringLiteral("no");
    // Given durations of 0 or NaN count as this many seconds.
    static constexpr double DEFAULT_DURATION = 30;

    using ElementList = std::vector<std::shared_ptr<ElementVO>>;

    DocumentSectionVO(QString id, QString tag, QString description, const ElementList& elements,
                      const QString& startCuePoint, const QString& endCuePoint, double duration,
                      const QString& hideInPan, const QString& waveForm, const QString& inheritMedia,
                      const QString& activeNavigation, const QString& manualTransition,
                      std::shared_ptr<VideoVO> defaultMedia);

    void addElement(const std::shared_ptr<ElementVO>& element);
    // With inherited media only: drops every video and the waveforms they brought.
    void resetVideos();
    // With inherited media only: the section's video becomes `playing` or, without it,
    // the one the nearest section before it with videos plays by default (its default
    // media, else its first video).
    void inheritMediaFrom(std::shared_ptr<VideoVO> playing);
    // The default media (else the first video) of the nearest section, this one first,
    // that has videos; none when no section has.
    std::shared_ptr<VideoVO> getPreviousMedia() const;
    // The waveforms shown: the videos' ones, then the audio's entries (null entries
    // included); empty unless hasWaveForms.
    std::vector<std::shared_ptr<WaveFormVO>> waveForms() const;
    void resetPlayedSynthes();
    // The position in waveForms() of the waveform holding `part` between the
    // section's start and end cue points; -1 when none does.
    int getWaveFormWithPart(const WaveFormPartVO* part) const;
    DocumentSectionVO* previousForPan() const;
    DocumentSectionVO* nextForPan() const;
    // The programme's first two sections are its introduction, which the viewer may skip
    // to the section after it (none when the programme holds no third section, or from
    // any section beyond the introduction).
    bool inIntroduction() const { return !previous || !previous->previous; }
    DocumentSectionVO* afterIntroduction() const;
    // The section of this one's programme with that id (this one included), searched
    // forwards then backwards; null when none has it.
    DocumentSectionVO* inProgramme(const QString& sectionId);
    bool waveFormsEnabled() const { return m_waveFormsEnabled; }
    // The cue points that bound the section, none where the content names none.
    std::optional<QString> startCuePointName() const { return nameOrNone(startCuePoint); }
    std::optional<QString> endCuePointName() const { return nameOrNone(endCuePoint); }

    QString id;
    QString tag;
    QString description;
    QString startCuePoint;
    QString endCuePoint;
    double duration;
    double durationForPan;
    double globalStartTime = 0;
    double globalEndTime = 0;
    DocumentSectionVO* previous = nullptr;
    DocumentSectionVO* next = nullptr;
    bool inheritMedia;
    std::shared_ptr<VideoVO> defaultMedia;
    bool manualTransition;
    bool hideInPan;
    bool activeNavigation;
    double haloInDuration = 0;
    double haloOutDuration = 0;
    double fadeInDuration = 0;
    double fadeOutDuration = 0;
    QString poster;
    ElementList elements;
    std::vector<std::shared_ptr<VideoVO>> videoElements;
    ElementList curtainElements;
    std::shared_ptr<AudioVO> audioElement;
    bool hasCurtainElements = false;
    bool preventWaveForms = false;
    bool hasWaveForms = false;

private:
    static std::optional<QString> nameOrNone(const QString& name) {
        return name.isEmpty() ? std::nullopt : std::make_optional(name);
    }
    bool m_waveFormsEnabled;
};
