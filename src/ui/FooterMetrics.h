#pragma once

// The footer's class-wide sizes in pixels, scaled by the device ratio, which the
// screen and the layers placed around the footer read.
class FooterMetrics {
public:
    // The footer's band at the bottom of the stage: 120 on desktops, the progress
    // bar's height on phones and tablets.
    static double backgroundHeight();
    // The progress bar's box: 54.
    static double footerHeight();
    // The play, pause and buffering indicators (square): 16; the loading indicator too.
    static double pauseSize();
};
