#pragma once

// Easing curves: progress k in 0..1 to eased progress.
enum class Easing { Linear, QuadOut, QuadIn, CubicInOut };

double ease(Easing easing, double k);
