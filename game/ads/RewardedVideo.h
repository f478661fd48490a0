// The button that offers a rewarded video: a tap loads the advert and shows it; when it closes,
// OnRewardedFinishedEvent tells whether the player earned the reward.
#pragma once

#include <memory>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RewardedVideo : public engine::ComponentOf<RewardedVideo> {
public:
    RewardedVideo() = default;
    /// A copy takes the widgets, not the advert.
    RewardedVideo(const RewardedVideo& o);

    /// The button's normal content, hidden while an advert is requested.
    engine::Ref<engine::SceneObject> btnContent;
    /// The spinner shown while an advert is requested.
    engine::Ref<engine::SceneObject> spinWheel;
    /// Its tap is bound in the scene to RequestRewardAd.
    engine::Ref<engine::Button> btnVideo;
    /// The button's message line; may be absent.
    engine::Ref<engine::Text> errorText;

    /// Raised after each closed advert with whether the reward was earned.
    static inline engine::Event<bool> OnRewardedFinishedEvent;

    void RequestRewardAd();
    /// Also the name of the delayed call.
    void StartRewardedWithDelay();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow(const engine::ads::AdError& error);
    void HandleUserEarnedReward();
    engine::Routine OnRewardedFinished();
    /// The end of a closed video, kFinishDelay after the close: the message line, the event,
    /// the button ready again. Also the name of the delayed call.
    void FinishRewardedVideo();

    /// The held advert, for tests (null when none).
    engine::ads::RewardedAd* HeldAd() const { return rewardedAd.get(); }

    /// Seconds from the close to the finished event.
    static constexpr float kFinishDelay = 0.1f;
    static constexpr const char* kRewardedAdUnitId = "ca-app-pub-0000000000000000/1000000003";

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void SetRequesting();
    void SetReady();
    void ShowMessage(const std::string& text);

    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    bool isRewarded = false;
};
