#pragma once

#include "app/QELMainApp.h"

// The display root of the player. start() runs the entry sequence: the embedded
// typefaces, then the device concerns, then the stage and the context.
class QEL : public QELMainApp {
    Q_OBJECT
public:
    using QELMainApp::QELMainApp;

    // Call once, after the root has been added to the stage.
    void start();
};
