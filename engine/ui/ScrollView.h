// A scrolled list: a content rectangle moved inside a clipping viewport by drags (with inertia)
// and the mouse wheel, or by code through the content's anchored position or the normalised
// position.
//
// Drags, the wheel and inertia keep the content within the viewport's bounds; a position set by
// code is taken as it is (the game scrolls its lists itself).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EntryRecord.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class RectTransform;

class ScrollView : public UIComponentOf<ScrollView, UIKind::SCROLL_VIEW> {
public:
    /// The scrolled rectangle (usually grown by a layout group and a content size fitter).
    Ref<RectTransform> content;
    /// The visible window; empty: the scroll view's own rectangle. It should carry a RectMask
    /// (added before its first frame when missing).
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Share of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step.
    float scrollSensitivity = 60;

    /// Share of the viewport's height (and width) beyond its edges where the content's entries
    /// are still laid out, walked and drawn: they are in place the moment a drag brings them in.
    /// Entries further out cost nothing a frame.
    static constexpr float kEntryMargin = 0.25f;
    /// Whether `entry`, a rectangle in the same space as `view` (the viewport's), lies wholly
    /// outside the viewport and its margin.
    static bool OutsideView(const Rect& entry, const Rect& view);

    /// Horizontal 0 = left edge shown .. 1 = right edge; vertical 1 = top .. 0 = bottom.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// Coasting speed in canvas units per second (y up, as anchored positions).
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsMoving() const;
    bool IsDragging() const { return dragging_; }

    // Input dispatcher's side.
    void BeginDrag();
    /// Moves the content by a finger's movement in canvas units (y down, as on screen).
    void Drag(Vec2 canvasDelta);
    void EndDrag();
    /// A wheel step: positive y scrolls the content up (as a finger moving up).
    void Scroll(Vec2 wheelDelta);
    /// Follows the finger's speed while dragging, coasts after; called every frame by the UI
    /// system with real time.
    void Tick(float unscaledDt);

    /// Scroll views on active objects (for the UI system).
    static const std::vector<ScrollView*>& Active();
    /// Where the content's entries sit (for the layout pass, which takes it, and the UI tree).
    EntryRecord& Record() const { return record_; }

    ~ScrollView() override;

protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    RectTransform* Viewport() const;
    /// Moves the content by `delta` (y up) and keeps it inside the bounds; returns the
    /// movement actually made.
    Vec2 MoveContent(Vec2 delta);
    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 lastContentPos_;
    mutable EntryRecord record_;
};

}  // namespace engine
