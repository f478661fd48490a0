// RefitOnScreenChange: the canvas and the safe-area panel follow a resized window.
#include "game/shell/RefitOnScreenChange.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/shell/CanvasScaleSetter.h"
#include "game/shell/SafeArea.h"
#include "game/shell/UIController.h"

// Keeps the layout in step with the window while this component is shown. OnShow takes the current
// size as already fitted and subscribes Refit, and OnHide ends the subscription.
void RefitOnScreenChange::OnShow() {
    fittedScreen_ = engine::App().ScreenSize();
    resized_ = GetEngine().OnScreenResized.Subscribe(this, &RefitOnScreenChange::Refit);
}

void RefitOnScreenChange::OnHide() { resized_.Disconnect(); }

void RefitOnScreenChange::Refit() {
    engine::Vec2 screen = engine::App().ScreenSize();
    // A zero side would break the division below; returning before fittedScreen_ changes means
    // that coming back to the old size costs nothing.
    if (screen == fittedScreen_ || screen.x <= 0 || screen.y <= 0) return;
    fittedScreen_ = screen;
    float aspect = screen.y / screen.x;
    if (UIController* ui = UIController::Instance()) ui->screenAspect = aspect;
    if (engine::CanvasScaler* s = scaler.get())
        s->SetMatchWidthOrHeight(aspect > CanvasScaleSetter::kTallAspect ? 0 : sceneMatch);
    // A hidden panel is passed over because SafeArea::OnShow fits it when it is next shown.
    if (SafeArea* fit = safeArea.get(); fit && fit->Owner().ActiveInHierarchy()) fit->SetScreenSize();
}
