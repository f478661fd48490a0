// The canvas and its scaler.
#include "engine/ui/Canvas.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/RectMath.h"

namespace engine {

UIComponent* AsUIComponent(Component* c) {
    if (!c) return nullptr;
    // Keyed by the type_info's address (within one program each type has one) in a small
    // open-addressed table: this runs for every component of every shown object, twice a frame.
    // A type seen for the first time costs one dynamic_cast.
    struct Entry {
        const std::type_info* type = nullptr;
        bool isUI = false;
    };
    static std::array<Entry, 1024> table;
    const std::type_info* type = &typeid(*c);
    const size_t mask = table.size() - 1;
    size_t h = (reinterpret_cast<uintptr_t>(type) >> 4) & mask;
    for (size_t probes = 0; probes < table.size(); ++probes, h = (h + 1) & mask) {
        Entry& e = table[h];
        if (e.type == type) return e.isUI ? static_cast<UIComponent*>(c) : nullptr;
        if (!e.type) {
            UIComponent* u = dynamic_cast<UIComponent*>(c);
            e = {type, u != nullptr};
            return u;
        }
    }
    return dynamic_cast<UIComponent*>(c);  // a full table: more types than any game has
}

void RequestUIRedraw() {
    if (Engine* e = Engine::TryGet()) e->RequestRedraw();
}

bool Canvas::IsRoot() const {
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    if (const CanvasScaler* s = root->GetComponent<CanvasScaler>()) return s->Factor(ScreenSize());
    return 1;
}

Vec2 Canvas::Size() const {
    float f = ScaleFactor();
    Vec2 s = ScreenSize();
    return f > 0 ? Vec2{s.x / f, s.y / f} : s;
}

Vec2 Canvas::ScreenSize() {
    if (Engine* e = Engine::TryGet()) {
        Vec2 s = e->App().ScreenSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return {900, 1600};
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    RequestUIRedraw();
}

float CanvasScaler::Factor(Vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor > 0 ? scaleFactor : 1;
    return CanvasScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
