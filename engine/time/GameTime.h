// The frame's time: sampled once at the start of each frame, read by everything in it.
#pragma once

#include <cstdint>

namespace engine {

/// Float frame steps add up with rounding errors: a wait or a delayed call is due when the time
/// is within this many seconds of its due time (five frames of 0.02 s reach 0.1 s).
constexpr double kTimeEpsilon = 1e-5;

/// Game time moves by the capped real time of a frame times `timeScale`; at a time scale of 0
/// game time, fixed steps, delayed calls and waits for seconds all stand still.
struct GameTime {
    /// Game seconds of this frame (real step, capped at maximumDeltaTime, times timeScale).
    float deltaTime = 0;
    /// Real seconds of this frame, capped at maximumDeltaTime.
    float unscaledDeltaTime = 0;
    /// Game seconds since the engine started.
    double time = 0;
    /// Real seconds since the engine started, uncapped.
    double realtimeSinceStartup = 0;
    /// Settable; negative values are taken as 0.
    float timeScale = 1;
    /// Frames started so far; the first frame is 1.
    int64_t frameCount = 0;
    /// Game seconds per fixed step (50 per second).
    float fixedDeltaTime = 0.02f;
    /// Game time of the last fixed step.
    double fixedTime = 0;
    /// Fixed steps run so far.
    int64_t fixedStepCount = 0;
    /// Longest real step a frame counts (a stall does not fast-forward the game).
    float maximumDeltaTime = 0.1f;
};

}  // namespace engine
