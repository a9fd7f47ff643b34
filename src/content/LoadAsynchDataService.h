#pragma once

#include "content/ILoadAsynchDataService.h"

#include <deque>
#include <optional>

class Injector;
class SectionChangedSgnl;

// The asynchronous load queue. Requests of type "Sample" go to a handler that does
// nothing yet; other types are dropped. Main thread only.
class LoadAsynchDataService : public ILoadAsynchDataService {
public:
    explicit LoadAsynchDataService(Injector& injector);
    void setDB() override;
    void addToQueue(const std::shared_ptr<AsynchInputVO>& request) override;
    void directLoad() override;
    void resetQueue() override;

    std::size_t queueLength() const { return m_queue ? m_queue->size() : 0; }

private:
    void serveNext();
    void loadSample(int id);

    std::shared_ptr<SectionChangedSgnl> m_sectionChangedSgnl;
    std::optional<std::deque<std::shared_ptr<AsynchInputVO>>> m_queue;
    bool m_subscribed = false;
};
