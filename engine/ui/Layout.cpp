// The layout pass over layout groups, content size fitters, layout elements and texts.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct Node {
    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Text* text = nullptr;
    int parent = -1;
    LayoutSizes sizes[2];
};

/// Reused between passes so a steady screen lays out without allocating.
struct Pass {
    std::vector<Node> nodes;
    std::vector<int> childIndex;  // children of the group being handled
    std::vector<LayoutGroup::Child> children;
    std::vector<LayoutSlot> slots;
    bool anyWork = false;

    void Collect(SceneObject& o, int parent) {
        if (!o.ActiveInHierarchy()) return;
        RectTransform* rt = nullptr;
        Node n;
        for (const auto& c : o.Components()) {
            auto* u = dynamic_cast<UIComponent*>(c.get());
            if (!u || u->IsDestroyed()) continue;
            switch (u->Kind()) {
                case UIKind::RECT_TRANSFORM: rt = rt ? rt : static_cast<RectTransform*>(u); break;
                case UIKind::LAYOUT_GROUP: n.group = n.group ? n.group : static_cast<LayoutGroup*>(u); break;
                case UIKind::CONTENT_SIZE_FITTER:
                    n.fitter = n.fitter ? n.fitter : static_cast<ContentSizeFitter*>(u);
                    break;
                case UIKind::LAYOUT_ELEMENT:
                    n.element = n.element ? n.element : static_cast<LayoutElement*>(u);
                    break;
                case UIKind::TEXT: {
                    auto* t = static_cast<Text*>(u);
                    if (!n.text && t->enabled) n.text = t;
                    break;
                }
                default: break;
            }
        }
        if (!rt) return;  // not a UI object: its subtree takes no part
        n.rt = rt;
        n.parent = parent;
        anyWork = anyWork || n.group || n.fitter;
        int self = static_cast<int>(nodes.size());
        nodes.push_back(n);
        for (const auto& child : o.Children()) Collect(*child, self);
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
                Vec2 size = nodes[j].rt->Size();
                children.push_back({nodes[j].sizes[axis], axis == 0 ? size.x : size.y});
            } else if (nodes[j].parent < i) {
                break;  // left node i's subtree
            }
        }
    }

    void Measure(int i, int axis) {
        Node& n = nodes[i];
        LayoutSizes s;
        Vec2 own = n.rt->Size();
        if (n.group) {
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
            rt.anchorMin.x = rt.anchorMax.x = 0;
            rt.sizeDelta.x = size;
            rt.anchoredPosition.x = pos + size * rt.pivot.x;
        } else {
            rt.anchorMin.y = rt.anchorMax.y = 1;
            rt.sizeDelta.y = size;
            rt.anchoredPosition.y = -pos - size * (1 - rt.pivot.y);
        }
    }

    void Arrange(int i, int axis) {
        Node& n = nodes[i];
        if (n.fitter) {
            auto mode = axis == 0 ? n.fitter->horizontalFit : n.fitter->verticalFit;
            if (mode != ContentSizeFitter::FitMode::UNCONSTRAINED) {
                // A fitted text measures its height at the width it was just given.
                if (axis == 1 && n.text && !n.group) Measure(i, axis);
                float want = mode == ContentSizeFitter::FitMode::MIN_SIZE ? n.sizes[axis].min
                                                                           : n.sizes[axis].preferred;
                Vec2 now = n.rt->Size();
                if ((axis == 0 ? now.x : now.y) != want)
                    n.rt->SetSizeWithCurrentAnchors(axis == 0 ? Axis::HORIZONTAL : Axis::VERTICAL, want);
            }
        }
        if (!n.group) return;
        GatherChildren(i, axis);
        slots.resize(children.size());
        n.group->Place(axis, n.rt->Size(), children, slots);
        for (size_t k = 0; k < childIndex.size(); ++k)
            SetAlongAxis(*nodes[childIndex[k]].rt, axis, slots[k].pos, slots[k].size);
    }

    void Run(SceneObject& root) {
        nodes.clear();
        anyWork = false;
        Collect(root, -1);
        if (!anyWork) return;
        for (int axis = 0; axis < 2; ++axis) {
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

void RunLayout(Scene& scene) {
    for (const auto& r : scene.Roots()) RunLayout(*r);
}

void ForceRebuildLayoutImmediate(RectTransform& rect) { RunLayout(rect.Owner()); }

}  // namespace engine
