#pragma once

#include "core/AsynchInputVO.h"
#include "engine/context/Command.h"

#include <memory>

class Injector;
class ILoadAsynchDataService;

// Queues the request and, when it asks to be served at once, serves the queue.
class LoadAsynchDataCmd : public Command {
public:
    LoadAsynchDataCmd(Injector& injector, std::shared_ptr<AsynchInputVO> request);
    void execute() override;

private:
    std::shared_ptr<AsynchInputVO> m_request;
    std::shared_ptr<ILoadAsynchDataService> m_service;
};
