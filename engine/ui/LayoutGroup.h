// Layout groups: place (and optionally size) an object's active children in a row, a column or
// a grid, each time the UI lays out. Children keep their own order; a child with a
// LayoutElement that ignores layout is left alone.
//
// A group moves each child it places to anchors at its own top-left corner (x anchors 0, y
// anchors 1) and sets the anchored position (and the size, when it controls it) from there.
#pragma once

#include <span>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class LayoutGroup : public UIComponent {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UPPER_LEFT;

    UIKind Kind() const override { return UIKind::LAYOUT_GROUP; }

    /// What a child asks for along an axis, and its size now.
    struct Child {
        LayoutSizes sizes;
        float current = 0;
    };
    /// What the group asks for along `axis` (0 = x, 1 = y), padding included.
    virtual LayoutSizes Totals(int axis, std::span<const Child> children, Vec2 ownSize) const = 0;
    /// The children's cells along `axis`: positions from the group's left/top edge and sizes.
    virtual void Place(int axis, Vec2 ownSize, std::span<const Child> children, std::span<LayoutSlot> out) const = 0;
    /// Whether the group sets its children's sizes along `axis` (else they keep theirs).
    virtual bool ControlsSize(int axis) const = 0;

    ~LayoutGroup() override { UnregisterLayoutDriver(this); }

protected:
    void OnShow() override { RegisterLayoutDriver(this); }
    void OnHide() override { UnregisterLayoutDriver(this); }
    void OnDestroy() override { UnregisterLayoutDriver(this); }
};

template <class T>
class LayoutGroupOf : public LayoutGroup {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

/// Children one after another along x (HorizontalLayoutGroup) or y (VerticalLayoutGroup).
class StackLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// The group sizes its children from their minimum / preferred / flexible sizes; off, they
    /// keep their own sizes and are placed by alignment.
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Children share the room left over (as if each were flexible).
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    LayoutSizes Totals(int axis, std::span<const Child> children, Vec2 ownSize) const override;
    void Place(int axis, Vec2 ownSize, std::span<const Child> children, std::span<LayoutSlot> out) const override;
    bool ControlsSize(int axis) const override { return axis == 0 ? childControlWidth : childControlHeight; }
    /// A column (else a row).
    bool IsVertical() const { return vertical_; }

protected:
    explicit StackLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    StackAxis AxisOf(int axis, float size) const;
    /// The child's sizes as this group counts them (its own size when not controlled).
    LayoutSizes Counted(int axis, const Child& c) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public StackLayoutGroup {
public:
    HorizontalLayoutGroup() : StackLayoutGroup(false) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

class VerticalLayoutGroup : public StackLayoutGroup {
public:
    VerticalLayoutGroup() : StackLayoutGroup(true) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

/// Children in cells of one size, row by row (or column by column).
class GridLayoutGroup : public LayoutGroupOf<GridLayoutGroup> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::FLEXIBLE;
    int constraintCount = 2;
    GridCorner startCorner = GridCorner::UPPER_LEFT;
    GridAxis startAxis = GridAxis::HORIZONTAL;

    LayoutSizes Totals(int axis, std::span<const Child> children, Vec2 ownSize) const override;
    void Place(int axis, Vec2 ownSize, std::span<const Child> children, std::span<LayoutSlot> out) const override;
    bool ControlsSize(int) const override { return true; }

private:
    GridSpec Spec(Vec2 ownSize) const;
};

}  // namespace engine
