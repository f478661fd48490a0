// Taps, drags and the wheel, from screen pixels to widgets.
#include "engine/ui/InputDispatcher.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {
// Turns pointer events into press, click, drag and wheel calls on widgets. Handle takes a snapshot
// of the UI tree and passes the pointer events in order to Deliver, which picks Press, Move,
// Release or Wheel. Press stores the gesture's targets, start point and canvas scale; Move may
// turn it into a drag; Release ends it, and Cancel drops it halfway. TapAt and the scripted drags
// build the same events and go through Handle, so they follow the same rules.
Component* FindClickHandler(SceneObject* o) {
    for (; o; o = o->Parent()) {
        // An inactive object is passed over, but the climb goes on to its ancestors.
        if (!o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components()) {
            if (c->IsDestroyed() || !dynamic_cast<IPointerClickHandler*>(c.get())) continue;
            if (auto* b = dynamic_cast<Button*>(c.get()); b && !b->enabled) continue;
            return c.get();
        }
    }
    return nullptr;
}

ScrollView* FindScrollView(SceneObject* o) {
    for (; o; o = o->Parent())
        if (auto* s = o->GetComponent<ScrollView>(); s && !s->IsDestroyed() && s->ActiveInHierarchy()) return s;
    return nullptr;
}

void SetPressed(Component* c, bool pressed) {
    if (auto* h = dynamic_cast<IPointerPressHandler*>(c)) h->OnPointerPress(pressed);
}

bool IsPointer(PlatformEvent::Kind k) {
    using K = PlatformEvent::Kind;
    return k == K::POINTER_DOWN || k == K::POINTER_MOVE || k == K::POINTER_UP || k == K::WHEEL;
}
}  // namespace

void InputDispatcher::SetEnabled(bool on) {
    enabled = on;
    // Lets go of the pressed widget and ends a drag now, without waiting for the next event.
    if (!on) Cancel();
}

float InputDispatcher::MainCanvasScale(const Scene& scene) {
    const Canvas* c = scene.FindObjectOfType<Canvas>();
    return c ? c->ScaleFactor() : 1.f;
}

Vec2 InputDispatcher::CanvasToScreen(const Scene& scene, Vec2 canvasPoint) {
    return canvasPoint * MainCanvasScale(scene);
}

void InputDispatcher::Handle(std::span<const PlatformEvent> events, float dt) {
    bool any = false;
    for (const PlatformEvent& e : events) any = any || IsPointer(e.kind);
    if (!any) return;
    // Covers a direct write to the public `enabled` field, which does not go through SetEnabled's
    // Cancel.
    if (!enabled) {
        Cancel();
        return;
    }
    UITree& tree = ui_.Snapshot();
    treeStale_ = false;
    for (const PlatformEvent& e : events) {
        if (!IsPointer(e.kind)) continue;
        // Set by a click in Release. The tree is looked at again only if another pointer event
        // follows in this batch.
        if (treeStale_) {
            ui_.Snapshot();
            treeStale_ = false;
        }
        Deliver(e, tree, dt);
    }
}

void InputDispatcher::Deliver(const PlatformEvent& e, UITree& tree, float dt) {
    // A click handler earlier in the batch can have switched input off, so this is checked for
    // each event.
    if (!enabled) {
        Cancel();
        return;
    }
    switch (e.kind) {
        case PlatformEvent::Kind::POINTER_DOWN:
            Press(e.position, tree);
            break;
        case PlatformEvent::Kind::POINTER_MOVE:
            Move(e.position, dt);
            break;
        case PlatformEvent::Kind::POINTER_UP:
            Release(e.position, tree);
            break;
        case PlatformEvent::Kind::WHEEL:
            Wheel(e.position, e.delta, tree);
            break;
        default:
            break;
    }
}

void InputDispatcher::Cancel() {
    if (Component* c = pressTarget_.get()) SetPressed(c, false);
    if (auto* s = dynamic_cast<ScrollView*>(scrollTarget_.get()); s && dragging_) s->EndDrag();
    pressed_ = false;
    dragging_ = false;
    pressTarget_.Reset();
    scrollTarget_.Reset();
}

void InputDispatcher::Press(Vec2 p, UITree& tree) {
    // A second press without a release drops the first gesture, so its target is not left pressed.
    Cancel();
    int hit = tree.HitTest(p);
    pressed_ = true;
    pressPos_ = lastPos_ = p;
    SceneObject* o = hit >= 0 ? tree.nodes[hit].object : nullptr;
    scale_ = hit >= 0 ? tree.batches[tree.nodes[hit].batch].scale : MainCanvasScale(ui_.GetScene());
    // The negated test catches NaN as well as zero and negative values; Move divides by this.
    if (!(scale_ > 0)) scale_ = 1;
    pressTarget_ = FindClickHandler(o);
    scrollTarget_ = FindScrollView(o);
    if (Component* c = pressTarget_.get()) SetPressed(c, true);
}

void InputDispatcher::Move(Vec2 p, float) {
    if (!pressed_) return;
    // Only Press fills this reference, from FindScrollView, so the static cast holds.
    auto* scroll = static_cast<ScrollView*>(scrollTarget_.get());
    if (!dragging_) {
        Vec2 d = p - pressPos_;
        // The distance is in pixels and the threshold in canvas units: with 10 and a scale of 2, a
        // move of exactly 20 pixels is not yet a drag.
        if (std::hypot(d.x, d.y) <= dragThreshold * scale_) {
            lastPos_ = p;
            return;
        }
        // From here on it is a drag: the press will tap nothing.
        dragging_ = true;
        if (Component* c = pressTarget_.get()) SetPressed(c, false);
        pressTarget_.Reset();
        if (scroll) {
            scroll->BeginDrag();
            // The first step passes the whole way from the press, threshold included: 30 pixels
            // down at scale 2 scrolls by 15 units. Later steps pass only the move since lastPos_.
            scroll->Drag(d * (1.f / scale_));
        }
    } else if (scroll) {
        scroll->Drag((p - lastPos_) * (1.f / scale_));
    }
    lastPos_ = p;
}

void InputDispatcher::Release(Vec2 p, UITree& tree) {
    if (!pressed_) return;
    Component* target = pressTarget_.get();
    bool wasDragging = dragging_;
    if (target) SetPressed(target, false);
    if (wasDragging) {
        if (auto* s = static_cast<ScrollView*>(scrollTarget_.get())) s->EndDrag();
    }
    // Cleared before the click, so a handler that calls back into the dispatcher finds no press in
    // progress.
    pressed_ = false;
    dragging_ = false;
    pressTarget_.Reset();
    scrollTarget_.Reset();
    if (wasDragging || !target) return;
    int hit = tree.HitTest(p);
    Component* under = FindClickHandler(hit >= 0 ? tree.nodes[hit].object : nullptr);
    // The receivers are compared, not the hit objects: a release over another child of the same
    // button still taps.
    if (under != target) return;
    ++taps_;
    if (auto* h = dynamic_cast<IPointerClickHandler*>(target)) h->OnPointerClick();
    // The click may have shown or hidden things: a later event this frame needs a fresh look.
    treeStale_ = true;
}

void InputDispatcher::Wheel(Vec2 p, Vec2 delta, UITree& tree) {
    int hit = tree.HitTest(p);
    if (ScrollView* s = FindScrollView(hit >= 0 ? tree.nodes[hit].object : nullptr)) s->Scroll(delta);
}

void InputDispatcher::TapAt(Vec2 canvasPoint) {
    Vec2 screen = CanvasToScreen(ui_.GetScene(), canvasPoint);
    PlatformEvent down{PlatformEvent::Kind::POINTER_DOWN, screen, {}};
    PlatformEvent up{PlatformEvent::Kind::POINTER_UP, screen, {}};
    PlatformEvent both[2] = {down, up};
    Handle(both, 0);
}

void InputDispatcher::Drag(Vec2 from, Vec2 delta, int frames) {
    frames = std::max(1, frames);
    float s = MainCanvasScale(ui_.GetScene());
    Vec2 start = from * s;
    // At scale 2, a delta of (0, 100) over 10 frames gives steps of (0, 20) pixels.
    Vec2 step = delta * (s / frames);
    script_.push_back({PlatformEvent::Kind::POINTER_DOWN, start, {}});
    for (int k = 1; k <= frames; ++k)
        script_.push_back({PlatformEvent::Kind::POINTER_MOVE, start + step * float(k), {}});
    script_.push_back({PlatformEvent::Kind::POINTER_UP, start + step * float(frames), {}});
}

void InputDispatcher::StepScripted(float dt) {
    if (script_.empty()) return;
    // One step per frame; the release comes in the same frame as the last move.
    PlatformEvent e = script_.front();
    // Taken off before Handle runs, so a handler can queue another drag behind what is left.
    script_.erase(script_.begin());
    PlatformEvent batch[2] = {e, {}};
    size_t n = 1;
    if (e.kind == PlatformEvent::Kind::POINTER_MOVE && !script_.empty() &&
        script_.front().kind == PlatformEvent::Kind::POINTER_UP) {
        batch[1] = script_.front();
        script_.erase(script_.begin());
        n = 2;
    }
    Handle(std::span<const PlatformEvent>(batch, n), dt);
}

}  // namespace engine
