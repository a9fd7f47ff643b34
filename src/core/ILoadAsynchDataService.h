#pragma once

#include "core/AsynchInputVO.h"

#include <memory>

// A first-in first-out queue of typed load requests, served one at a time.
class ILoadAsynchDataService {
public:
    virtual ~ILoadAsynchDataService() = default;
    // Creates an empty queue and serves it after every finished section change.
    virtual void setDB() = 0;
    virtual void addToQueue(const std::shared_ptr<AsynchInputVO>& request) = 0;
    // Serves the first request of the queue, if any.
    virtual void directLoad() = 0;
    // Empties the queue (creating it the first time) and drops any parser held.
    virtual void resetQueue() = 0;
};
