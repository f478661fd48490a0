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
    /// A content laid out from its record: only the entries near the viewport are nodes.
    bool recorded = false;
    int entry = -1;  ///< an entry of a recorded content: index into its record
    Rect box;        ///< laid-out rectangle, canvas space
    LayoutSizes sizes[2];
};

/// Reused between passes so a steady screen lays out without allocating.
struct Pass {
    /// The shown scroll views' contents and viewports, canvas space, as they stand before the pass.
    struct Scroll {
        const RectTransform* content;
        Rect contentBox;
        Rect view;
        EntryRecord* record;
        bool useRecord;
    };
    std::vector<Scroll> scrolls;
    std::vector<Node> nodes;
    std::vector<int> childIndex;  // children of the group being handled
    std::vector<LayoutGroup::Child> children;
    std::vector<LayoutSlot> slots;
    bool anyWork = false;
    /// An entry near the viewport asks for other sizes than its content's record says.
    bool stale = false;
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
        n.recorded = n.scroll >= 0 && n.group && scrolls[n.scroll].useRecord;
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
        if (n.recorded)
            CollectNearEntries(o, self);
        else
            for (const auto& child : o.Children())
                if (n.group || OnPath(child.get())) Collect(*child, self);
        // A subtree without groups or fitters has nothing to lay out: only the node itself is
        // kept (its parent's group may size it), so the steps below run over what matters.
        if (!nodes[self].work) nodes.resize(self + 1);
        if (parent >= 0 && nodes[self].work) nodes[parent].work = true;
    }

    /// The entries of a recorded content that lie in or near its viewport, found in the record.
    void CollectNearEntries(SceneObject& content, int self) {
        const Scroll& s = scrolls[nodes[self].scroll];
        const EntryRecord& r = *s.record;
        bool column = r.axis == 1;
        float viewStart = column ? s.view.y - s.contentBox.y : s.view.x - s.contentBox.x;
        float viewSize = column ? s.view.h : s.view.w;
        // A unit of slack: the exact test (OutsideView) is made on each entry found.
        float margin = viewSize * ScrollView::kEntryMargin + 1;
        auto [first, last] = r.Near(viewStart - margin, viewStart + viewSize + margin);
        const auto& kids = content.Children();
        for (size_t k = first; k < last; ++k) {
            size_t at = nodes.size();
            Collect(*kids[r.entries[k].child], self);
            if (nodes.size() > at) nodes[at].entry = static_cast<int>(k);
        }
    }

    /// After a pass over all of a content's entries: what its record needs, or no record when
    /// the content does not qualify (any group but a row or column, an entry hidden, turned,
    /// scaled or with a layout element, entries that go backwards).
    void TakeRecord(int i) {
        Node& n = nodes[i];
        EntryRecord& r = *scrolls[n.scroll].record;
        r.Drop();
        r.entries.clear();
        const auto* stack = dynamic_cast<const StackLayoutGroup*>(n.group);
        if (!stack) return;
        const auto& kids = n.rt->Owner().Children();
        bool column = stack->IsVertical();
        size_t k = 0;
        for (int j = i + 1; j < static_cast<int>(nodes.size()) && nodes[j].parent >= i; ++j) {
            const Node& c = nodes[j];
            if (c.parent != i) continue;
            if (k >= kids.size() || PartsOf(*kids[k]).rect != c.rt) return;  // a child took no part
            const RectTransform& rt = *c.rt;
            if (c.element || rt.localScale.x != 1 || rt.localScale.y != 1 || rt.localRotation.z != 0) return;
            EntryRecord::Entry e;
            e.child = static_cast<int>(k++);
            e.box = {c.box.x - n.box.x, c.box.y - n.box.y, c.box.w, c.box.h};
            e.sizes[0] = c.sizes[0];
            e.sizes[1] = c.sizes[1];
            if (!r.entries.empty()) {
                const Rect& p = r.entries.back().box;
                bool forwards = column ? e.box.y >= p.y && e.box.y + e.box.h >= p.y + p.h
                                       : e.box.x >= p.x && e.box.x + e.box.w >= p.x + p.w;
                if (!forwards) return;
            }
            r.entries.push_back(e);
        }
        if (k != kids.size()) return;
        for (int j = i + 1; j < static_cast<int>(nodes.size()) && nodes[j].parent >= i; ++j)
            if (nodes[j].parent == i) nodes[j].rt->MarkListEntry();
        r.totals[0] = n.sizes[0];
        r.totals[1] = n.sizes[1];
        r.Seal({n.box.w, n.box.h}, *stack, static_cast<int>(kids.size()));
    }

    static bool Same(const LayoutSizes& a, const LayoutSizes& b) {
        return a.min == b.min && a.preferred == b.preferred && a.flexible == b.flexible;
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
        } else if (n.recorded) {
            // The far entries are as recorded; the near ones must still ask what they asked.
            const EntryRecord& r = *scrolls[n.scroll].record;
            GatherChildren(i, axis);
            for (size_t k = 0; k < childIndex.size() && !stale; ++k) {
                int e = nodes[childIndex[k]].entry;
                if (e < 0) {
                    stale = true;
                    break;
                }
                const Rect& was = r.entries[e].box;
                stale = !Same(children[k].sizes, r.entries[e].sizes[axis]) ||
                        children[k].current != (axis == 0 ? was.w : was.h);
            }
            s = r.totals[axis];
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
        // placement fields, so a position down from the top edge is a negative offset. A child
        // already in place is not edited (an edit of a list's entry drops the list's record).
        if (axis == 0) {
            float x = pos + size * rt.pivot.x;
            if (rt.anchorMin.x == 0 && rt.anchorMax.x == 0 && rt.sizeDelta.x == size && rt.anchoredPosition.x == x)
                return;
            RectTransform::Placement& p = rt.Edit();
            p.anchorMin.x = p.anchorMax.x = 0;
            p.sizeDelta.x = size;
            p.anchoredPosition.x = x;
        } else {
            float y = -pos - size * (1 - rt.pivot.y);
            if (rt.anchorMin.y == 1 && rt.anchorMax.y == 1 && rt.sizeDelta.y == size && rt.anchoredPosition.y == y)
                return;
            RectTransform::Placement& p = rt.Edit();
            p.anchorMin.y = p.anchorMax.y = 1;
            p.sizeDelta.y = size;
            p.anchoredPosition.y = y;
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
        if (!n.group || n.recorded) return;  // recorded: its entries are where the record has them
        GatherChildren(i, axis);
        slots.resize(children.size());
        n.group->Place(axis, {n.box.w, n.box.h}, children, slots);
        for (size_t k = 0; k < childIndex.size(); ++k)
            SetAlongAxis(*nodes[childIndex[k]].rt, axis, slots[k].pos, slots[k].size);
    }

    void Run(SceneObject& root, const std::vector<SceneObject*>* onlyPaths = nullptr) {
        if (!Lay(root, onlyPaths, true)) Lay(root, onlyPaths, false);
    }

    /// One pass; false when a record it used proved stale (nothing is then settled).
    bool Lay(SceneObject& root, const std::vector<SceneObject*>* onlyPaths, bool useRecords) {
        paths = onlyPaths;
        nodes.clear();
        scrolls.clear();
        stale = false;
        for (const ScrollView* sv : ScrollView::Active()) {
            const RectTransform* content = sv->content.get();
            const RectTransform* view = sv->viewport.get() ? sv->viewport.get() : sv->GetComponent<RectTransform>();
            if (!content || !view) continue;
            Scroll s{content, content->CanvasRect(), view->CanvasRect(), &sv->Record(), false};
            if (useRecords) {
                const auto* stack = dynamic_cast<const StackLayoutGroup*>(PartsOf(content->Owner()).layoutGroup);
                s.useRecord =
                    stack && s.record->Holds({s.contentBox.w, s.contentBox.h}, content->Owner().ChildCount(), stack);
            }
            scrolls.push_back(s);
        }
        anyWork = false;
        if (root.IsDestroyed()) return true;
        Collect(root, -1);
        if (!anyWork) return true;
        for (int axis = 0; axis < 2; ++axis) {
            for (int i = 0; i < static_cast<int>(nodes.size()); ++i) Place(i);
            for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) Measure(i, axis);
            if (stale) return false;
            for (int i = 0; i < static_cast<int>(nodes.size()); ++i) Arrange(i, axis);
        }
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
            if (nodes[i].scroll >= 0 && nodes[i].group && !nodes[i].recorded) TakeRecord(i);
        return true;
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
