/*
 * Serves queued requests oldest first, one per finished section change or direct load. Listening
 * starts with setDB() and ends in the destructor, since the listener captures `this`.
 */
#include "core/LoadAsynchDataService.h"

#include "core/AsynchTypeList.h"
#include "core/SectionChangedSgnl.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"

LoadAsynchDataService::LoadAsynchDataService(Injector& injector)
    : m_sectionChangedSgnl(injector.getOrCreate<SectionChangedSgnl>()) {}

LoadAsynchDataService::~LoadAsynchDataService() {
    m_sectionChangedSgnl->remove(m_sectionChangedListener);
}

void LoadAsynchDataService::setDB() {
    m_queue.clear();
    // Zero means not listening yet. Without this test a second setDB() would add another listener,
    // and each section change would serve two requests.
    if (!m_sectionChangedListener)
        m_sectionChangedListener = m_sectionChangedSgnl->add([this] { serveNext(); });
}

void LoadAsynchDataService::addToQueue(const std::shared_ptr<AsynchInputVO>& request) {
    m_queue.push_back(request);
}

void LoadAsynchDataService::directLoad() {
    serveNext();
}

void LoadAsynchDataService::resetQueue() {
    m_queue.clear();
}

void LoadAsynchDataService::serveNext() {
    if (m_queue.empty())
        return;
    // A copy, not a reference, because pop_front() destroys the queue's own pointer.
    const auto request = m_queue.front();
    m_queue.pop_front();
    if (request->type == AsynchTypeList::SAMPLE) {
        // The pointer form gives null instead of throwing when the data is not an int; the id is
        // then 0.
        const int* id = std::any_cast<int>(&request->data);
        loadSample(id ? *id : 0);
    }
}

void LoadAsynchDataService::loadSample(int) {}
