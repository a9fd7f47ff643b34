#pragma once

// Puts the class-wide settings a test may change back to their start values when it
// goes: the options, the device and its ratios, the connected flag, the install folder,
// the localisation, the loading counter, the debug path lookup, the measured throughput
// and the answers of the HLS variant checks. A fixture holds one as its first member, so
// that it acts after the fixture's views are gone.
class ClassWideSettingsGuard {
public:
    ClassWideSettingsGuard() = default;
    ~ClassWideSettingsGuard() { reset(); }
    ClassWideSettingsGuard(const ClassWideSettingsGuard&) = delete;
    ClassWideSettingsGuard& operator=(const ClassWideSettingsGuard&) = delete;

    static void reset();
};
