// Scales a page uniformly so that it fits inside its parent.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Scales its rectangle (a page of `designSize`) uniformly so that it fits inside its parent,
/// never above its design size, hung from the parent's top edge or centred in it.
class FitToParent : public ComponentOf<FitToParent> {
public:
    Vec2 designSize{900, 1600};
    bool alignTop = true;

    /// The scale that fits `designSize` into `room` (at most 1).
    static float FitScale(Vec2 designSize, Vec2 room);

protected:
    void OnShow() override;
    void Update(float dt) override;

private:
    void Fit();
};

}  // namespace engine
