#pragma once

#include "engine/context/Mediator.h"

#include <QString>
#include <any>
#include <memory>

class ChangeSectionSgnl;
class DirectChangeDataSgnl;
class Injector;
class SplashView;

// Starts the documentary from the poster once every data load has ended and the
// network is usable, in full screen or in the window; follows the network state
// with the connection notice.
class SplashMediator : public Mediator {
public:
    SplashMediator(SplashView* view, Injector& injector);
    ~SplashMediator() override;

    void onRegister() override;

private:
    void onStart(const QString& notice);
    void onDirectData(const std::any& value);

    SplashView* m_view;
    std::shared_ptr<ChangeSectionSgnl> m_changeSectionSgnl;
    std::shared_ptr<DirectChangeDataSgnl> m_directChangeDataSgnl;
    std::uint64_t m_directDataListener = 0;
};
