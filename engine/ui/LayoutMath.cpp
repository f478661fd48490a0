// The arithmetic of layout groups.
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AlignmentOnAxis(ChildAlignment alignment, int axis) {
    int a = static_cast<int>(alignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

LayoutSizes StackTotals(const StackAxis& axis, std::span<const LayoutSizes> items) {
    float pad = axis.padStart + axis.padEnd;
    LayoutSizes t{pad, pad, 0};
    int counted = 0;
    for (const LayoutSizes& it : items) {
        if (axis.mainAxis) {
            t.min += it.min + axis.spacing;
            t.preferred += it.preferred + axis.spacing;
            t.flexible += it.flexible;
        } else {
            t.min = std::max(t.min, it.min + pad);
            t.preferred = std::max(t.preferred, it.preferred + pad);
            t.flexible = std::max(t.flexible, it.flexible);
        }
        ++counted;
    }
    if (axis.mainAxis && counted > 0) {
        // No spacing after the last child.
        t.min -= axis.spacing;
        t.preferred -= axis.spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

namespace {
float StartOffset(const StackAxis& axis, float requiredWithoutPadding) {
    float required = requiredWithoutPadding + axis.padStart + axis.padEnd;
    return axis.padStart + (axis.available - required) * axis.alignment;
}
}  // namespace

void StackPlace(const StackAxis& axis, std::span<const LayoutSizes> items, std::span<LayoutSlot> out) {
    size_t n = std::min(items.size(), out.size());
    if (!axis.mainAxis) {
        float inner = axis.available - axis.padStart - axis.padEnd;
        for (size_t i = 0; i < n; ++i) {
            const LayoutSizes& it = items[i];
            float upper = it.flexible > 0 ? axis.available : it.preferred;
            float size = std::clamp(inner, it.min, std::max(it.min, upper));
            out[i] = {StartOffset(axis, size), size};
        }
        return;
    }
    LayoutSizes totals = StackTotals(axis, items.first(n));
    float pos = axis.padStart;
    float flexMultiplier = 0;
    float surplus = axis.available - totals.preferred;
    if (surplus > 0) {
        if (totals.flexible == 0)
            pos = StartOffset(axis, totals.preferred - axis.padStart - axis.padEnd);
        else
            flexMultiplier = surplus / totals.flexible;
    }
    float minMaxLerp = 0;
    if (totals.min != totals.preferred)
        minMaxLerp = Clamp01((axis.available - totals.min) / (totals.preferred - totals.min));
    for (size_t i = 0; i < n; ++i) {
        const LayoutSizes& it = items[i];
        float size = Lerp(it.min, it.preferred, minMaxLerp) + it.flexible * flexMultiplier;
        out[i] = {pos, size};
        pos += size + axis.spacing;
    }
}

namespace {
struct GridCounts {
    int cellsX = 1, cellsY = 1;
};

GridCounts CountCells(const GridSpec& s, int count) {
    GridCounts g;
    if (s.constraint == GridConstraint::FIXED_COLUMN_COUNT) {
        g.cellsX = std::max(1, s.constraintCount);
        g.cellsY = (count + g.cellsX - 1) / g.cellsX;
    } else if (s.constraint == GridConstraint::FIXED_ROW_COUNT) {
        g.cellsY = std::max(1, s.constraintCount);
        g.cellsX = (count + g.cellsY - 1) / g.cellsY;
    } else {
        float stepX = s.cellSize.x + s.spacing.x, stepY = s.cellSize.y + s.spacing.y;
        g.cellsX = stepX <= 0 ? count
                              : std::max(1, static_cast<int>(std::floor(
                                                (s.size.x - s.padding.Horizontal() + s.spacing.x + 0.001f) / stepX)));
        g.cellsY = stepY <= 0 ? count
                              : std::max(1, static_cast<int>(std::floor(
                                                (s.size.y - s.padding.Vertical() + s.spacing.y + 0.001f) / stepY)));
    }
    return g;
}
}  // namespace

void GridPlace(const GridSpec& s, std::span<Rect> out) {
    int count = static_cast<int>(out.size());
    if (count == 0) return;
    GridCounts g = CountCells(s, count);
    int corner = static_cast<int>(s.startCorner);
    int cornerX = corner % 2, cornerY = corner / 2;
    int perMain, actualX, actualY;
    if (s.startAxis == GridAxis::HORIZONTAL) {
        perMain = std::max(1, g.cellsX);
        actualX = std::clamp(g.cellsX, 1, count);
        actualY = std::clamp(g.cellsY, 1, (count + perMain - 1) / perMain);
    } else {
        perMain = std::max(1, g.cellsY);
        actualY = std::clamp(g.cellsY, 1, count);
        actualX = std::clamp(g.cellsX, 1, (count + perMain - 1) / perMain);
    }
    float needX = actualX * s.cellSize.x + (actualX - 1) * s.spacing.x;
    float needY = actualY * s.cellSize.y + (actualY - 1) * s.spacing.y;
    float startX =
        s.padding.left + (s.size.x - needX - s.padding.Horizontal()) * AlignmentOnAxis(s.childAlignment, 0);
    float startY = s.padding.top + (s.size.y - needY - s.padding.Vertical()) * AlignmentOnAxis(s.childAlignment, 1);
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (s.startAxis == GridAxis::HORIZONTAL) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        out[i] = {startX + (s.cellSize.x + s.spacing.x) * px, startY + (s.cellSize.y + s.spacing.y) * py,
                  s.cellSize.x, s.cellSize.y};
    }
}

float GridPreferred(const GridSpec& s, int count, int axis) {
    if (axis == 0) {
        int columns;
        if (s.constraint == GridConstraint::FIXED_COLUMN_COUNT)
            columns = std::max(1, s.constraintCount);
        else if (s.constraint == GridConstraint::FIXED_ROW_COUNT)
            columns = (count + std::max(1, s.constraintCount) - 1) / std::max(1, s.constraintCount);
        else
            columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        columns = std::max(columns, count > 0 ? 1 : 0);
        return s.padding.Horizontal() + (s.cellSize.x + s.spacing.x) * columns - (columns > 0 ? s.spacing.x : 0);
    }
    int rows;
    if (s.constraint == GridConstraint::FIXED_COLUMN_COUNT)
        rows = (count + std::max(1, s.constraintCount) - 1) / std::max(1, s.constraintCount);
    else if (s.constraint == GridConstraint::FIXED_ROW_COUNT)
        rows = std::max(1, s.constraintCount);
    else {
        float stepX = s.cellSize.x + s.spacing.x;
        int cellsX = stepX <= 0
                         ? std::max(1, count)
                         : std::max(1, static_cast<int>(std::floor(
                                           (s.size.x - s.padding.Horizontal() + s.spacing.x + 0.001f) / stepX)));
        rows = (count + cellsX - 1) / cellsX;
    }
    return s.padding.Vertical() + (s.cellSize.y + s.spacing.y) * rows - (rows > 0 ? s.spacing.y : 0);
}

}  // namespace engine
