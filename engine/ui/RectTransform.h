// The rectangle of a UI object: where it sits in its parent, its size, scale and rotation.
//
// Conventions (see RectMath.h): the placement fields are measured y *up*, Unity style —
// anchors and pivot are fractions of the parent with (0, 0) at its bottom-left corner, and an
// anchored position of (0, 100) is 100 units above the anchor. Everything this class *returns*
// in canvas space (CanvasRect, Position, world corners) has its origin at the top-left of the
// canvas and y growing downwards, in canvas units (the reference canvas is 900 x 1600).
// The script driver's `anchoredPosition`, `anchorMin`, `anchorMax` and `size` read the fields
// as they are stored here (y up); its tap points are canvas space (y down).
//
// Scale and rotation turn the rectangle and its whole subtree about the pivot when drawn and
// tapped; layout ignores them (a popup that grows from nothing keeps its laid-out size).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class Canvas;
class FollowTransform;

enum class Axis : uint8_t { HORIZONTAL, VERTICAL };

class RectTransform : public UIComponentOf<RectTransform, UIKind::RECT_TRANSFORM> {
public:
    struct Placement {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 pivot{0.5f, 0.5f};
        /// Pivot's offset from the anchors' reference point, y up.
        Vec2 anchoredPosition{0, 0};
        /// Size minus the anchors' span of the parent (the size itself when both anchors coincide).
        Vec2 sizeDelta{100, 100};
        Vec3 localScale{1, 1, 1};
        /// Degrees per axis; only z (about the depth axis, counter-clockwise on screen) is drawn.
        Vec3 localRotation{0, 0, 0};
    };

private:
    Placement p_;

public:
    // The fields, to read. They are written through Edit() or the setters, never behind the
    // rectangle's back: a list keeps a record of where its entries are and must hear of every
    // change to one of them.
    const Vec2& anchorMin = p_.anchorMin;
    const Vec2& anchorMax = p_.anchorMax;
    const Vec2& pivot = p_.pivot;
    const Vec2& anchoredPosition = p_.anchoredPosition;
    const Vec2& sizeDelta = p_.sizeDelta;
    const Vec3& localScale = p_.localScale;
    const Vec3& localRotation = p_.localRotation;

    RectTransform() = default;
    RectTransform(const RectTransform& o) : UIComponentOf(o), p_(o.p_), followers_(o.followers_) {}
    RectTransform& operator=(const RectTransform&) = delete;

    /// The fields to write, counted as a change. Write through it at once (the reference is not
    /// to be kept). Fine inside a frame before the layout step: the UI notices the change when
    /// it lays out, but nothing asks for a redraw.
    Placement& Edit() {
        if (listEntry_) ++listEntryEdits_;
        return p_;
    }
    /// Marks it as an entry of a list that keeps a record of its entries: from then on each of
    /// its edits counts in ListEntryEdits().
    void MarkListEntry() { listEntry_ = true; }
    /// Edits made to marked list entries, in all scenes, since the program started.
    static uint64_t ListEntryEdits() { return listEntryEdits_; }

    // Setters that also ask for a redraw.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec3 v);
    void SetLocalRotation(Vec3 degrees);
    /// Hands a change of scale or anchored position to the rectangles that follow this one
    /// (FollowTransform). The setters call it; so do tweens and animators, which write the fields.
    void NotifyMoved();
    void AddFollower(FollowTransform* follower);
    void RemoveFollower(FollowTransform* follower);
    /// Anchors at the parent's corners with no offsets: fills the parent.
    void Stretch();

    /// Width and height of the rectangle (canvas units).
    Vec2 Size() const;
    /// Sets the size along one axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The laid-out rectangle in canvas space (top-left origin, y down), before scale/rotation.
    Rect CanvasRect() const;
    /// The rectangle the anchors refer to: the parent's CanvasRect, or the canvas for a root.
    Rect ParentRect() const;

    /// Canvas space map from laid-out positions to drawn positions (this object's and its
    /// ancestors' scale and rotation about their pivots).
    Affine WorldTransform() const;
    /// Drawn corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;
    /// Centre of the drawn rectangle in canvas space (where the driver taps).
    Vec2 WorldCenter() const;
    /// The pivot as drawn, in canvas space.
    Vec2 Position() const;
    /// Moves the object so that its pivot is drawn at `canvasPoint` (changes anchoredPosition).
    void SetPosition(Vec2 canvasPoint);
    /// The pivot relative to the parent's pivot, y up (z is always 0).
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);

    /// The nearest Canvas among its own object and ancestors; null outside any canvas.
    Canvas* GetCanvas() const;
    /// The outermost canvas (the one that scales to the screen).
    Canvas* RootCanvas() const;
    /// The parent object's RectTransform, if any.
    RectTransform* ParentRectTransform() const;

private:
    /// Not copied with a template: a copy's followers sign up with it when they are shown.
    struct Followers {
        std::vector<Ref<Component>> list;
        Followers() = default;
        Followers(const Followers&) {}
        Followers& operator=(const Followers&) { return *this; }
    };
    Followers followers_;
    bool listEntry_ = false;
    inline static uint64_t listEntryEdits_ = 0;
};

}  // namespace engine
