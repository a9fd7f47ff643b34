#pragma once

#include "core/SectionVO.h"
#include "engine/signal.h"

// The model tells the container to install an accepted section.
class SectionChangingSgnl : public Signal<std::shared_ptr<SectionVO>> {};
