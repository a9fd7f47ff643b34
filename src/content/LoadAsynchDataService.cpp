/*
 * Keeps load requests in arrival order and serves one for each section change or directLoad call.
 * Nothing is served while the queue is absent or empty.
 */
#include "content/LoadAsynchDataService.h"

#include "content/AsynchTypeList.h"
#include "core/SectionChangedSgnl.h"
#include "engine/Log.h"
#include "engine/context/Injector.h"

LoadAsynchDataService::LoadAsynchDataService(Injector& injector)
    : m_sectionChangedSgnl(injector.getOrCreate<SectionChangedSgnl>()) {}

// Each call starts with an empty queue, dropping what was waiting, but subscribes only once; a
// second subscription would serve two requests per section change.
void LoadAsynchDataService::setDB() {
    m_queue.emplace();
    if (!m_subscribed) {
        m_subscribed = true;
        m_sectionChangedSgnl->add([this] { serveNext(); });
    }
}

void LoadAsynchDataService::addToQueue(const std::shared_ptr<AsynchInputVO>& request) {
    // Queuing before the first section request has created the queue would lose the
    // request silently; create it instead.
    if (!m_queue)
        m_queue.emplace();
    m_queue->push_back(request);
}

void LoadAsynchDataService::directLoad() {
    serveNext();
}

void LoadAsynchDataService::resetQueue() {
    m_queue.emplace();
}

void LoadAsynchDataService::serveNext() {
    if (!m_queue || m_queue->empty())
        return;
    // Copied before pop_front, which destroys the queue's own pointer.
    const auto request = m_queue->front();
    m_queue->pop_front();
    if (request->type == AsynchTypeList::SAMPLE) {
        // The pointer form of any_cast gives null instead of throwing when the data is not an int;
        // the id is then 0.
        const int* id = std::any_cast<int>(&request->data);
        loadSample(id ? *id : 0);
    }
}

void LoadAsynchDataService::loadSample(int) {}
