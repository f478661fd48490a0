// Fits a full-screen panel to the device's safe area and keeps the banner's height clear at the
// bottom.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

class SafeArea : public engine::ComponentOf<SafeArea> {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    /// Device safe area at the last fit, pixels, origin bottom-left.
    engine::Rect safeArea;
    engine::Vec2 minAnchor;
    engine::Vec2 maxAnchor;
    /// Banner height in pixels kept clear at the bottom.
    float adSize = 0;

    static constexpr float kReferenceWidth = 900;
    static constexpr float kReferenceHeight = 1600;

    void SetScreenSize();
    void SetAdsHeight(float size);
    /// A vertical pixel size in reference units.
    float fixAdSizeHeight(float oldSize);
    /// A horizontal pixel size in reference units.
    float fixAdSizeWidth(float oldSize);

protected:
    void OnShow() override;
    void OnHide() override;
};
