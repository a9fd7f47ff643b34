#pragma once

#include "core/ChangeHistoryDataVO.h"
#include "engine/signal.h"

#include <memory>

// Edits one field of a history entry's view data.
class ChangeHistoryDataSgnl : public Signal<std::shared_ptr<ChangeHistoryDataVO>> {};
