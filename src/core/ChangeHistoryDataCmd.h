/*
 * Unpacks a change request into a single update call on the section engine model.
 */
#pragma once

#include "core/ChangeHistoryDataVO.h"
#include "core/SectionEngineModel.h"
#include "engine/context/Command.h"
#include "engine/context/Injector.h"

// Sets one named field of a history entry's view data.
class ChangeHistoryDataCmd : public Command {
public:
    ChangeHistoryDataCmd(Injector& injector, std::shared_ptr<ChangeHistoryDataVO> change)
        : m_model(injector.get<SectionEngineModel>()), m_change(std::move(change)) {}
    void execute() override {
        m_model->updateHistoryElementData(m_change->id, m_change->associatedClass, m_change->field,
                                          m_change->data);
    }

private:
    std::shared_ptr<SectionEngineModel> m_model;
    // Shared with the sender, not copied: a field altered before execute() runs is applied with
    // its new value. Must not be null.
    std::shared_ptr<ChangeHistoryDataVO> m_change;
};
