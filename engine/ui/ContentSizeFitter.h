// Sizes its own rectangle to what its layout group or text asks for (a scroll view's content
// grows with its rows so).
#pragma once

#include <cstdint>

#include "engine/ui/Layout.h"
#include "engine/ui/UIComponent.h"

namespace engine {

class ContentSizeFitter : public UIComponentOf<ContentSizeFitter, UIKind::CONTENT_SIZE_FITTER> {
public:
    enum class FitMode : uint8_t { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };
    FitMode horizontalFit = FitMode::UNCONSTRAINED;
    FitMode verticalFit = FitMode::UNCONSTRAINED;

    ~ContentSizeFitter() override { UnregisterLayoutDriver(this); }

protected:
    void OnShow() override { RegisterLayoutDriver(this); }
    void OnHide() override { UnregisterLayoutDriver(this); }
    void OnDestroy() override { UnregisterLayoutDriver(this); }
};

}  // namespace engine
