#pragma once

#include "common/ActionSgnlVO.h"
#include "engine/signal.h"

#include <memory>

// The application-wide action signal: the screen's actions on their way to the
// model (ActionCmd runs for each dispatch). One instance, held by the context.
class ActionSgnl : public Signal<std::shared_ptr<ActionSgnlVO>> {};
