// The simulators' drawing layer: a canvas above the game's under the scene's persistent root, so
// it outlives the change from the start scene to the main one. It holds the test banner, the test
// interstitial and rewarded video, and the consent form, each made on first use.
//
// The layer stands for the SDK's own windows: its buttons work while the game has switched its
// own input off (the touch lock), as an advert's close button does on a phone.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"

namespace engine {
class Scene;
class SceneObject;
class Button;
class Text;
}  // namespace engine

namespace engine::ads {

class AdsLayer {
public:
    static constexpr const char* kLayerName = "AdsLayer";
    static constexpr const char* kBanner = "AdBanner";
    static constexpr const char* kInterstitial = "AdInterstitial";
    static constexpr const char* kRewarded = "AdRewarded";
    static constexpr const char* kConsentForm = "ConsentForm";
    static constexpr const char* kCloseButton = "btnCloseAd";
    static constexpr const char* kConsentButton = "btnConsent";
    static constexpr const char* kDoNotConsentButton = "btnDoNotConsent";
    /// Above every canvas the game builds.
    static constexpr int kSortOrder = 32000;

    /// The layer's canvas object, made under the persistent root when missing.
    static SceneObject& Root(Scene& scene);
    /// The banner strip (hidden when made): its label shows once an advert has loaded.
    static SceneObject& Banner(Scene& scene);
    /// Sets the strip's height from screen pixels and whether its test advert shows.
    static void LayoutBanner(Scene& scene, float heightPixels, bool filled);
    /// The full-screen test interstitial with its close button (hidden when made).
    static SceneObject& Interstitial(Scene& scene);
    /// The full-screen test rewarded video: countdown line and close button (hidden when made).
    static SceneObject& Rewarded(Scene& scene);
    /// The rewarded video's countdown line.
    static Text* RewardedCountdown(Scene& scene);
    /// The consent form with its two buttons (hidden when made).
    static SceneObject& ConsentForm(Scene& scene);
    /// The button named `name` under `panel` (null when missing).
    static Button* FindButton(SceneObject& panel, const char* name);

    /// Taps on the layer's shown buttons while the UI dispatcher is switched off: `events` are a
    /// frame's platform events; a press and release on the same button clicks it.
    class TapsWhileInputOff {
    public:
        void Handle(Scene& scene, std::span<const PlatformEvent> events);

    private:
        Ref<Button> pressed_;
    };
};

}  // namespace engine::ads
