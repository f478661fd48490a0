// The arithmetic of UI rectangles.
#include "engine/ui/RectMath.h"

#include <cmath>
#include <numbers>

namespace engine {

float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float m = Clamp01(matchWidthOrHeight);
    float logW = std::log2(screenSize.x / referenceResolution.x);
    float logH = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, m));
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine::IsInvertible() const { return std::fabs(a * d - b * c) > 1e-12f; }

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) <= 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine::RotationDegrees() const {
    // y is down, so a counter-clockwise turn moves the x axis towards negative y.
    if (b == 0 && a >= 0) return 0;  // most of the tree: scaled or moved, not turned
    return std::atan2(-b, a) * 180.f / std::numbers::pi_v<float>;
}

Vec2 Affine::AxisScale() const {
    if (b == 0 && c == 0) return {std::fabs(a), std::fabs(d)};
    return {std::hypot(a, b), std::hypot(c, d)};
}

Affine Affine::Rotation(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    // Counter-clockwise on screen in a y-down frame: (1,0) -> (cos, -sin), (0,1) -> (sin, cos).
    return {cs, -sn, sn, cs, 0, 0};
}

Affine Affine::AboutPivot(Vec2 pivot, Vec2 scale, float degrees) {
    return Translation(pivot) * Rotation(degrees) * Scaling(scale) * Translation({-pivot.x, -pivot.y});
}

}  // namespace engine
