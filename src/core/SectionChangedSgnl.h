#pragma once

#include "engine/signal.h"

// The container has finished a section change.
class SectionChangedSgnl : public Signal<> {};
