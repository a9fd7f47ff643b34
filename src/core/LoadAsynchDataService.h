#pragma once

#include "core/ILoadAsynchDataService.h"

#include <cstdint>
#include <deque>

class Injector;
class SectionChangedSgnl;

// The asynchronous load queue. Requests of type "Sample" go to a handler that does
// nothing yet; other types are dropped. The queue exists from construction, so a
// request queued before the first section request is kept. Holds no parser.
// Main thread only.
class LoadAsynchDataService : public ILoadAsynchDataService {
public:
    explicit LoadAsynchDataService(Injector& injector);
    ~LoadAsynchDataService() override;
    LoadAsynchDataService(const LoadAsynchDataService&) = delete;
    LoadAsynchDataService& operator=(const LoadAsynchDataService&) = delete;

    void setDB() override;
    void addToQueue(const std::shared_ptr<AsynchInputVO>& request) override;
    void directLoad() override;
    void resetQueue() override;

    std::size_t queueLength() const { return m_queue.size(); }
    // The requests waiting, first to be served first.
    const std::deque<std::shared_ptr<AsynchInputVO>>& queue() const { return m_queue; }

private:
    void serveNext();
    void loadSample(int id);

    std::shared_ptr<SectionChangedSgnl> m_sectionChangedSgnl;
    std::deque<std::shared_ptr<AsynchInputVO>> m_queue;
    std::uint64_t m_sectionChangedListener = 0;
};
