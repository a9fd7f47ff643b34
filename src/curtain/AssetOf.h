#pragma once

#include "content/CurtainElementVO.h"
#include "curtain/AbstractAsset.h"

#include <memory>

// A curtain view of one kind of record. It keeps the record handed to it when it is
// of that kind and builds its content for it at once; show, hide and layouts wait
// for a record, and dispose drops the record with the content.
template <class Record> class AssetOf : public AbstractAsset {
public:
    using AbstractAsset::AbstractAsset;

    std::shared_ptr<CurtainElementVO> data() const override { return m_record; }

    void setData(const std::shared_ptr<CurtainElementVO>& element) override {
        auto record = std::dynamic_pointer_cast<Record>(element);
        if (!record)
            return;
        dispose();
        m_record = std::move(record);
        build(*m_record);
        layout();
    }

    void show(double duration = 1, double delay = 0, Easing easing = Easing::QuadOut) override {
        if (m_record)
            appear(duration, delay, easing);
    }

    void hide(double duration = 1, double delay = 0, Easing easing = Easing::QuadOut) override {
        if (m_record)
            disappear(duration, delay, easing);
    }

    void onResize(int width, int height) override {
        AbstractAsset::onResize(width, height);
        if (m_record)
            layout();
    }

    void dispose() override {
        AbstractAsset::dispose();
        m_record.reset();
    }

protected:
    // The record; null before one was handed and after dispose.
    const Record* record() const { return m_record.get(); }

    // Makes the content for the record just handed (the earlier content is gone).
    virtual void build(const Record& record) = 0;
    // Places the content for a stage of stageW() x stageH().
    virtual void layout() = 0;
    virtual void appear(double duration, double delay, Easing easing) = 0;
    virtual void disappear(double duration, double delay, Easing easing) = 0;

private:
    std::shared_ptr<Record> m_record;
};
