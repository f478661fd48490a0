// Drawing layers: a subtree drawn in an order of its own, above (or below) the rest.
//
// With `overrideSorting`, the layer's subtree leaves its canvas's drawing order and is drawn
// with the canvases and layers by `sortingOrder` (ties: tree order), so sort order 1 draws it
// over everything of a canvas of order 0 — the tutorial raises an element above its overlay so.
// A raised subtree only takes taps when its object also carries a LayerRaycaster (without one,
// taps pass through it as if it were not there). To lower it, destroy the LayerRaycaster, then
// the DrawingLayer.
#pragma once

#include "engine/ui/UIComponent.h"

namespace engine {

class DrawingLayer : public UIComponentOf<DrawingLayer, UIKind::DRAWING_LAYER> {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
    /// Kept for the scene's vocabulary; drawing is always at whole pixels of the canvas scale.
    bool overridePixelPerfect = false;

    void SetOverrideSorting(bool on);
    void SetSortingOrder(int order);
};

/// The tap receiver of a raised drawing layer (on the same object).
class LayerRaycaster : public UIComponentOf<LayerRaycaster, UIKind::LAYER_RAYCASTER> {
public:
    bool enabled = true;
};

}  // namespace engine
