// Finding an object's UI components.
#include "engine/ui/UIParts.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrawingLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Sorts an object's UI components into one typed slot per kind and caches the result on the
// object. PartsOf rebuilds the cache when the object's component version differs from the stored
// one; otherwise it returns the stored parts without a scan. The first live component of a kind
// keeps its slot, and the unchecked cast relies on the switch pairing each kind with its own type.
template <class T>
void First(T*& slot, UIComponent* u) {
    if (!slot) slot = static_cast<T*>(u);
}
}  // namespace

const UIParts& PartsOf(const SceneObject& o) {
    std::unique_ptr<SceneObject::ComponentView>& view = o.View();
    if (view && view->version == o.ComponentsVersion()) return static_cast<const UIParts&>(*view);
    auto parts = std::make_unique<UIParts>();
    parts->version = o.ComponentsVersion();
    for (const auto& c : o.Components()) {
        UIComponent* u = AsUIComponent(c.get());
        if (!u || u->IsDestroyedItself()) continue;
        switch (u->Kind()) {
            case UIKind::RECT_TRANSFORM:
                First(parts->rect, u);
                break;
            case UIKind::CANVAS:
                First(parts->canvas, u);
                break;
            case UIKind::IMAGE:
                First(parts->image, u);
                break;
            case UIKind::TEXT:
                // Must run before First fills the slot, or a single text would count itself as a
                // second one.
                parts->severalTexts = parts->text != nullptr;
                First(parts->text, u);
                break;
            case UIKind::BUTTON:
                First(parts->button, u);
                break;
            case UIKind::ALPHA_GROUP:
                First(parts->alphaGroup, u);
                break;
            case UIKind::RECT_MASK:
                First(parts->mask, u);
                break;
            case UIKind::DRAWING_LAYER:
                First(parts->layer, u);
                break;
            case UIKind::LAYER_RAYCASTER:
                First(parts->raycaster, u);
                break;
            case UIKind::PARTICLE_BURST:
                First(parts->particles, u);
                break;
            case UIKind::LAYOUT_GROUP:
                First(parts->layoutGroup, u);
                break;
            case UIKind::LAYOUT_ELEMENT:
                First(parts->element, u);
                break;
            case UIKind::CONTENT_SIZE_FITTER:
                First(parts->fitter, u);
                break;
            // Scroll views, canvas scalers and other kinds without a slot are passed over.
            default:
                break;
        }
    }
    // Replacing the view destroys the previous UIParts, so a reference from an earlier call must
    // not be kept across a component change.
    view = std::move(parts);
    return static_cast<const UIParts&>(*view);
}

}  // namespace engine
