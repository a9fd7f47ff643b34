#pragma once

#include "core/SectionChangingSgnl.h"
#include "core/SectionVO.h"

#include <QString>
#include <any>
#include <memory>
#include <typeindex>
#include <vector>

class Injector;

// The section engine's state: the current section, the changing flag and the history
// of installed historicable requests (oldest first, never losing its first entry).
// One shared instance; main thread only.
class SectionEngineModel {
public:
    explicit SectionEngineModel(Injector& injector);

    std::shared_ptr<SectionVO> currentSection() const { return m_currentSection; }
    bool isSectionChanging() const { return m_isSectionChanging; }
    void setSectionChanging(bool changing) { m_isSectionChanging = changing; }
    const std::vector<std::shared_ptr<SectionVO>>& historyVec() const { return m_historyVec; }

    // Records the request when historicable, makes it current and asks the container
    // to install it.
    void changeSection(const std::shared_ptr<SectionVO>& sectionVO);
    void backInHistory(bool isBackHome);
    void addToHistory(const std::shared_ptr<SectionVO>& sectionVO);
    void removeFromHistory();

    // Sets a named field of entry `id`'s view data, which must hold a QVariantMap
    // and be of type `associatedClass`; anything else is logged and ignored.
    void updateHistoryElementData(int id, std::type_index associatedClass, const QString& field,
                                  const std::any& data);
    // Sets "data", "language" or "initPos" of entry `id`'s ViewVO.
    void updateHistoryElementConfig(int id, const QString& field, const std::any& data);

private:
    std::shared_ptr<ViewVO> historyViewVO(int id) const;

    std::shared_ptr<SectionChangingSgnl> m_sectionChangingSgnl;
    std::shared_ptr<SectionVO> m_currentSection;
    bool m_isSectionChanging = false;
    std::vector<std::shared_ptr<SectionVO>> m_historyVec;
};
