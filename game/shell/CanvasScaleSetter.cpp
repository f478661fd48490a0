// Scales tall screens by width.
#include "game/shell/CanvasScaleSetter.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/shell/UIController.h"

// Switches the canvas scaler to match width, once at start, when the aspect is above 1.86; exactly
// 1.86 leaves the scaler as it is.
void CanvasScaleSetter::OnStart() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) {
        engine::LogWarning(engine::Format("CanvasScaleSetter on \"{}\": no canvas scaler", Owner().Name()));
        return;
    }
    if (UIController::Instance()->screenAspect > kTallAspect) scaler->SetMatchWidthOrHeight(0);
}
