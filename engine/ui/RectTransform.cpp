// Rectangles of UI objects.
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FollowTransform.h"
#include "engine/ui/UIParts.h"

namespace engine {

namespace {
/// The canvas a root canvas object covers (canvas units).
bool RootCanvasRect(const SceneObject& o, Rect& out) {
    if (Canvas* c = PartsOf(o).canvas; c && c->IsRoot()) {
        Vec2 s = c->Size();
        out = {0, 0, s.x, s.y};
        return true;
    }
    return false;
}
}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
    Edit().anchorMin = v;
    RequestUIRedraw();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Edit().anchorMax = v;
    RequestUIRedraw();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    Edit().anchoredPosition = v;
    RequestUIRedraw();
    NotifyMoved();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    Edit().sizeDelta = v;
    RequestUIRedraw();
}
void RectTransform::SetLocalScale(Vec3 v) {
    Edit().localScale = v;
    RequestUIRedraw();
    NotifyMoved();
}

void RectTransform::NotifyMoved() {
    for (size_t i = 0; i < followers_.list.size(); ++i)
        if (auto* f = static_cast<FollowTransform*>(followers_.list[i].get())) f->Follow();
}

void RectTransform::AddFollower(FollowTransform* follower) {
    for (auto& f : followers_.list)
        if (f.get() == follower) return;
    followers_.list.emplace_back(follower);
}

void RectTransform::RemoveFollower(FollowTransform* follower) {
    std::erase_if(followers_.list, [follower](const Ref<Component>& f) { return !f || f.get() == follower; });
}
void RectTransform::SetLocalRotation(Vec3 degrees) {
    Edit().localRotation = degrees;
    RequestUIRedraw();
}

void RectTransform::Stretch() {
    Edit().anchorMin = {0, 0};
    Edit().anchorMax = {1, 1};
    Edit().anchoredPosition = {0, 0};
    Edit().sizeDelta = {0, 0};
    RequestUIRedraw();
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* p = Owner().Parent();
    return p ? PartsOf(*p).rect : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = ParentRectTransform()) return p->CanvasRect();
    if (SceneObject* p = Owner().Parent()) {
        Rect r;
        if (RootCanvasRect(*p, r)) return r;
    }
    Vec2 s = Canvas::ScreenSize();
    if (Canvas* c = GetCanvas()) s = c->Size();
    return {0, 0, s.x, s.y};
}

Rect RectTransform::CanvasRect() const {
    Rect r;
    if (RootCanvasRect(Owner(), r)) return r;
    return ComputeChildRect(ParentRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

Vec2 RectTransform::Size() const {
    Rect r = CanvasRect();
    return {r.w, r.h};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect p = ParentRect();
    if (axis == Axis::HORIZONTAL)
        Edit().sizeDelta.x = size - p.w * (anchorMax.x - anchorMin.x);
    else
        Edit().sizeDelta.y = size - p.h * (anchorMax.y - anchorMin.y);
    RequestUIRedraw();
}

Affine RectTransform::WorldTransform() const {
    Rect r;
    if (RootCanvasRect(Owner(), r)) return {};
    Affine parent;
    if (RectTransform* p = ParentRectTransform()) parent = p->WorldTransform();
    Rect own = CanvasRect();
    return parent * Affine::AboutPivot(PivotPoint(own, pivot), {localScale.x, localScale.y}, localRotation.z);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Rect r = CanvasRect();
    Affine m = WorldTransform();
    return {m.Apply({r.x, r.y + r.h}), m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
            m.Apply({r.x + r.w, r.y + r.h})};
}

Vec2 RectTransform::WorldCenter() const { return WorldTransform().Apply(CanvasRect().Center()); }

Vec2 RectTransform::Position() const { return WorldTransform().Apply(PivotPoint(CanvasRect(), pivot)); }

void RectTransform::SetPosition(Vec2 canvasPoint) {
    Affine parent;
    if (RectTransform* p = ParentRectTransform()) parent = p->WorldTransform();
    // Scale and rotation about the own pivot leave the pivot in place, so only the parents'
    // maps stand between the laid-out and the drawn pivot.
    Vec2 laid = parent.Inverse().Apply(canvasPoint);
    Vec2 ref = AnchorReferencePoint(ParentRect(), anchorMin, anchorMax, pivot);
    Edit().anchoredPosition = {laid.x - ref.x, ref.y - laid.y};
    RequestUIRedraw();
    NotifyMoved();
}

Vec3 RectTransform::LocalPosition() const {
    Vec2 own = PivotPoint(CanvasRect(), pivot);
    Vec2 parentPivot;
    if (RectTransform* p = ParentRectTransform())
        parentPivot = PivotPoint(p->CanvasRect(), p->pivot);
    else {
        Rect pr = ParentRect();
        parentPivot = pr.Center();
    }
    return {own.x - parentPivot.x, parentPivot.y - own.y, 0};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    Vec3 now = LocalPosition();
    Edit().anchoredPosition.x += p.x - now.x;
    Edit().anchoredPosition.y += p.y - now.y;
    RequestUIRedraw();
    NotifyMoved();
}

Canvas* RectTransform::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (SceneObject* o = &Owner(); o; o = o->Parent())
        if (Canvas* c = PartsOf(*o).canvas) found = c;
    return found;
}

}  // namespace engine
