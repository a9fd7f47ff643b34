#pragma once

#include "engine/display/Sprite.h"

#include <memory>

class MainContext;
class Stage;

// The base of the display root: lays the stage out one layout pixel per screen
// pixel from the top-left corner and creates the wiring context on the first stage
// size that is not empty (once). Lives for the whole run.
class QELMain : public Sprite {
    Q_OBJECT
public:
    explicit QELMain(Stage& stage);
    ~QELMain() override;

    MainContext* context() const { return m_context.get(); }

protected:
    // Subscribes to stage resizes and raises one at once: with a stage that already
    // has a size, the whole context start-up runs inside this call.
    void startMain();

private:
    void onStageResize(int width, int height);

    Stage& m_stage;
    std::unique_ptr<MainContext> m_context;
    std::uint64_t m_resizeListener = 0;
};
