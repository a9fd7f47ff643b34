#pragma once

#include <QString>

// Fire-and-forget HTTP GET: the request is sent, the answer is neither awaited nor
// read. Only http and https addresses are sent; anything else is logged and
// dropped. Main thread only.
class HttpGet {
public:
    static bool fire(const QString& url);
};
