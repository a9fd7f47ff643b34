/*
 * Keeps the navigation state and hands accepted requests to the container through the changing
 * signal. changeSection() records and dispatches; backInHistory() trims the history, then sends an
 * older entry along the same path. Entries are shared objects, so the update methods change the
 * very request that was recorded, not a copy.
 */
#include "core/SectionEngineModel.h"

#include "engine/Log.h"
#include "engine/context/Injector.h"

#include <QPointF>
#include <QVariantMap>

SectionEngineModel::SectionEngineModel(Injector& injector)
    : m_sectionChangingSgnl(injector.getOrCreate<SectionChangingSgnl>()) {}

void SectionEngineModel::changeSection(const std::shared_ptr<SectionVO>& sectionVO) {
    if (sectionVO->isHistoricable)
        addToHistory(sectionVO);
    // The flag and the current section are set before the dispatch: an unanimated change can end
    // inside that call, and raising the flag afterwards would mark a finished change as running.
    m_isSectionChanging = true;
    m_currentSection = sectionVO;
    m_sectionChangingSgnl->dispatch(sectionVO);
}

// With history A, B, C, one step back drops C and reinstalls B, leaving A, B; going home leaves A
// alone.
void SectionEngineModel::backInHistory(bool isBackHome) {
    if (m_historyVec.size() <= 1) {
        Log::debug("no section stored in the history");
        return;
    }
    std::shared_ptr<SectionVO> target;
    if (isBackHome) {
        target = m_historyVec.front();
        target->isHistoricable = false;
        m_historyVec.resize(1);
    } else {
        target = m_historyVec[m_historyVec.size() - 2];
        // Turned off so that changeSection() does not append an entry that is still in the list.
        target->isHistoricable = false;
        removeFromHistory();
    }
    target->transitionType = "MoveToTheRight";
    target->duration = 0.5;
    changeSection(target);
}

void SectionEngineModel::addToHistory(const std::shared_ptr<SectionVO>& sectionVO) {
    m_historyVec.push_back(sectionVO);
}

void SectionEngineModel::removeFromHistory() {
    if (m_historyVec.size() > 1)
        m_historyVec.pop_back();
}

std::shared_ptr<ViewVO> SectionEngineModel::historyViewVO(int id) const {
    if (id < 0 || id >= static_cast<int>(m_historyVec.size())) {
        Log::debug(QString("no history entry %1").arg(id));
        return nullptr;
    }
    // An entry recorded without view data gets an empty one, so that the caller's edit has
    // somewhere to stay.
    if (!m_historyVec[id]->viewVO)
        m_historyVec[id]->viewVO = std::make_shared<ViewVO>();
    return m_historyVec[id]->viewVO;
}

void SectionEngineModel::updateHistoryElementData(int id, std::type_index associatedClass,
                                                  const QString& field, const std::any& data) {
    if (m_historyVec.empty())
        return;
    auto viewVO = historyViewVO(id);
    if (!viewVO)
        return;
    auto* record = std::any_cast<QVariantMap>(&viewVO->data);
    if (!record || std::type_index(viewVO->data.type()) != associatedClass) {
        Log::debug(QString("history entry %1 holds no record of the expected type").arg(id));
        return;
    }
    // The cast is exact: an any holding a plain QString is refused, not converted.
    if (const auto* value = std::any_cast<QVariant>(&data))
        (*record)[field] = *value;
    else
        Log::debug(QString("history entry %1: field %2 needs a QVariant value").arg(id).arg(field));
}

void SectionEngineModel::updateHistoryElementConfig(int id, const QString& field, const std::any& data) {
    if (m_historyVec.empty())
        return;
    auto viewVO = historyViewVO(id);
    if (!viewVO)
        return;
    if (field == "data") {
        viewVO->data = data;
    } else if (const auto* language = std::any_cast<QVariantMap>(&data); language && field == "language") {
        viewVO->language = *language;
    } else if (const auto* initPos = std::any_cast<QPointF>(&data); initPos && field == "initPos") {
        viewVO->initPos = *initPos;
    } else {
        // A known field with a value of the wrong type ends here too, like an unknown field.
        Log::debug(QString("history entry %1: cannot set %2").arg(id).arg(field));
    }
}
