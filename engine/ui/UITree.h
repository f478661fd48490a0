// A flat, drawing-ordered snapshot of the active UI objects: rectangles, transforms to screen
// pixels, alpha-group state, clipping and drawing layers. Drawing and tap dispatch both read it;
// it is rebuilt whenever either needs it (the arrays are reused, so a steady screen allocates
// nothing).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectMath.h"

namespace engine {

class Scene;
class SceneObject;
class RectTransform;
class Image;
class Text;
class Button;
class ParticleBurst;
class ScrollView;
class Canvas;
class Component;
struct EntryRecord;

struct UINode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;  ///< null: takes its parent's rectangle
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    ParticleBurst* particles = nullptr;
    int parent = -1;
    int batch = 0;
    /// One past the last node of its subtree.
    int end = 0;
    /// Laid-out rectangle, canvas units (top-left origin, y down).
    Rect box;
    Vec2 pivot{0.5f, 0.5f};
    /// Laid-out canvas position to screen pixels.
    Affine toScreen;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Index into UITree::clips, or -1.
    int clip = -1;
};

/// A run of nodes drawn together: a root canvas, or a drawing layer raised out of its canvas.
struct UIBatch {
    int root = 0;
    int sortOrder = 0;
    int sequence = 0;
    bool receivesTaps = true;
    /// Scale from canvas units to pixels of its canvas.
    float scale = 1;
};

class UITree {
public:
    std::vector<UINode> nodes;
    std::vector<UIBatch> batches;
    /// Clip rectangles in screen pixels (already cut by the clips above them).
    std::vector<Rect> clips;
    /// Batches in drawing order (lowest sort order first).
    std::vector<int> order;

    void Build(const Scene& scene);
    /// Topmost node that takes taps at `screenPoint`, or -1.
    int HitTest(Vec2 screenPoint) const;
    /// Whether the node would take a tap at that point (ignoring what lies above).
    bool NodeTakesTap(const UINode& n, Vec2 screenPoint) const;

private:
    void Visit(SceneObject& o, int parent, int batch, float canvasScale);
    /// Whether the node, a direct child of a scroll view's content, lies wholly outside the
    /// viewport and its margin (ScrollView::kEntryMargin): then neither it nor its subtree is
    /// walked, drawn or tapped.
    bool OutsideScrollViewport(const UINode& n, int parent) const;
    /// Visits the children of a scroll view's content (node `self`) that may lie in or near
    /// its viewport, as found in the content's record; false when the record does not hold.
    bool VisitNearEntries(SceneObject& content, int self, const EntryRecord& record, int batch, float canvasScale);
    /// Content rectangles of the shown scroll views and their records, for this build.
    struct ScrollContent {
        const RectTransform* content;
        const EntryRecord* record;
    };
    std::vector<ScrollContent> scrollContents_;
    int tapSequence_ = 0;
};

}  // namespace engine
