// Easing curves (the usual Penner set; the back curves use the customary overshoot 1.70158).
#include "engine/time/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Turns linear progress from 0 to 1 into eased progress: Evaluate pins both ends, then applies the
// formula of the chosen curve, leaving the bounce to OutBounce.
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    // d squared equals n, which makes the pieces meet at 1: at t = 1/d the first gives 1 and the
    // second 0.25 + 0.75.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::LINEAR:
            return t;
        case Ease::IN_QUAD:
            return t * t;
        case Ease::OUT_QUAD:
            return t * (2 - t);
        case Ease::IN_OUT_QUAD:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::IN_CUBIC:
            return t * t * t;
        case Ease::OUT_CUBIC: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::IN_OUT_CUBIC: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::IN_SINE:
            return 1 - std::cos(t * pi / 2);
        case Ease::OUT_SINE:
            return std::sin(t * pi / 2);
        case Ease::IN_OUT_SINE:
            return -0.5f * (std::cos(pi * t) - 1);
        case Ease::IN_BACK:
            // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so
            // callers must accept results outside 0 to 1.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OUT_BACK: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::IN_OUT_BACK: {
            constexpr float s = kBack * 1.525f;
            // Each half runs on a doubled scale; at t = 0.5 the second half has u = -1 and gives
            // 0.5 * (-1 + 2) = 0.5.
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::OUT_BOUNCE:
            return OutBounce(t);
    }
    // Reached only by a value with no case above, which is treated as linear.
    return t;
}

}  // namespace engine
