// The advertising and consent pieces of the scenes, each in the one place it joins them.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/BaseAdManager.h"
#include "game/ads/RewardedVideo.h"
#include "game/ads/UMP.h"
#include "scenes/Pages.h"

namespace scenes {

void AddAdManagers(Builder& b, engine::SceneObject* managers) {
    // The ad unit identifiers are the managers' own configuration.
    b.Plain(managers, "AdManager")->AddComponent<AdManager>();
    b.Plain(managers, "BaseAdManager")->AddComponent<BaseAdManager>();
}

void AttachRewardedVideo(const RewardedButtonParts& parts) {
    auto* button = parts.btnVideo->GetComponent<engine::Button>();
    auto* video = parts.btnVideo->AddComponent<RewardedVideo>();
    video->btnContent = parts.btnContent;
    video->spinWheel = parts.spinWheel;
    video->btnVideo = button;
    video->errorText = parts.errorText;
    OnClick(button, video, &RewardedVideo::RequestRewardAd);
}

void AddConsent(Builder&, engine::SceneObject* root) { root->AddComponent<UMP>(); }

}  // namespace scenes
