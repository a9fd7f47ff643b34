#pragma once

#include "core/ViewVO.h"

#include <QString>
#include <any>
#include <functional>
#include <memory>

// What every full-screen section view offers the section engine, in call order.
class IView {
public:
    virtual ~IView() = default;
    // Once, right after creation; `transition` is run by the view when it registers.
    virtual void load(std::shared_ptr<ViewVO> viewVO = {}, std::function<void()> transition = {}) = 0;
    // By the view's mediator once the view is in the display tree.
    virtual void onRegister() = 0;
    virtual void onResize(double width, double height) = 0;
    virtual void setOrientation(const QString& orientation) = 0;
    virtual void update(const std::any& value = {}) = 0;
    // When the view becomes the current one.
    virtual void active() = 0;
    // When a change away from it starts.
    virtual void unactive() = 0;
    // When the transition away from it has finished.
    virtual void dispose() = 0;
};
