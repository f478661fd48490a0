// Easing curves for tweens and animation clips: map normalised time 0..1 to progress.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
    OUT_BOUNCE,
};

/// Progress at normalised time `t` (clamped to 0..1). Back curves overshoot past 0 or 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
