// The arithmetic of UI rectangles: anchors, pivots, canvas scale and 2D transforms.
//
// Two frames meet here. Canvas space (where `Rect` lives) has its origin at the top-left of the
// canvas and y growing downwards, in canvas units. A rectangle's own placement fields — anchors,
// pivot, anchored position, size delta — are measured the other way up, y growing upwards from
// the bottom-left of the parent, so that an anchored position of (0, 100) sits 100 units *above*
// its anchor and anchor (0, 0) is the parent's bottom-left corner.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The point of `parent` (canvas space) from which a child's anchored position is measured:
/// the anchor box's point at the child's pivot.
inline Vec2 AnchorReferencePoint(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
    // In the parent's y-up frame, measured from its bottom-left corner.
    float minX = parent.w * anchorMin.x, maxX = parent.w * anchorMax.x;
    float minY = parent.h * anchorMin.y, maxY = parent.h * anchorMax.y;
    float refX = minX + (maxX - minX) * pivot.x;
    float refY = minY + (maxY - minY) * pivot.y;
    return {parent.x + refX, parent.y + parent.h - refY};
}

/// Where a child's rectangle lies inside `parent` (canvas space), from its placement fields
/// (y up, see the file comment). Inline: the layout pass places every rectangle several times a
/// frame.
inline Rect ComputeChildRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                             Vec2 sizeDelta) {
    float w = parent.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parent.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    Vec2 ref = AnchorReferencePoint(parent, anchorMin, anchorMax, pivot);
    // Pivot point in canvas space; anchored position is y up.
    float px = ref.x + anchoredPosition.x;
    float py = ref.y - anchoredPosition.y;
    return {px - w * pivot.x, py - h * (1 - pivot.y), w, h};
}

/// The pivot point of a rectangle in canvas space (pivot is y up).
inline Vec2 PivotPoint(const Rect& r, Vec2 pivot) { return {r.x + r.w * pivot.x, r.y + r.h * (1 - pivot.y)}; }

/// Scale factor of a canvas that scales with the screen: a log-space blend between matching the
/// reference width (match 0) and the reference height (match 1).
float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

/// A 2D affine map p' = (a*x + c*y + tx, b*x + d*y + ty) in a y-down space.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (for directions and sizes).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `o`: (this * o)(p) = this(o(p)).
    Affine operator*(const Affine& o) const;
    /// The inverse map; the identity when this one is singular (a scale of 0).
    Affine Inverse() const;
    bool IsInvertible() const;
    /// Rotation of the x axis in degrees, counter-clockwise on screen.
    float RotationDegrees() const;
    /// Lengths of the mapped unit axes.
    Vec2 AxisScale() const;

    static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Rotation by `degrees`, counter-clockwise on screen (as a positive z rotation reads).
    static Affine Rotation(float degrees);
    /// Scale then rotate about `pivot`.
    static Affine AboutPivot(Vec2 pivot, Vec2 scale, float degrees);
};

}  // namespace engine
