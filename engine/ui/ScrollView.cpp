// Scroll views: dragging, coasting, the wheel and the normalised position.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Moves a content rectangle behind a viewport and keeps a list of the scroll views that are shown.
// Drags, wheel steps and coasting all go through MoveContent, which clamps to the viewport, while
// SetNormalizedPosition works out its own shift. During a drag, Tick samples how fast the content
// really moves, and EndDrag leaves that velocity for later Ticks to coast on. Velocities and
// anchored positions are y up but CanvasRect is y down, so vertical signs flip wherever the two
// meet.
std::vector<ScrollView*>& Registry() {
    static std::vector<ScrollView*> r;
    return r;
}
void Unregister(ScrollView* s) { std::erase(Registry(), s); }
}  // namespace

const std::vector<ScrollView*>& ScrollView::Active() { return Registry(); }

bool ScrollView::OutsideView(const Rect& r, const Rect& view) {
    const float mx = view.w * kEntryMargin, my = view.h * kEntryMargin;
    // Touching the margin's outer edge already counts as outside. With a view at y 100 and 400
    // high the margin is 100, so an entry whose top is at 600 is out.
    return r.x >= view.x + view.w + mx || r.x + r.w <= view.x - mx || r.y >= view.y + view.h + my ||
           r.y + r.h <= view.y - my;
}

ScrollView::~ScrollView() { Unregister(this); }

void ScrollView::OnStart() {
    RectTransform* vp = Viewport();
    if (vp && !vp->GetComponent<RectMask>()) vp->Owner().AddComponent<RectMask>();
}

void ScrollView::OnShow() {
    // A second entry for the same view would make the UI system tick it twice a frame.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void ScrollView::OnHide() {
    Unregister(this);
    // Without this reset, a view hidden in mid-drag would come back still held, or coasting.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::OnDestroy() { Unregister(this); }

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollView::IsMoving() const { return !dragging_ && (std::fabs(velocity_.x) > 1 || std::fabs(velocity_.y) > 1); }

Vec2 ScrollView::MoveContent(Vec2 delta) {
    RectTransform* c = content.get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    // Canvas space is y down: a move of +d (y up) takes the content's top edge to y - d.
    float newX = cr.x + delta.x, newY = cr.y - delta.y;
    auto clampAxis = [](float pos, float size, float viewPos, float viewSize) {
        if (size <= viewSize) return viewPos;  // a short list sits at the start
        // std::clamp needs its low bound not above its high one, which the size test above
        // ensures. Viewport at 100 and 400 long, content 1000 long: the start may lie from -500 to
        // 100.
        return std::clamp(pos, viewPos + viewSize - size, viewPos);
    };
    // An axis that is switched off is not clamped either, so content placed off its bounds there
    // stays put.
    if (horizontal) newX = clampAxis(newX, cr.w, vr.x, vr.w);
    if (vertical) newY = clampAxis(newY, cr.h, vr.y, vr.h);
    Vec2 moved{newX - cr.x, cr.y - newY};
    // At an edge nothing moves, and skipping the setter avoids a needless redraw request.
    if (moved.x != 0 || moved.y != 0) c->SetAnchoredPosition(c->anchoredPosition + moved);
    return moved;
}

void ScrollView::BeginDrag() {
    dragging_ = true;
    velocity_ = {};
    if (RectTransform* c = content.get()) lastContentPos_ = c->anchoredPosition;
}

void ScrollView::Drag(Vec2 canvasDelta) { MoveContent({canvasDelta.x, -canvasDelta.y}); }

void ScrollView::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollView::Scroll(Vec2 wheelDelta) {
    // A wheel step cancels any coast, which would otherwise go on moving the content afterwards.
    velocity_ = {};
    MoveContent({-wheelDelta.x * scrollSensitivity, wheelDelta.y * scrollSensitivity});
}

void ScrollView::Tick(float unscaledDt) {
    // The drag branch divides by this time step.
    if (unscaledDt <= 0) return;
    if (dragging_) {
        // The finger's speed, smoothed over the last frames so a final jitter does not decide
        // the coast.
        if (RectTransform* c = content.get()) {
            Vec2 v = (c->anchoredPosition - lastContentPos_) * (1.f / unscaledDt);
            // At 60 frames a second about a sixth of the new speed is blended in; a frame of 0.1 s
            // or longer replaces the old speed entirely.
            float k = std::min(1.f, unscaledDt * 10);
            velocity_ = {Lerp(velocity_.x, v.x, k), Lerp(velocity_.y, v.y, k)};
            lastContentPos_ = c->anchoredPosition;
        }
        return;
    }
    if (!IsMoving()) return;
    Vec2 moved = MoveContent(velocity_ * unscaledDt);
    // Raising to the elapsed time makes the slowdown independent of frame rate: at 0.135, a speed
    // of 600 falls to 81 after one second, however many frames that took.
    float keep = std::pow(decelerationRate, unscaledDt);
    velocity_ = velocity_ * keep;
    // Hitting an edge stops the coast on that axis.
    if (std::fabs(moved.x) < 1e-4f) velocity_.x = 0;
    if (std::fabs(moved.y) < 1e-4f) velocity_.y = 0;
    if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
    if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
}

Vec2 ScrollView::NormalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = Viewport();
    if (!c || !v) return {0, 1};
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vec2 n{0, 1};
    if (cr.w > vr.w) n.x = (vr.x - cr.x) / (cr.w - vr.w);
    // Viewport at y 100 and 400 high, content 1000 high: a content top at 100 gives 600 / 600 = 1,
    // and a top at -500 gives 0.
    if (cr.h > vr.h) n.y = ((cr.y + cr.h) - (vr.y + vr.h)) / (cr.h - vr.h);
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    RectTransform* v = Viewport();
    if (!c || !v) return;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vec2 shift;
    if (cr.w > vr.w) shift.x = (vr.x - Clamp01(p.x) * (cr.w - vr.w)) - cr.x;
    // The inverse of NormalizedPosition, negated to turn a y-down shift into y up. With the same
    // sizes, 0.5 puts the content's top at -200, so from 100 it moves up by 300.
    if (cr.h > vr.h) shift.y = -((vr.y + vr.h - cr.h + Clamp01(p.y) * (cr.h - vr.h)) - cr.y);
    velocity_ = {};
    if (shift.x != 0 || shift.y != 0) c->SetAnchoredPosition(c->anchoredPosition + shift);
}

}  // namespace engine
