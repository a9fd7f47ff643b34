/*
 * Queues first, then serves one entry: the oldest one waiting, which need not be the request just
 * added.
 */
#include "core/LoadAsynchDataCmd.h"

#include "core/ILoadAsynchDataService.h"
#include "engine/context/Injector.h"

LoadAsynchDataCmd::LoadAsynchDataCmd(Injector& injector, std::shared_ptr<AsynchInputVO> request)
    : m_request(std::move(request)), m_service(injector.get<ILoadAsynchDataService>()) {}

void LoadAsynchDataCmd::execute() {
    m_service->addToQueue(m_request);
    if (m_request->fullyDirect)
        m_service->directLoad();
}
