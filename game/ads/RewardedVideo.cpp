// The rewarded video button.
#include "game/ads/RewardedVideo.h"

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/InputManager.h"

// Runs one rewarded video from tap to payout. RequestRewardAd locks the button and loads an
// advert, or reuses a held one, and a delayed StartRewardedWithDelay then stops game time and
// shows it. The reward and the close arrive as separate callbacks: the first only sets isRewarded,
// and FinishRewardedVideo reads that flag after a short wait and raises the event that listeners
// act on.
ENGINE_INVOCABLE(RewardedVideo, StartRewardedWithDelay);
// Invoke finds these methods by string, so a rename must change the strings too.
ENGINE_INVOCABLE(RewardedVideo, FinishRewardedVideo);

namespace ads = engine::ads;

// The advert stays with the original: sharing it would let one component destroy an advert the
// other still holds.
RewardedVideo::RewardedVideo(const RewardedVideo& o)
    : engine::ComponentOf<RewardedVideo>(o),
      btnContent(o.btnContent),
      spinWheel(o.spinWheel),
      btnVideo(o.btnVideo),
      errorText(o.errorText) {}

// Each showing starts afresh: an advert kept from an earlier showing is destroyed, and an
// unreported reward is forgotten.
void RewardedVideo::OnShow() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    isRewarded = false;
    if (errorText) errorText->Owner().SetActive(false);
    SetReady();
}

void RewardedVideo::OnHide() {
    // Hiding can come while the advert has time stopped, and the close handler removed below could
    // then no longer restart it.
    engine::Time().timeScale = 1;
    if (rewardedAd) {
        rewardedAd->OnAdFullScreenContentFailed.Unsubscribe(this, &RewardedVideo::HandleRewardedAdFailedToShow);
        rewardedAd->OnAdFullScreenContentClosed.Unsubscribe(this, &RewardedVideo::HandleRewardedAdClosed);
    }
}

// The disabled button is also the busy flag that RequestRewardAd tests; SetReady clears it.
void RewardedVideo::SetRequesting() {
    if (btnVideo) btnVideo->SetInteractable(false);
    if (btnContent) btnContent->SetActive(false);
    if (spinWheel) spinWheel->SetActive(true);
}

void RewardedVideo::SetReady() {
    if (btnVideo) btnVideo->SetInteractable(true);
    if (btnContent) btnContent->SetActive(true);
    if (spinWheel) spinWheel->SetActive(false);
}

void RewardedVideo::ShowMessage(const std::string& text) {
    if (!errorText) return;
    errorText->SetText(text);
    errorText->Owner().SetActive(true);
}

void RewardedVideo::RequestRewardAd() {
    // A disabled button takes no taps; this keeps a second load from starting by any other way.
    if (btnVideo && !btnVideo->interactable) return;
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    SetRequesting();
    // A held advert already has its handlers from the load, so it is shown without subscribing
    // again.
    if (rewardedAd && rewardedAd->CanShowAd()) {
        Invoke("StartRewardedWithDelay", 0.1f);
        return;
    }
    ads::AdsSdk* sdk = ads::Sdk();
    if (!sdk) {
        engine::LogError("Rewarded ad failed to load an ad with error : no advertising SDK is installed");
        HandleRewardedAdFailedToLoad();
        return;
    }
    // The load can finish after this component is gone, so the callback holds a Ref and checks it
    // before use.
    engine::Ref<RewardedVideo> self(this);
    sdk->LoadRewardedAd(
        kRewardedAdUnitId, ads::AdRequest{}, [self](std::shared_ptr<ads::RewardedAd> ad, const ads::AdError* error) {
            RewardedVideo* video = self.get();
            if (!ad || error) {
                engine::LogError("Rewarded ad failed to load an ad with error : " +
                                 (error ? error->GetMessage() : std::string()));
                if (video) video->HandleRewardedAdFailedToLoad();
                return;
            }
            engine::LogInfo("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
            if (!video) {
                // Nobody is left to hold the advert, so it is released here.
                ad->Destroy();
                return;
            }
            // The delayed call is made first and runs once the advert is held.
            video->HandleRewardedAdLoaded();
            if (video->rewardedAd && video->rewardedAd != ad) video->rewardedAd->Destroy();
            video->rewardedAd = ad;
            // A load that ends after OnHide still subscribes here, which is how a close can reach
            // a hidden object.
            ad->OnAdFullScreenContentFailed.Subscribe(video, &RewardedVideo::HandleRewardedAdFailedToShow);
            ad->OnAdFullScreenContentClosed.Subscribe(video, &RewardedVideo::HandleRewardedAdClosed);
        });
}

void RewardedVideo::HandleRewardedAdLoaded() {
    Invoke("StartRewardedWithDelay", 0.1f);
    engine::LogInfo("HandleRewardedAdLoaded event received");
}

void RewardedVideo::HandleRewardedAdFailedToLoad() { ShowMessage("Error"); }

void RewardedVideo::StartRewardedWithDelay() {
    // Checked again because hiding and reshowing during the 0.1 second delay drops the advert.
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    // This local copy keeps the advert alive through Show even if rewardedAd is reset meanwhile.
    std::shared_ptr<ads::RewardedAd> ad = rewardedAd;
    engine::Time().timeScale = 0;
    engine::Ref<RewardedVideo> self(this);
    ad->Show([self](const ads::Reward&) {
        if (RewardedVideo* video = self.get()) video->HandleUserEarnedReward();
    });
}

void RewardedVideo::HandleUserEarnedReward() { isRewarded = true; }

void RewardedVideo::HandleRewardedAdClosed() {
    engine::Time().timeScale = 1;
    // A popup closed while its video loaded is hidden by now, and a hidden object runs no
    // routine; the video was still watched, so a delayed call, which runs on hidden objects,
    // finishes it and the wallet pays.
    if (ActiveInHierarchy())
        StartRoutine(OnRewardedFinished());
    else
        Invoke("FinishRewardedVideo", kFinishDelay);
}

engine::Routine RewardedVideo::OnRewardedFinished() {
    // Read after the wait: a reward reported just after the close still counts.
    co_await engine::WaitForSeconds(kFinishDelay);
    FinishRewardedVideo();
}

void RewardedVideo::FinishRewardedVideo() {
    if (errorText) {
        if (isRewarded)
            errorText->Owner().SetActive(false);
        else
            ShowMessage(engine::Phrases().GetTranslation("UI/video_closed"));
    }
    // Raised before the flag is cleared, since the flag is the payload. With the wallet's default
    // amounts, 60 coins become 110 on true, enough for the 100-coin hint; false pays nothing.
    if (OnRewardedFinishedEvent.HasHandlers()) OnRewardedFinishedEvent.Raise(isRewarded);
    isRewarded = false;
    SetReady();
}

// No finished event is raised on this path, so the wallet pays nothing.
void RewardedVideo::HandleRewardedAdFailedToShow(const ads::AdError&) {
    engine::Time().timeScale = 1;
    ShowMessage("Error");
}
