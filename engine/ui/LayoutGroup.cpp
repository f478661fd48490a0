// Row, column and grid layout groups.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
/// Scratch for the counted sizes of a group's children (no allocation once warmed up).
std::vector<LayoutSizes>& Scratch() {
    // Totals and Place each clear and refill this, so its contents mean nothing after the call
    // that filled them.
    static std::vector<LayoutSizes> s;
    return s;
}
}  // namespace

StackAxis StackLayoutGroup::AxisOf(int axis, float size) const {
    StackAxis a;
    a.available = size;
    a.padStart = axis == 0 ? padding.left : padding.top;
    a.padEnd = axis == 0 ? padding.right : padding.bottom;
    a.spacing = spacing;
    a.alignment = AlignmentOnAxis(childAlignment, axis);
    // Axis 0 is x and 1 is y: a column has its main axis at 1, a row at 0.
    a.mainAxis = (axis == 1) == vertical_;
    return a;
}

LayoutSizes StackLayoutGroup::Counted(int axis, const Child& c) const {
    LayoutSizes s;
    if (!ControlsSize(axis))
        s = {c.current, c.current, 0};
    else
        s = c.sizes;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Lifts a smaller share to 1 and leaves a larger one alone, also for children that keep their
    // own size.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

LayoutSizes StackLayoutGroup::Totals(int axis, std::span<const Child> children, Vec2 ownSize) const {
    std::vector<LayoutSizes>& items = Scratch();
    items.clear();
    for (const Child& c : children) items.push_back(Counted(axis, c));
    return StackTotals(AxisOf(axis, axis == 0 ? ownSize.x : ownSize.y), items);
}

void StackLayoutGroup::Place(int axis, Vec2 ownSize, std::span<const Child> children,
                             std::span<LayoutSlot> out) const {
    std::vector<LayoutSizes>& items = Scratch();
    items.clear();
    for (const Child& c : children) items.push_back(Counted(axis, c));
    StackAxis a = AxisOf(axis, axis == 0 ? ownSize.x : ownSize.y);
    StackPlace(a, items, out);
    // The slots are cells so far; a child that keeps its own size is now aligned inside its cell.
    if (!ControlsSize(axis))
        for (size_t i = 0; i < children.size() && i < out.size(); ++i)
            out[i] = FitInCell(out[i], children[i].current, a.alignment);
}

GridSpec GridLayoutGroup::Spec(Vec2 ownSize) const {
    GridSpec s;
    s.size = ownSize;
    s.padding = padding;
    s.cellSize = cellSize;
    s.spacing = spacing;
    s.constraint = constraint;
    s.constraintCount = constraintCount;
    s.startCorner = startCorner;
    s.startAxis = startAxis;
    s.childAlignment = childAlignment;
    return s;
}

LayoutSizes GridLayoutGroup::Totals(int axis, std::span<const Child> children, Vec2 ownSize) const {
    float p = GridPreferred(Spec(ownSize), static_cast<int>(children.size()), axis);
    // Only the number of children counts here, not their sizes, and a flexible share of 0 asks for
    // no spare room.
    return {p, p, 0};
}

void GridLayoutGroup::Place(int axis, Vec2 ownSize, std::span<const Child> children,
                            std::span<LayoutSlot> out) const {
    static std::vector<Rect> cells;
    cells.resize(children.size());
    // Whole cells are worked out on each call, and one axis is handed out: a cell at (110, 0)
    // sized 100 by 50 gives {110, 100} for x and {0, 50} for y.
    GridPlace(Spec(ownSize), cells);
    for (size_t i = 0; i < cells.size() && i < out.size(); ++i)
        out[i] = axis == 0 ? LayoutSlot{cells[i].x, cells[i].w} : LayoutSlot{cells[i].y, cells[i].h};
}

}  // namespace engine
