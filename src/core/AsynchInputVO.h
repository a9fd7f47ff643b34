#pragma once

#include <QString>
#include <any>

// One typed request for the asynchronous data service's queue.
struct AsynchInputVO {
    AsynchInputVO(QString type, std::any data, bool fullyDirect = false, bool makeItPrio = false)
        : type(std::move(type)), data(std::move(data)), fullyDirect(fullyDirect), makeItPrio(makeItPrio) {}

    QString type;
    std::any data;
    // Serve the queue at once after queuing this request.
    bool fullyDirect;
    // Carried, not used.
    bool makeItPrio;
};
