// The arithmetic of layout groups, free of scene objects: stacks along an axis and grids.
//
// Positions here are measured from the group's start edge inwards — from the left edge for the
// horizontal axis and from the top edge for the vertical one — in canvas units.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace engine {

/// Inner margins of a layout group.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

/// Where children sit inside a group's rectangle.
enum class ChildAlignment : uint8_t {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT,
};
/// Alignment as a fraction along an axis (0 = start edge, 1 = end edge); axis 0 = x, 1 = y.
float AlignmentOnAxis(ChildAlignment alignment, int axis);

/// What a child asks for along one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

/// A child's cell along one axis: start position (from the start edge) and size.
struct LayoutSlot {
    float pos = 0, size = 0;
};

/// One axis of a stacking group (the main axis, along which children follow each other, or the
/// cross axis, across which each child sits alone).
struct StackAxis {
    float available = 0;  ///< the group's size on this axis
    float padStart = 0, padEnd = 0;
    float spacing = 0;    ///< main axis only
    float alignment = 0;  ///< 0..1, see AlignmentOnAxis
    bool mainAxis = true;
};

/// Totals of a group along an axis: what the group itself asks for, padding included.
LayoutSizes StackTotals(const StackAxis& axis, std::span<const LayoutSizes> items);

/// Cells of the children along one axis (Unity-style: sizes move from min towards preferred as
/// room allows, then flexible children share what is left; with no flexible child the whole run
/// is placed by the alignment).
void StackPlace(const StackAxis& axis, std::span<const LayoutSizes> items, std::span<LayoutSlot> out);

/// A child that the group does not size keeps `currentSize` and sits in its cell by alignment.
inline LayoutSlot FitInCell(LayoutSlot cell, float currentSize, float alignment) {
    return {cell.pos + (cell.size - currentSize) * alignment, currentSize};
}

enum class GridConstraint : uint8_t { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };
enum class GridCorner : uint8_t { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };
enum class GridAxis : uint8_t { HORIZONTAL, VERTICAL };

struct GridSpec {
    Vec2 size;  ///< the group's rectangle size
    Padding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::FLEXIBLE;
    int constraintCount = 2;
    GridCorner startCorner = GridCorner::UPPER_LEFT;
    GridAxis startAxis = GridAxis::HORIZONTAL;
    ChildAlignment childAlignment = ChildAlignment::UPPER_LEFT;
};

/// Cell rectangles of `out.size()` children, relative to the group's top-left corner.
void GridPlace(const GridSpec& spec, std::span<Rect> out);
/// Preferred size of a grid of `count` children (its width for axis 0, height for axis 1).
float GridPreferred(const GridSpec& spec, int count, int axis);

}  // namespace engine
