#pragma once

#include <QSizeF>
#include <optional>

class Stage;

// Device tests and the screen scale ratios for layouts given at 1024 x 768.
// Class-wide state, main thread only.
//
// Desktop builds are never mobile unless told so: setMobileOverride() (the
// --mobile switch) or the environment variable QEL_MOBILE=1 make the player behave
// as its phone and tablet builds do.
class DeviceUtils {
public:
    static constexpr double REFERENCE_WIDTH = 1024;
    static constexpr double REFERENCE_HEIGHT = 768;

    static inline double ratioH = 1;
    static inline double ratioV = 1;
    // The browser plug-in runtime; never this player.
    static inline const bool pepper = false;

    static bool isMobile();
    static void setMobileOverride(std::optional<bool> mobile) { m_mobileOverride = mobile; }
    // Loaded from a remote web location; never this player.
    static bool isRemoteLocation() { return false; }

    // On mobile, the ratios of the stage (the full screen there) to the reference size;
    // on desktop both stay 1. Logs both.
    static void setStageSize(const Stage& stage);
    // The size a desktop window's picture is scaled from (the reference screen), so that
    // the whole screen grows with the window; none on mobile, where the ratios scale the
    // layout, and when the options' scaleWithWindow keeps the sizes fixed.
    static std::optional<QSizeF> windowScaleReference();

private:
    static inline std::optional<bool> m_mobileOverride;
};
