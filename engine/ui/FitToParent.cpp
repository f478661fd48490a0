// FitToParent: a page scaled down to the room its parent leaves.
#include "engine/ui/FitToParent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float FitToParent::FitScale(Vec2 designSize, Vec2 room) {
    // An empty design or room gives 1, which avoids a division by zero and a page scaled to
    // nothing.
    if (designSize.x <= 0 || designSize.y <= 0 || room.x <= 0 || room.y <= 0) return 1;
    // A 900 x 1600 design in a 450 x 1200 room gives min(1, 0.5, 0.75) = 0.5.
    return std::min({1.0f, room.x / designSize.x, room.y / designSize.y});
}

void FitToParent::OnShow() { Fit(); }

void FitToParent::Update(float) { Fit(); }

void FitToParent::Fit() {
    auto* rt = GetComponent<RectTransform>();
    RectTransform* parent = rt ? rt->ParentRectTransform() : nullptr;
    if (!rt || !parent) return;
    float s = FitScale(designSize, parent->Size());
    // Fit runs on every update, so the tolerance keeps rounding noise from setting the scale
    // again.
    if (std::fabs(rt->localScale.x - s) > 1e-4f || std::fabs(rt->localScale.y - s) > 1e-4f)
        rt->SetLocalScale({s, s, 1});
}

}  // namespace engine
