// A desktop window the player resizes is a screen of a new shape (phones keep theirs).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasScaler;
}
class SafeArea;

/// On a new screen size the canvas scaler makes the tall test again against the scene's own
/// factor, and the safe-area panel fits itself again, so the banner's room stays at the new
/// bottom. A change of the safe area alone is not followed, as on a phone.
class RefitOnScreenChange : public engine::ComponentOf<RefitOnScreenChange> {
public:
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<SafeArea> safeArea;
    /// The factor the scene gives ordinary screens.
    float sceneMatch = 1;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Refit();

    engine::Vec2 fittedScreen_;
    engine::Connection resized_;
};
