// An animation clip declared in code: keyframe tracks of scale, rotation, position, alpha and
// colour on the animated object or one of its descendants.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Easing.h"

namespace engine {

enum class AnimProperty : uint8_t {
    SCALE,     ///< RectTransform local scale (x, y, z)
    ROTATION,  ///< RectTransform local rotation, degrees (x, y, z)
    POSITION,  ///< RectTransform anchored position (x, y), y up
    ALPHA,     ///< AlphaGroup alpha
    COLOR,     ///< Image colour (else Text colour) (r, g, b, a)
};

struct Keyframe {
    float time = 0;
    std::array<float, 4> value{};
    /// Easing from this key to the next one.
    Ease ease = Ease::LINEAR;
};

struct AnimationTrack {
    /// '/'-separated path of child names from the animated object; empty: the object itself.
    std::string path;
    AnimProperty property = AnimProperty::SCALE;
    /// Sorted by time.
    std::vector<Keyframe> keys;

    /// The value at `time` (held before the first and after the last key).
    std::array<float, 4> Sample(float time) const;
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    /// Plays again from the start when it reaches its end.
    bool loop = false;
    /// Seconds; 0 means the time of the last key.
    float length = 0;

    float Length() const;

    // Builders: keys as (time, value) pairs, easing between them.
    AnimationClip& Scale(std::string path, std::vector<std::pair<float, Vec3>> keys, Ease ease = Ease::LINEAR);
    AnimationClip& Rotation(std::string path, std::vector<std::pair<float, float>> zKeys, Ease ease = Ease::LINEAR);
    AnimationClip& Position(std::string path, std::vector<std::pair<float, Vec2>> keys, Ease ease = Ease::LINEAR);
    AnimationClip& Alpha(std::string path, std::vector<std::pair<float, float>> keys, Ease ease = Ease::LINEAR);
    AnimationClip& Tint(std::string path, std::vector<std::pair<float, Color>> keys, Ease ease = Ease::LINEAR);
    AnimationClip& Loop(bool on = true) {
        loop = on;
        return *this;
    }
};

}  // namespace engine
