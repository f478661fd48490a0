// The canvas and its scaler.
#include "engine/ui/Canvas.h"

#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UIParts.h"

namespace engine {

UIComponent* AsUIComponent(Component* c) { return CachedCast<UIComponent>(c); }

void RequestUIRedraw() {
    // Without a running engine the request is simply dropped, so setters work there too.
    if (Engine* e = Engine::TryGet()) e->RequestRedraw();
}

bool Canvas::IsRoot() const {
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (PartsOf(*p).canvas) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    // Keeps overwriting root on the way up, so the topmost canvas wins and a scaler on a nested
    // canvas has no effect.
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (Canvas* c = PartsOf(*p).canvas) root = c;
    if (const CanvasScaler* s = root->GetComponent<CanvasScaler>()) return s->Factor(ScreenSize());
    return 1;
}

Vec2 Canvas::Size() const { return SizeAt(ScaleFactor()); }

Vec2 Canvas::SizeAt(float factor) {
    Vec2 s = ScreenSize();
    // A 1800 x 3200 screen at factor 2 gives 900 x 1600 units. A factor of zero or less returns
    // the pixel size undivided.
    return factor > 0 ? Vec2{s.x / factor, s.y / factor} : s;
}

Vec2 Canvas::ScreenSize() {
    if (Engine* e = Engine::TryGet()) {
        Vec2 s = e->App().ScreenSize();
        // A size with an empty side is not passed on; the default below stands in, as it does when
        // no engine runs.
        if (s.x > 0 && s.y > 0) return s;
    }
    return {900, 1600};
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    RequestUIRedraw();
}

float CanvasScaler::Factor(Vec2 screenSize) const {
    // This mode ignores the screen size, and a factor of zero or less counts as 1.
    if (uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor > 0 ? scaleFactor : 1;
    return CanvasScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
