// The layout pass: sizes and places children of layout groups and fits content size fitters.
//
// Per axis (x first, since a text's height depends on its width): what each object asks for is
// gathered from the leaves up, then fitters and groups set sizes and places from the top down.
// The UI system runs it in the layout step of each frame over the subtrees of shown groups and
// fitters (which register themselves when shown); a rectangle's own anchors need no pass
// (rectangles are always computed from their parents).
#pragma once

namespace engine {

class RectTransform;
class SceneObject;
class Scene;
class UIComponent;

/// Lays out the active subtree of `root`.
void RunLayout(SceneObject& root);
/// Lays out every active object of the scene: each outermost shown group or fitter's subtree.
void RunLayout(Scene& scene);
/// Groups and fitters call these as they are shown and hidden.
void RegisterLayoutDriver(UIComponent* driver);
void UnregisterLayoutDriver(UIComponent* driver);
/// Lays out `rect`'s subtree now (within its current rectangle), in the middle of a frame.
void ForceRebuildLayoutImmediate(RectTransform& rect);

}  // namespace engine
