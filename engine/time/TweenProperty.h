// A tween of one property read and written through functions; the building block of the
// typed tween builders (scale, rotation, colour, ...).
#pragma once

#include <functional>
#include <memory>

#include "engine/time/Tween.h"

namespace engine::detail {

inline float LerpValue(float a, float b, float t) { return Lerp(a, b, t); }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color LerpValue(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

template <class V>
class PropertyTween : public TweenState {
public:
    std::function<V()> get;
    std::function<void(const V&)> set;
    /// Optional: adjusts the end value once the start is known (rotation's shorter way).
    std::function<void(const V& from, V& to)> adjust;
    V from{}, to{};

protected:
    void Begin() override {
        if (!TargetAlive()) return;
        from = get();
        if (adjust) adjust(from, to);
    }
    void Apply(float p) override {
        if (TargetAlive()) set(LerpValue(from, to, p));
    }
};

/// Makes a property tween on `target`, registered with the current runner.
template <class V>
Tween MakePropertyTween(Tracked* target, V to, float duration, std::function<V()> get,
                        std::function<void(const V&)> set);

}  // namespace engine::detail
