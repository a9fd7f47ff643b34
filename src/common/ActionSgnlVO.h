#pragma once

#include "common/AbstractSgnlVO.h"
#include "common/ActionName.h"

#include <QString>
#include <any>
#include <map>
#include <memory>
#include <type_traits>

class CuePointVO;
class DocumentSectionVO;
class ElementVO;

// An action: a name from the vocabulary below and an optional payload. Travels up
// on ActionSgnl (screen to model) and down on DirectChangeDataSgnl as a
// std::shared_ptr<AbstractSgnlVO> (model to screen).
//
// Each name is declared with its payload type; building a record of a known name
// with a payload of another type, or reading a payload as another type, writes a
// warning naming the action and both types (the read then gives a default value).
// A payload of several values is a PayloadMap with exactly the keys named, the
// values typed as noted: synthes as std::shared_ptr<SyntheVO>, sections as
// std::shared_ptr<DocumentSectionVO>, waveform parts as WaveFormPartVO* (not
// owned), waveform lanes as IWaveFormRenderer* (not owned), indexes as int.
// Names outside the vocabulary are carried unchecked.
class ActionSgnlVO : public AbstractSgnlVO {
public:
    using PayloadMap = std::map<QString, std::any>;

    static inline const ActionName<void> VIDEO_CLICKED{"videoClicked"};
    static inline const ActionName<void> ACTIVE_WAVEFORM_CLICKED{"activeWaveFormClicked"};
    // {"activeRenderer", "inactiveRenderer"}
    static inline const ActionName<PayloadMap> INACTIVE_WAVEFORM_CLICKED{"inactiveWaveFormClicked"};
    // The media element that was playing (a video or an audio element), or none.
    static inline const ActionName<std::shared_ptr<ElementVO>> CURRENT_SECTION_ENDED{"currentSectionEneded"};
    static inline const ActionName<std::shared_ptr<CuePointVO>> CUEPOINT_ATTAINED{"cuePointAttained"};
    static inline const ActionName<std::shared_ptr<DocumentSectionVO>> SHOW_NEXT_SECTION{"showNextSection"};
    static inline const ActionName<void> SHOW_VIDEO{"showVideo"};
    static inline const ActionName<void> SHOW_GRAPH{"showGraph"};
    static inline const ActionName<void> SHOW_CURTAIN{"showCurtain"};
    static inline const ActionName<void> SHOW_INACTIVE_VIDEO{"showInactiveVideo"};
    static inline const ActionName<void> SHOW_ACTIVE_VIDEO{"showActiveVideo"};
    static inline const ActionName<std::shared_ptr<CuePointVO>> SYNC_WAVEFORM_WITH_CUEPOINT{
        "syncWaveFormWithCuePoint"};
    static inline const ActionName<void> SHOW_GENERAL_VIEW{"showGeneralView"};
    static inline const ActionName<void> HIDE_GENERAL_VIEW{"hideGeneralView"};
    static inline const ActionName<void> CLEAR_WAVEFORMS{"clearWaveforms"};
    // The index of the waveform part to play in the other stream.
    static inline const ActionName<int> SWITCH_ACTIVE_VIDEO_FORWARD{"switchActiveWaveFormForward"};
    static inline const ActionName<void> SWITCH_ACTIVE_VIDEO_BACK{"switchActiveWaveFormBack"};
    static inline const ActionName<void> SWITCH_BACK_TIMER_COMPLETE{"switchBackTimerComplete"};
    static inline const ActionName<void> SHOW_VIDEO_SYNTHES{"showVideoSynthes"};
    static inline const ActionName<void> HIDE_VIDEO_SYNTHES{"hideVideoSynthes"};
    // {"synthe", "section"}
    static inline const ActionName<PayloadMap> SYNTHE_CLICKED{"syntheClicked"};
    static inline const ActionName<void> HIDE_PAN_VIEW{"hidePanView"};
    static inline const ActionName<std::shared_ptr<DocumentSectionVO>> NAVIGATE_TO_SECTION{
        "navigateToSection"};
    // {"waveFormIndex", "part"}
    static inline const ActionName<PayloadMap> SEEK_TO_WAVEFORM_PART{"seekToWaveformPart"};
    static inline const ActionName<void> GET_TOTAL_DURATION{"getTotalDuration"};
    // Seconds.
    static inline const ActionName<double> SET_TOTAL_DURATION{"setTotalDuration"};
    static inline const ActionName<void> START_PAN{"startPan"};

    // Any name with any payload (none by default); a known name is checked.
    explicit ActionSgnlVO(QString type, std::any data = {})
        : AbstractSgnlVO(std::move(type), std::move(data)) {
        if (this->data.has_value())
            ActionVocabulary::checkDispatch(this->type, this->data.type());
    }
    // A known name with no payload.
    template <class P> explicit ActionSgnlVO(const ActionName<P>& name) : AbstractSgnlVO(name.name()) {}
    // A known name with its payload, converted to the declared type (a video for a
    // media element, say), so that the check cannot fail.
    template <class P>
    requires(!std::is_void_v<P>) ActionSgnlVO(const ActionName<P>& name, std::type_identity_t<P> payload)
        : AbstractSgnlVO(name.name(), std::move(payload)) {}

    // The payload as T, or a default T when it holds nothing (or, with a warning,
    // something else).
    template <class T> T dataAs() const {
        const T* value = std::any_cast<T>(&data);
        ActionVocabulary::checkRead(type, typeid(T), data.has_value() ? &data.type() : nullptr);
        return value ? *value : T{};
    }
    // The value under `key` of a PayloadMap payload as T, or a default T when there is
    // no payload (or, with a warning, when the entry is missing or holds another type).
    template <class T> T entryAs(const QString& key) const {
        if (!data.has_value())
            return T{};
        ActionVocabulary::checkRead(type, typeid(PayloadMap), &data.type());
        const auto* held = std::any_cast<PayloadMap>(&data);
        if (!held)
            return T{};
        const auto found = held->find(key);
        const std::any* entry = found == held->end() ? nullptr : &found->second;
        ActionVocabulary::checkEntryRead(type, key, typeid(T), entry ? &entry->type() : nullptr);
        const T* value = entry ? std::any_cast<T>(entry) : nullptr;
        return value ? *value : T{};
    }
};
