#pragma once

#include "ui/IChromeScreen.h"

#include <QStringList>
#include <functional>
#include <vector>

// The documentary screen as the chrome sees it: settable answers, every request
// written down in order, and hooks for the answers a real screen gives back (the pan
// view's time for the progress bar, say).
class FakeChromeScreen : public IChromeScreen {
public:
    bool isPlaying() const override { return playing; }
    bool isPanViewOpen() const override { return panViewOpen; }
    void play() override {
        calls << "play";
        playing = true;
        if (onPlayState)
            onPlayState(true);
    }
    void pause() override {
        calls << "pause";
        playing = false;
        if (onPlayState)
            onPlayState(false);
    }
    void showHelp() override { calls << "showHelp"; }
    void showAbout() override { calls << "showAbout"; }
    void hideHelp() override {
        calls << "hideHelp";
        if (onHideHelp)
            onHideHelp();
    }
    void startPanning(double deltaX) override {
        calls << "startPanning " + QString::number(deltaX);
        panViewOpen = true;
    }
    void panToGlobalTime(double time) override {
        panTimes.push_back(time);
        if (onPanToGlobalTime)
            onPanToGlobalTime(time);
    }
    bool seekToSectionWithId(const QString& sectionId) override {
        calls << "seekToSectionWithId " + sectionId;
        return sectionIds.contains(sectionId);
    }
    void showProgressBarTutorial() override { ++progressBarTutorials; }

    bool playing = true;
    bool panViewOpen = false;
    // The sections the programme has.
    QStringList sectionIds;
    std::function<void(double)> onPanToGlobalTime;
    std::function<void()> onHideHelp;
    // What the screen tells its footer when it plays or pauses.
    std::function<void(bool playing)> onPlayState;

    QStringList calls;
    std::vector<double> panTimes;
    int progressBarTutorials = 0;
};
