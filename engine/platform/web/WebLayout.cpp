/*
 * Pure clamping arithmetic that turns canvas size and insets into a portrait screen and safe
 * rectangle.
 */
#include "engine/platform/web/WebLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 PortraitScreenOf(Vec2 canvas) {
    if (canvas.x <= 0 || canvas.y <= 0) return {1080, 1920};
    if (canvas.y >= canvas.x) return canvas;
    // A 1920x1080 canvas gives 1080 * 9 / 16 = 607.5, floored to 607.
    return {std::floor(canvas.y * 9.f / 16.f), canvas.y};
}

Rect SafeAreaFromInsets(Vec2 screen, float top, float right, float bottom, float left) {
    auto clamp = [](float v, float max) { return std::clamp(v, 0.f, max); };
    float l = clamp(left, screen.x), r = clamp(right, screen.x - l);
    float b = clamp(bottom, screen.y), t = clamp(top, screen.y - b);
    return {l, b, screen.x - l - r, screen.y - t - b};
}

}  // namespace engine
