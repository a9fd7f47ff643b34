#pragma once

#include "core/SectionVO.h"
#include "engine/signal.h"

// Asks the section engine for a section.
class ChangeSectionSgnl : public Signal<std::shared_ptr<SectionVO>> {};
