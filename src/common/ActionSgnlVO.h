#pragma once

#include "common/AbstractSgnlVO.h"

#include <QString>
#include <any>
#include <map>

// An action: a name from the vocabulary below and an optional payload. Travels up
// on ActionSgnl (screen to model) and down on DirectChangeDataSgnl as a
// std::shared_ptr<AbstractSgnlVO> (model to screen).
//
// Payload types: sections as std::shared_ptr<DocumentSectionVO>, media elements as
// std::shared_ptr<VideoVO> or std::shared_ptr<ElementVO>, cue points as
// std::shared_ptr<CuePointVO>, synthes as std::shared_ptr<SyntheVO>, waveform parts
// as WaveFormPartVO* (not owned), waveform lanes as IWaveFormRenderer* (not owned),
// indexes as int, durations as double; a payload of several values is a PayloadMap
// with exactly the keys named.
class ActionSgnlVO : public AbstractSgnlVO {
public:
    using PayloadMap = std::map<QString, std::any>;

    static inline const QString VIDEO_CLICKED = QStringLiteral("videoClicked");
    static inline const QString ACTIVE_WAVEFORM_CLICKED = QStringLiteral("activeWaveFormClicked");
    // {"activeRenderer", "inactiveRenderer"}
    static inline const QString INACTIVE_WAVEFORM_CLICKED = QStringLiteral("inactiveWaveFormClicked");
    static inline const QString CURRENT_SECTION_ENDED = QStringLiteral("currentSectionEneded");
    static inline const QString CUEPOINT_ATTAINED = QStringLiteral("cuePointAttained");
    static inline const QString SHOW_NEXT_SECTION = QStringLiteral("showNextSection");
    static inline const QString SHOW_VIDEO = QStringLiteral("showVideo");
    static inline const QString SHOW_GRAPH = QStringLiteral("showGraph");
    static inline const QString SHOW_CURTAIN = QStringLiteral("showCurtain");
    static inline const QString SHOW_INACTIVE_VIDEO = QStringLiteral("showInactiveVideo");
    static inline const QString SHOW_ACTIVE_VIDEO = QStringLiteral("showActiveVideo");
    static inline const QString SYNC_WAVEFORM_WITH_CUEPOINT = QStringLiteral("syncWaveFormWithCuePoint");
    static inline const QString SHOW_GENERAL_VIEW = QStringLiteral("showGeneralView");
    static inline const QString HIDE_GENERAL_VIEW = QStringLiteral("hideGeneralView");
    static inline const QString CLEAR_WAVEFORMS = QStringLiteral("clearWaveforms");
    static inline const QString SWITCH_ACTIVE_VIDEO_FORWARD = QStringLiteral("switchActiveWaveFormForward");
    static inline const QString SWITCH_ACTIVE_VIDEO_BACK = QStringLiteral("switchActiveWaveFormBack");
    static inline const QString SWITCH_BACK_TIMER_COMPLETE = QStringLiteral("switchBackTimerComplete");
    static inline const QString SHOW_VIDEO_SYNTHES = QStringLiteral("showVideoSynthes");
    static inline const QString HIDE_VIDEO_SYNTHES = QStringLiteral("hideVideoSynthes");
    // {"synthe", "section"}
    static inline const QString SYNTHE_CLICKED = QStringLiteral("syntheClicked");
    static inline const QString HIDE_PAN_VIEW = QStringLiteral("hidePanView");
    static inline const QString NAVIGATE_TO_SECTION = QStringLiteral("navigateToSection");
    // {"waveFormIndex", "part"}
    static inline const QString SEEK_TO_WAVEFORM_PART = QStringLiteral("seekToWaveformPart");
    static inline const QString GET_TOTAL_DURATION = QStringLiteral("getTotalDuration");
    static inline const QString SET_TOTAL_DURATION = QStringLiteral("setTotalDuration");
    static inline const QString START_PAN = QStringLiteral("startPan");

    explicit ActionSgnlVO(QString type, std::any data = {})
        : AbstractSgnlVO(std::move(type), std::move(data)) {}

    // The payload as T, or a default T when it holds something else (or nothing).
    template <class T> T dataAs() const {
        const T* value = std::any_cast<T>(&data);
        return value ? *value : T{};
    }
    // The value under `key` of a PayloadMap payload as T, or a default T.
    template <class T> T entryAs(const QString& key) const {
        const auto* map = std::any_cast<PayloadMap>(&data);
        if (!map)
            return T{};
        const auto found = map->find(key);
        if (found == map->end())
            return T{};
        const T* value = std::any_cast<T>(&found->second);
        return value ? *value : T{};
    }
};
