// Building the UI snapshot and finding the topmost tap receiver in it.
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/EntryRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParts.h"

namespace engine {

namespace {
// Flattens the active UI objects into one array of nodes and finds the topmost node that takes a
// tap. Build clears the arrays, walks the scene depth first through Visit, then orders the batches
// for drawing. A node is stored before its children, so each subtree is one contiguous run, and
// the clip and batch indices that nodes carry refer to this build alone. HitTest reads the
// finished arrays backwards, so it needs a Build after the scene has changed.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..25
    // give x0 = 20 and x1 = 10, so the width is 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Takes all four corners because a turned rectangle can have its extremes at any of them. The
// result is upright: a 10 by 10 box turned by 45 degrees gives bounds about 14.1 wide, so a turned
// mask clips to more than its own shape.
Rect Bounds(const Affine& m, const Rect& r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void UITree::Build(const Scene& scene) {
    nodes.clear();
    batches.clear();
    clips.clear();
    order.clear();
    scrollContents_.clear();
    // Must be filled before the walk, since Visit looks up scroll contents here while it descends.
    for (const ScrollView* s : ScrollView::Active())
        if (const RectTransform* c = s->content.get()) scrollContents_.push_back({c, &s->Record()});
    for (const auto& root : scene.Roots()) Visit(*root, -1, -1, 1);
    for (int i = 0; i < static_cast<int>(batches.size()); ++i) order.push_back(i);
    // By sort order, ties in tree order. An insertion sort: few batches, and no temporary
    // buffer (std::stable_sort allocates one every time).
    for (size_t i = 1; i < order.size(); ++i) {
        int b = order[i];
        size_t j = i;
        // The strict comparison keeps ties in tree order: sort orders 0, 5, 0 give the drawing
        // order 0, 2, 1.
        for (; j > 0 && batches[order[j - 1]].sortOrder > batches[b].sortOrder; --j) order[j] = order[j - 1];
        order[j] = b;
    }
}

// The node is assembled in a local copy and stored only once complete, so an early return leaves
// the object and its whole subtree out of the snapshot. A parent of -1 and a batch below 0 mean
// that no canvas has been met on the way down.
void UITree::Visit(SceneObject& o, int parent, int batch, float canvasScale) {
    // From the roots down: each object and component checks only itself, its ancestors being
    // known alive.
    if (!o.ActiveInHierarchy() || o.IsDestroyedItself()) return;
    const UIParts& parts = PartsOf(o);
    UINode n;
    n.object = &o;
    n.rect = parts.rect;
    n.image = parts.image;
    n.text = parts.text;
    n.button = parts.button;
    n.particles = parts.particles;
    Canvas* canvas = parts.canvas;
    AlphaGroup* group = parts.alphaGroup;
    RectMask* mask = parts.mask;
    DrawingLayer* layer = parts.layer;
    LayerRaycaster* raycaster = parts.raycaster;

    if (batch < 0) {
        // Outside any canvas: not drawn, but a canvas may sit further down.
        if (!canvas) {
            for (const auto& child : o.Children()) Visit(*child, -1, -1, 1);
            return;
        }
        canvasScale = canvas->ScaleFactor();
        UIBatch b;
        // The index this node will get: nothing is added to the array before the push further
        // down.
        b.root = static_cast<int>(nodes.size());
        b.sortOrder = canvas->sortOrder;
        b.sequence = static_cast<int>(batches.size());
        b.receivesTaps = canvas->receivesTaps;
        b.scale = canvasScale;
        batch = static_cast<int>(batches.size());
        batches.push_back(b);
        Vec2 size = Canvas::SizeAt(canvasScale);
        n.box = {0, 0, size.x, size.y};
        n.toScreen = Affine::Scaling({canvasScale, canvasScale});
        if (n.rect) n.pivot = n.rect->pivot;
    } else {
        // This reference holds only until the array grows, so all that is inherited is copied
        // before the push.
        const UINode& p = nodes[parent];
        n.box = p.box;
        n.toScreen = p.toScreen;
        n.alpha = p.alpha;
        n.interactable = p.interactable;
        n.blocksRaycasts = p.blocksRaycasts;
        n.clip = p.clip;
        if (n.rect) {
            const RectTransform& r = *n.rect;
            n.box = ComputeChildRect(p.box, r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta);
            n.pivot = r.pivot;
            if (r.localScale.x != 1 || r.localScale.y != 1 || r.localRotation.z != 0)
                n.toScreen = n.toScreen * Affine::AboutPivot(PivotPoint(n.box, r.pivot),
                                                             {r.localScale.x, r.localScale.y}, r.localRotation.z);
        }
        // A long list costs what its viewport shows, not what it holds.
        if (!scrollContents_.empty() && OutsideScrollViewport(n, parent)) return;
        // A raised layer changes the batch only; rectangle, alpha state and clip still come from
        // the parent.
        if (layer && layer->overrideSorting) {
            UIBatch b;
            b.root = static_cast<int>(nodes.size());
            b.sortOrder = layer->sortingOrder;
            b.sequence = static_cast<int>(batches.size());
            b.receivesTaps = raycaster && raycaster->enabled;
            b.scale = canvasScale;
            batch = static_cast<int>(batches.size());
            batches.push_back(b);
        }
    }
    if (group) {
        // Drops what was inherited before this group's own values are applied. Without the reset,
        // a group at 0.5 under another at 0.5 gives 0.25; with it, 0.5.
        if (group->ignoreParentGroups) {
            n.alpha = 1;
            n.interactable = true;
            n.blocksRaycasts = true;
        }
        n.alpha *= Clamp01(group->alpha);
        n.interactable = n.interactable && group->interactable;
        n.blocksRaycasts = n.blocksRaycasts && group->blocksRaycasts;
    }
    if (mask && mask->enabled) {
        Rect r = Bounds(n.toScreen, n.box);
        // Cutting by the inherited clip keeps every stored clip inside the ones above it, so a
        // node needs just one index. The masked node itself is clipped as well.
        if (n.clip >= 0) r = Intersect(r, clips[n.clip]);
        n.clip = static_cast<int>(clips.size());
        clips.push_back(r);
    }
    n.parent = parent;
    n.batch = batch;
    int self = static_cast<int>(nodes.size());
    nodes.push_back(n);
    const EntryRecord* record = nullptr;
    if (n.rect && n.clip >= 0)
        for (const ScrollContent& s : scrollContents_)
            if (s.content == n.rect) record = s.record;
    if (!record || !VisitNearEntries(o, self, *record, batch, canvasScale))
        for (const auto& child : o.Children()) Visit(*child, self, batch, canvasScale);
    // Written through the index, because visiting the children may have moved the array.
    nodes[self].end = static_cast<int>(nodes.size());
}

bool UITree::VisitNearEntries(SceneObject& content, int self, const EntryRecord& record, int batch,
                              float canvasScale) {
    // These references go stale once the loop below adds nodes, so everything needed from them is
    // worked out first and the clip is copied.
    const UINode& n = nodes[self];
    const Affine& m = n.toScreen;
    // The search runs along one axis of the canvas: only for a content drawn unturned.
    bool column = record.axis == 1;
    float scale = column ? m.d : m.a;
    // On false the caller walks all children instead, so a record that does not hold costs time
    // but loses no rows.
    if (m.b != 0 || m.c != 0 || !(scale > 0) || !record.Holds({n.box.w, n.box.h}, content.ChildCount())) return false;
    const Rect clip = clips[n.clip];
    float clipStart = column ? clip.y : clip.x, clipSize = column ? clip.h : clip.w;
    float margin = clipSize * ScrollView::kEntryMargin;
    // Converts the viewport from pixels to distances along the content. With scale 2, ty 100 and
    // box.y 20 the origin is 70; a clip from 200 to 600 pixels then covers 30 to 230, before
    // margin and slack.
    float origin = column ? m.ty / scale + n.box.y : m.tx / scale + n.box.x;
    // A unit of slack: each entry found still takes the exact test (OutsideScrollViewport).
    auto [first, last] =
        record.Near((clipStart - margin) / scale - origin - 1, (clipStart + clipSize + margin) / scale - origin + 1);
    const auto& children = content.Children();
    for (size_t k = first; k < last; ++k) Visit(*children[record.entries[k].child], self, batch, canvasScale);
    return true;
}

bool UITree::OutsideScrollViewport(const UINode& n, int parent) const {
    if (n.clip < 0 || !n.rect) return false;
    const RectTransform* parentRect = nodes[parent].rect;
    if (!parentRect || std::none_of(scrollContents_.begin(), scrollContents_.end(),
                                    [&](const ScrollContent& s) { return s.content == parentRect; }))
        return false;
    return ScrollView::OutsideView(Bounds(n.toScreen, n.box), clips[n.clip]);
}

bool UITree::NodeTakesTap(const UINode& n, Vec2 p) const {
    if (!n.blocksRaycasts) return false;
    // The button's interactable flag is not asked, so a greyed button still takes the tap and
    // shields what lies beneath it.
    bool receiver = (n.image && n.image->enabled && n.image->raycastTarget) ||
                    (n.text && n.text->enabled && n.text->raycastTarget) || (n.button && n.button->enabled);
    if (!receiver) return false;
    if (n.clip >= 0 && !clips[n.clip].Contains(p)) return false;
    // A node scaled to zero has no inverse and cannot be hit.
    if (!n.toScreen.IsInvertible()) return false;
    // The point is taken back into canvas units, so a turned box is tested by its true shape,
    // while the clip above is tested in pixels.
    return n.box.Contains(n.toScreen.Inverse().Apply(p));
}

int UITree::HitTest(Vec2 p) const {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const UIBatch& b = batches[*it];
        if (!b.receivesTaps) continue;
        int end = nodes[b.root].end;
        for (int i = end - 1; i >= b.root; --i) {
            const UINode& n = nodes[i];
            // A raised layer's nodes lie inside its canvas's range but belong to another batch,
            // and are tested at that batch's turn.
            if (n.batch == *it && NodeTakesTap(n, p)) return i;
        }
    }
    return -1;
}

}  // namespace engine
