#pragma once

#include <any>
#include <vector>

// A parser the asynchronous data service may hold while it serves a request.
class IAsynchDataParser {
public:
    virtual ~IAsynchDataParser() = default;
    virtual void parse(const std::any& data, const std::vector<std::any>& rest) = 0;
};
