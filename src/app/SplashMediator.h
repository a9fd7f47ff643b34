#pragma once

#include "common/ReadProblemVO.h"

#include "engine/context/Mediator.h"

#include <QString>
#include <any>
#include <memory>

class ChangeSectionSgnl;
class DirectChangeDataSgnl;
class DocModel;
class Injector;
class SectionEngineModel;
class SplashView;

// Starts the documentary from the poster once every data load has ended and the
// network is usable, in full screen or in the window; follows the network state
// with the connection notice. When the loads have ended without a usable content
// file, the poster says so in words instead of offering a start. A start that finds
// the network unusable waits for it, as does the one asked for on the command line
// (AppModel::commandLineStart): one start waits, the latest asked for, and it is
// pressed at the first frame where the splash's fade-in has ended, its controls are
// ready and a start would be taken.
//
// Created by the mediator map when the splash view enters the display and destroyed
// when it leaves; starts that arrive while data still load or the splash still comes
// in are ignored, never kept. Main thread only.
class SplashMediator : public Mediator {
public:
    SplashMediator(SplashView* view, Injector& injector);
    ~SplashMediator() override;

    void onRegister() override;

private:
    bool takesStarts() const;
    bool readyButForTheNetwork() const;
    void onStart(const QString& notice);
    void keepStart(const QString& notice);
    void pressPendingStart();
    void dropPendingStart();
    void onDirectData(const std::any& value);
    void watchLoads();
    static QString contentErrorMessage(const ReadProblemVO& why);
    void warmPlayers() const;

    SplashView* m_view;
    std::shared_ptr<ChangeSectionSgnl> m_changeSectionSgnl;
    std::shared_ptr<DirectChangeDataSgnl> m_directChangeDataSgnl;
    std::shared_ptr<DocModel> m_docModel;
    std::shared_ptr<SectionEngineModel> m_sectionEngine;
    std::uint64_t m_startListener = 0;
    std::uint64_t m_directDataListener = 0;
    std::uint64_t m_frameListener = 0;
    std::uint64_t m_pressListener = 0;
    // The start waiting to be pressed; empty for none.
    QString m_pendingStart;
};
