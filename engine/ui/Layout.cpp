// The layout pass over layout groups, content size fitters, layout elements and texts.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParts.h"

namespace engine {

namespace {

struct Node {
    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Text* text = nullptr;
    int parent = -1;
    bool fixedBox = false;  ///< a root canvas: its box is the canvas
    bool measured = false;  ///< someone reads its sizes (its parent's group or its own fitter)
    bool work = false;      ///< a group or fitter in its subtree, itself included
    /// An entry of a scroll view's content out of view: placed by the content's group at the
    /// size it has, its inside laid out when it comes into view.
    bool outOfView = false;
    int scroll = -1;  ///< a scroll view's content: index into Pass::scrolls
    Rect box;         ///< laid-out rectangle, canvas space
    LayoutSizes sizes[2];
};

/// Reused between passes so a steady screen lays out without allocating.
struct Pass {
    /// The shown scroll views' contents and viewports, canvas space, as they stand before the pass.
    struct Scroll {
        const RectTransform* content;
        Rect contentBox;
        Rect view;
    };
    std::vector<Scroll> scrolls;
    std::vector<Node> nodes;
    std::vector<int> childIndex;  // children of the group being handled
    std::vector<LayoutGroup::Child> children;
    std::vector<LayoutSlot> slots;
    bool anyWork = false;
    Rect parentBoxOfRoot;  ///< the rectangle a non-canvas top object sits in
    /// When set (sorted): the objects with a group or fitter and their ancestors. Below other
    /// objects only a group's own children take part, so the pass goes no further down.
    const std::vector<SceneObject*>* paths = nullptr;

    bool OnPath(SceneObject* o) const { return !paths || std::binary_search(paths->begin(), paths->end(), o); }

    Rect ParentBox(int i) const { return nodes[i].parent >= 0 ? nodes[nodes[i].parent].box : parentBoxOfRoot; }
    /// Recomputes node i's box from its parent's box and its own fields.
    void Place(int i) {
        Node& n = nodes[i];
        if (n.fixedBox) return;
        const RectTransform& r = *n.rt;
        n.box = ComputeChildRect(ParentBox(i), r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta);
    }

    /// The pass's top was checked whole (Run); below it each object and component checks only
    /// itself, its ancestors being known alive.
    void Collect(SceneObject& o, int parent) {
        if (!o.ActiveInHierarchy() || o.IsDestroyedItself()) return;
        const UIParts& parts = PartsOf(o);
        RectTransform* rt = parts.rect;
        Node n;
        n.group = parts.layoutGroup;
        n.fitter = parts.fitter;
        n.element = parts.element;
        n.text = parts.text && parts.text->enabled ? parts.text : nullptr;
        if (parts.severalTexts && !n.text) {
            // The first enabled one of several.
            for (const auto& c : o.Components()) {
                auto* u = AsUIComponent(c.get());
                if (u && !u->IsDestroyedItself() && u->Kind() == UIKind::TEXT && static_cast<Text*>(u)->enabled) {
                    n.text = static_cast<Text*>(u);
                    break;
                }
            }
        }
        if (!rt) return;  // not a UI object: its subtree takes no part
        n.rt = rt;
        n.parent = parent;
        if (parent < 0) {
            // The top of this pass: a root canvas covers the canvas; anything else takes its
            // rectangle as it stands.
            Canvas* c = parts.canvas;
            if (c && c->IsRoot()) {
                Vec2 size = c->Size();
                n.box = {0, 0, size.x, size.y};
                n.fixedBox = true;
            } else {
                parentBoxOfRoot = rt->ParentRect();
                n.box = ComputeChildRect(parentBoxOfRoot, rt->anchorMin, rt->anchorMax, rt->pivot,
                                         rt->anchoredPosition, rt->sizeDelta);
            }
        } else if (nodes[parent].group && !Ignored(n)) {
            n.measured = true;
        }
        if (parent >= 0 && nodes[parent].scroll >= 0) {
            const Scroll& s = scrolls[nodes[parent].scroll];
            n.outOfView = ScrollView::OutsideView(ComputeChildRect(s.contentBox, rt->anchorMin, rt->anchorMax,
                                                                   rt->pivot, rt->anchoredPosition, rt->sizeDelta),
                                                  s.view);
        }
        for (size_t k = 0; k < scrolls.size() && !n.outOfView; ++k)
            if (scrolls[k].content == rt) n.scroll = static_cast<int>(k);
        if (n.outOfView) {
            n.measured = true;
            nodes.push_back(n);
            return;
        }
        if (n.fitter || n.group) n.measured = true;
        n.work = n.group || n.fitter;
        anyWork = anyWork || n.work;
        int self = static_cast<int>(nodes.size());
        nodes.push_back(n);
        for (const auto& child : o.Children())
            if (n.group || OnPath(child.get())) Collect(*child, self);
        // A subtree without groups or fitters has nothing to lay out: only the node itself is
        // kept (its parent's group may size it), so the steps below run over what matters.
        if (!nodes[self].work) nodes.resize(self + 1);
        if (parent >= 0 && nodes[self].work) nodes[parent].work = true;
    }

    bool Ignored(const Node& n) const { return n.element && n.element->ignoreLayout; }

    /// Direct children of node `i` that its group lays out, in sibling order.
    void GatherChildren(int i, int axis) {
        childIndex.clear();
        children.clear();
        for (int j = i + 1; j < static_cast<int>(nodes.size()); ++j) {
            if (nodes[j].parent == i) {
                if (Ignored(nodes[j])) continue;
                childIndex.push_back(j);
                Place(j);
                const Rect& b = nodes[j].box;
                children.push_back({nodes[j].sizes[axis], axis == 0 ? b.w : b.h});
            } else if (nodes[j].parent < i) {
                break;  // left node i's subtree
            }
        }
    }

    void Measure(int i, int axis) {
        Node& n = nodes[i];
        if (!n.measured) return;
        LayoutSizes s;
        Vec2 own{n.box.w, n.box.h};
        if (n.outOfView) {
            // What its inside would say is not asked for: it keeps the size it was given.
            if (n.group || n.text) s.min = s.preferred = axis == 0 ? own.x : own.y;
        } else if (n.group) {
            GatherChildren(i, axis);
            s = n.group->Totals(axis, children, own);
        } else if (n.text) {
            Vec2 pref = n.text->PreferredSize(own.x);
            s.preferred = axis == 0 ? pref.x : pref.y;
        }
        if (const LayoutElement* e = n.element) {
            float mn = axis == 0 ? e->minWidth : e->minHeight;
            float pf = axis == 0 ? e->preferredWidth : e->preferredHeight;
            float fx = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
            if (mn >= 0) s.min = mn;
            if (pf >= 0) s.preferred = pf;
            if (fx >= 0) s.flexible = fx;
        }
        s.preferred = std::max(s.min, s.preferred);
        n.sizes[axis] = s;
    }

    static void SetAlongAxis(RectTransform& rt, int axis, float pos, float size) {
        // Anchor to the parent's left (x) or top (y) edge and place from there; y is up in the
        // placement fields, so a position down from the top edge is a negative offset.
        if (axis == 0) {
            rt.Edit().anchorMin.x = rt.Edit().anchorMax.x = 0;
            rt.Edit().sizeDelta.x = size;
            rt.Edit().anchoredPosition.x = pos + size * rt.pivot.x;
        } else {
            rt.Edit().anchorMin.y = rt.Edit().anchorMax.y = 1;
            rt.Edit().sizeDelta.y = size;
            rt.Edit().anchoredPosition.y = -pos - size * (1 - rt.pivot.y);
        }
    }

    void Arrange(int i, int axis) {
        Node& n = nodes[i];
        Place(i);
        if (n.outOfView) return;
        if (n.fitter) {
            auto mode = axis == 0 ? n.fitter->horizontalFit : n.fitter->verticalFit;
            if (mode != ContentSizeFitter::FitMode::UNCONSTRAINED) {
                // A fitted text measures its height at the width it was just given.
                if (axis == 1 && n.text && !n.group) Measure(i, axis);
                float want =
                    mode == ContentSizeFitter::FitMode::MIN_SIZE ? n.sizes[axis].min : n.sizes[axis].preferred;
                float now = axis == 0 ? n.box.w : n.box.h;
                if (now != want) {
                    // Keep the anchors: the size delta makes up the difference.
                    if (axis == 0)
                        n.rt->Edit().sizeDelta.x += want - now;
                    else
                        n.rt->Edit().sizeDelta.y += want - now;
                    Place(i);
                }
            }
        }
        if (!n.group) return;
        GatherChildren(i, axis);
        slots.resize(children.size());
        n.group->Place(axis, {n.box.w, n.box.h}, children, slots);
        for (size_t k = 0; k < childIndex.size(); ++k)
            SetAlongAxis(*nodes[childIndex[k]].rt, axis, slots[k].pos, slots[k].size);
    }

    void Run(SceneObject& root, const std::vector<SceneObject*>* onlyPaths = nullptr) {
        paths = onlyPaths;
        nodes.clear();
        scrolls.clear();
        for (const ScrollView* sv : ScrollView::Active()) {
            const RectTransform* content = sv->content.get();
            const RectTransform* view = sv->viewport.get() ? sv->viewport.get() : sv->GetComponent<RectTransform>();
            if (content && view) scrolls.push_back({content, content->CanvasRect(), view->CanvasRect()});
        }
        anyWork = false;
        if (root.IsDestroyed()) return;
        Collect(root, -1);
        if (!anyWork) return;
        for (int axis = 0; axis < 2; ++axis) {
            for (int i = 0; i < static_cast<int>(nodes.size()); ++i) Place(i);
            for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) Measure(i, axis);
            for (int i = 0; i < static_cast<int>(nodes.size()); ++i) Arrange(i, axis);
        }
    }
};

Pass& ThePass() {
    static Pass p;
    return p;
}

}  // namespace

void RunLayout(SceneObject& root) { ThePass().Run(root); }

namespace {
std::vector<UIComponent*>& Drivers() {
    static std::vector<UIComponent*> d;
    return d;
}
}  // namespace

void RegisterLayoutDriver(UIComponent* driver) {
    auto& d = Drivers();
    if (std::find(d.begin(), d.end(), driver) == d.end()) d.push_back(driver);
}

void UnregisterLayoutDriver(UIComponent* driver) { std::erase(Drivers(), driver); }

void RunLayout(Scene& scene) {
    // Only what lies under a group or a fitter moves in a pass; an inner one is laid out by the
    // pass of the outermost above it.
    static std::vector<SceneObject*> owners, tops, paths;
    owners.clear();
    tops.clear();
    paths.clear();
    for (UIComponent* c : Drivers()) {
        SceneObject& o = c->Owner();
        if (&o.GetScene() == &scene && o.ActiveInHierarchy() && !o.IsDestroyed()) owners.push_back(&o);
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (SceneObject* o : owners) {
        bool inner = false;
        for (SceneObject* p = o; p; p = p->Parent()) {
            paths.push_back(p);
            if (p != o) inner = inner || std::binary_search(owners.begin(), owners.end(), p);
        }
        if (!inner) tops.push_back(o);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (SceneObject* top : tops) ThePass().Run(*top, &paths);
}

void ForceRebuildLayoutImmediate(RectTransform& rect) { RunLayout(rect.Owner()); }

}  // namespace engine
