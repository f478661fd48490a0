// The staggered pop-in of a screen's items when the screen is shown.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class AnimateContent : public engine::ComponentOf<AnimateContent> {
public:
    /// The items that pop in, in order.
    std::vector<engine::Ref<engine::SceneObject>> gameObjects;
    /// Span over which the items pop in.
    float totalTime = 0.8f;
    /// Delay before the first item.
    float wait = 0;

protected:
    void OnShow() override;
};
