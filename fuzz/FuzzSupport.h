#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// What every fuzz target needs once: an application object for the loader (queued
// completions), the C numeric locale, and an empty install folder so the loads that
// reading starts fail at once. settle() lets those loads complete after each input.
class FuzzSupport {
public:
    static void initialize();
    static void settle();
    static QByteArray bytes(const std::uint8_t* data, std::size_t size) {
        return QByteArray(reinterpret_cast<const char*>(data), int(size));
    }
};
