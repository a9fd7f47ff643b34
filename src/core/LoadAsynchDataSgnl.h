#pragma once

#include "core/AsynchInputVO.h"
#include "engine/signal.h"

#include <memory>

// Queues an asynchronous load request.
class LoadAsynchDataSgnl : public Signal<std::shared_ptr<AsynchInputVO>> {};
