/*
 * Computes eased progress with polynomials that give 0 at 0 and 1 at 1.
 */
#include "engine/time/Easing.h"

double ease(Easing easing, double k) {
    switch (easing) {
    case Easing::Linear:
        return k;
    case Easing::QuadOut:
        return k * (2 - k);
    case Easing::QuadIn:
        return k * k;
    case Easing::CubicInOut: {
        const double k2 = 2 * k;
        if (k2 < 1)
            return 0.5 * k2 * k2 * k2;
        // For k = 0.75, t is -0.5 and the result 0.9375.
        const double t = k2 - 2;
        return 0.5 * (t * t * t + 2);
    }
    }
    return k;
}
