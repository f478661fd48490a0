// Fits a panel to the safe area, with the banner kept clear.
#include "game/shell/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/BaseAdManager.h"

// Turns the device's safe area and the banner height into the panel's anchors. Showing the panel,
// a banner size event and RefitOnScreenChange all end in SetScreenSize, which works the anchors
// out anew from the screen, the safe area and adSize, so nothing builds up over repeated calls.
void SafeArea::OnShow() {
    BaseAdManager::OnChangeAdsSize.Subscribe(this, &SafeArea::SetAdsHeight);
    // The event tells of changes, so the height in force at this moment has to be read here.
    adSize = BaseAdManager::Instance()->bannerHeight;
    SetScreenSize();
}

void SafeArea::OnHide() { BaseAdManager::OnChangeAdsSize.Unsubscribe(this, &SafeArea::SetAdsHeight); }

void SafeArea::SetAdsHeight(float size) {
    adSize = size;
    SetScreenSize();
}

float SafeArea::fixAdSizeHeight(float oldSize) {
    float height = static_cast<float>(static_cast<int>(engine::App().ScreenSize().y));
    if (height <= 0) return 0;
    return kReferenceHeight / height * oldSize;
}

float SafeArea::fixAdSizeWidth(float oldSize) {
    float width = static_cast<float>(static_cast<int>(engine::App().ScreenSize().x));
    if (width <= 0) return 0;
    return kReferenceWidth / width * oldSize;
}

void SafeArea::SetScreenSize() {
    rectTransform = GetComponent<engine::RectTransform>();
    if (!rectTransform) {
        engine::LogWarning(engine::Format("SafeArea on \"{}\": no rectangle to fit", Owner().Name()));
        return;
    }
    engine::Vec2 screen = engine::App().ScreenSize();
    float width = static_cast<float>(static_cast<int>(screen.x));
    float height = static_cast<float>(static_cast<int>(screen.y));
    // Leaving before any anchor is touched keeps the last good fit and avoids dividing by zero.
    if (width <= 0 || height <= 0) {
        engine::LogWarning(engine::Format("SafeArea on \"{}\": screen {} x {} cannot be fitted; left as it is",
                                          Owner().Name(), width, height));
        return;
    }
    float sx = kReferenceWidth / width;
    float sy = kReferenceHeight / height;
    safeArea = engine::App().SafeArea();
    minAnchor = {sx * safeArea.x, sy * safeArea.y};
    maxAnchor = {sx * safeArea.x + sx * safeArea.w, sy * safeArea.y + sy * safeArea.h};
    // The banner is stacked on top of the safe area's lower inset. On a 1080 x 2400 screen with
    // safeArea.y = 60 and adSize = 120, sy is 2/3, bottom is 40 + 80 = 120 reference units, and
    // the lower anchor becomes 120 / 1600 = 0.075, the same as 180 / 2400.
    float bottom = sy * safeArea.y + adSize * (kReferenceHeight / height);
    minAnchor = {minAnchor.x / kReferenceWidth, bottom / kReferenceHeight};
    maxAnchor = {maxAnchor.x / kReferenceWidth, maxAnchor.y / kReferenceHeight};
    rectTransform->SetAnchorMax(maxAnchor);
    rectTransform->SetAnchorMin(minAnchor);
    // Children are laid out within the new anchors in this same frame.
    engine::ForceRebuildLayoutImmediate(*rectTransform);
}
