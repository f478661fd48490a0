// The common base of the UI layer's components: a kind tag that lets the UI passes sort an
// object's components with one cast, and the redraw request every visible change makes.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

enum class UIKind : uint8_t {
    RECT_TRANSFORM,
    CANVAS,
    CANVAS_SCALER,
    IMAGE,
    TEXT,
    BUTTON,
    ALPHA_GROUP,
    SCROLL_VIEW,
    RECT_MASK,
    DRAWING_LAYER,
    LAYER_RAYCASTER,
    PARTICLE_BURST,
    LAYOUT_GROUP,
    LAYOUT_ELEMENT,
    CONTENT_SIZE_FITTER,
    OTHER,
};

class UIComponent : public Component {
public:
    virtual UIKind Kind() const = 0;
};

/// Base of a concrete UI component: `class Image : public UIComponentOf<Image, UIKind::IMAGE>`.
template <class T, UIKind K>
class UIComponentOf : public UIComponent {
public:
    static constexpr UIKind kKind = K;
    UIKind Kind() const override { return K; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

/// The component as a UI component, or null. Cheaper than a dynamic_cast in the per-frame
/// passes: the answer is remembered per dynamic type.
UIComponent* AsUIComponent(Component* c);

/// Something visible changed: asks the current engine (if any) to draw the next frame.
void RequestUIRedraw();

}  // namespace engine
