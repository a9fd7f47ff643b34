#pragma once

#include "app/QELMain.h"

// Desktop and device concerns of the display root: local media beside the
// application, the network monitor, developer overrides of data files from the
// documents folder, and keeping the device awake.
class QELMainApp : public QELMain {
    Q_OBJECT
public:
    using QELMain::QELMain;

protected:
    void startApp();
};
