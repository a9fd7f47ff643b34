// Placeholder entry until the display root lands: opens the stage.
#include "engine/display/Stage.h"
#include "engine/time/RealFrameDriver.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    RealFrameDriver driver;
    Stage stage;
    stage.showWindow(1024, 768);
    driver.start();
    return app.exec();
}
