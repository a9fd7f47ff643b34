/*
 * Tracks the current driver in a global pointer, each driver remembering the one it replaced, and
 * runs the steps of a frame.
 */
#include "engine/time/FrameDriver.h"

#include "engine/time/ManualFrameDriver.h"

#include <memory>

namespace {
FrameDriver* g_current = nullptr;
std::unique_ptr<FrameDriver> g_fallback;
} // namespace

FrameDriver::FrameDriver() : m_previous(g_current) {
    g_current = this;
}

FrameDriver::~FrameDriver() {
    if (g_current == this)
        g_current = m_previous;
}

FrameDriver& FrameDriver::current() {
    // The FrameDriver constructor sets g_current itself, so creating the fallback is enough.
    if (!g_current)
        g_fallback = std::make_unique<ManualFrameDriver>();
    return *g_current;
}

void FrameDriver::runFrame(double time) {
    m_clock.advanceTo(time);
    frameSgnl.dispatch();
    m_tweener.update();
    m_scheduler.update();
}
