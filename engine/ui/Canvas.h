// The root of a UI tree, and the scaler that fits the reference canvas to the screen.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UIComponent.h"

namespace engine {

/// Placed on a root object with a RectTransform. The canvas covers the screen; its size in
/// canvas units is the screen size divided by its scale factor. Canvases draw in `sortOrder`
/// (ties: tree order); its widgets take taps unless `receivesTaps` is false.
class Canvas : public UIComponentOf<Canvas, UIKind::CANVAS> {
public:
    int sortOrder = 0;
    bool receivesTaps = true;

    /// True when no ancestor carries a Canvas (nested canvases are plain rectangles).
    bool IsRoot() const;
    /// Canvas units to screen pixels (from the CanvasScaler on the root canvas; 1 without one).
    float ScaleFactor() const;
    /// The canvas size in canvas units.
    Vec2 Size() const;
    /// The canvas size at a given scale factor (the screen in canvas units).
    static Vec2 SizeAt(float factor);
    /// The screen size in pixels (the reference canvas when no engine runs).
    static Vec2 ScreenSize();
};

/// Scales a canvas with the screen: at the reference resolution one canvas unit is one pixel.
class CanvasScaler : public UIComponentOf<CanvasScaler, UIKind::CANVAS_SCALER> {
public:
    enum class ScaleMode : uint8_t { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };
    ScaleMode uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    Vec2 referenceResolution{900, 1600};
    /// 0: match the width, 1: match the height, between: a log-space blend.
    float matchWidthOrHeight = 0;
    /// CONSTANT_PIXEL_SIZE only.
    float scaleFactor = 1;

    void SetMatchWidthOrHeight(float match);
    float Factor(Vec2 screenSize) const;
};

}  // namespace engine
