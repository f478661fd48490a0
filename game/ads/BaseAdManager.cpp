// The banner and the interstitial.
#include "game/ads/BaseAdManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/ads/AdManager.h"

// Runs the banner and the interstitial through the advertising SDK. OnStart initialises the SDK,
// and its completion, brought back to the main thread, creates the banner and loads the first
// interstitial. Showing an interstitial stops game time; its closing or failing restarts time,
// loads the next one and tells AdManager shortly after. SDK callbacks hold a Ref and check it,
// since this object may be gone when they arrive. The registration here goes with the Invoke by
// name in ShowInterstitial, so the two names must match.
ENGINE_INVOCABLE(BaseAdManager, StartInterstitialWithDelay);

namespace ads = engine::ads;

namespace {
bool AdsAllowed() {
    // With no AdManager present, adverts count as not allowed.
    AdManager* manager = AdManager::Instance();
    return manager && manager->isAdsAllowed();
}
}  // namespace

BaseAdManager::BaseAdManager()
    : bannerAdUnitId_google("ca-app-pub-0000000000000000/1000000001"),
      interstitialAdUnitId_google("ca-app-pub-0000000000000000/1000000002"),
      bannerAdUnitId_iOS("ca-app-pub-0000000000000000/2000000001"),
      interstitialAdUnitId_iOS("ca-app-pub-0000000000000000/2000000002") {}

// Copies the settings and the height but neither the banner view nor the interstitial, so two
// managers never destroy the same advert object.
BaseAdManager::BaseAdManager(const BaseAdManager& o)
    : Singleton<BaseAdManager>(o),
      bannerHeight(o.bannerHeight),
      bannerAdUnitId_google(o.bannerAdUnitId_google),
      interstitialAdUnitId_google(o.interstitialAdUnitId_google),
      bannerAdUnitId_iOS(o.bannerAdUnitId_iOS),
      interstitialAdUnitId_iOS(o.interstitialAdUnitId_iOS) {}

void BaseAdManager::OnStart() {
    ads::AdsSdk* sdk = ads::Sdk();
    if (!sdk) {
        engine::LogWarning("BaseAdManager: no advertising SDK is installed; no adverts this run");
        return;
    }
    engine::Ref<BaseAdManager> self(this);
    sdk->Initialize([self](const ads::InitializationStatus&) {
        // May run on the SDK's own thread: nothing of the game is touched here.
        if (ads::AdsSdk* s = ads::Sdk())
            s->RunOnMainThread([self] {
                // The object may have been destroyed between the SDK's answer and this call, so
                // the Ref is resolved only here, on the main thread.
                if (BaseAdManager* manager = self.get()) manager->HandleInitCompleteAction();
            });
    });
}

void BaseAdManager::OnDestroy() {
    if (interstitial) {
        // Unsubscribed before Destroy, so that no close event can reach HandleOnAdClosed and start
        // a new load during teardown.
        interstitial->OnAdFullScreenContentClosed.UnsubscribeAll(this);
        interstitial->OnAdFullScreenContentFailed.UnsubscribeAll(this);
        interstitial->Destroy();
        interstitial.reset();
    }
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
}

void BaseAdManager::HandleInitCompleteAction() {
    InitBanner();
    InitInterstitial();
}

void BaseAdManager::InitBanner() {
    if (!AdsAllowed()) return;
    ads::AdsSdk* sdk = ads::Sdk();
    if (!sdk) return;
    ads::AdSize size = sdk->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(ads::AdSize::kFullWidth);
    // A repeated call replaces the old banner instead of leaving two on screen.
    if (bannerView) bannerView->Destroy();
    bannerView = sdk->CreateBannerView(bannerAdUnitId_google, size, ads::AdPosition::BOTTOM);
    if (!bannerView) return;
    bannerView->LoadAd(ads::AdRequest{});
    // The height is known before the advert arrives; a banner that never fills keeps its space.
    bannerHeight = bannerView->GetHeightInPixels();
    if (OnChangeAdsSize.HasHandlers()) OnChangeAdsSize.Raise(bannerHeight);
    bannerView->Hide();
    bannerView->Show();
}

// Drops the current interstitial and starts loading another. The load answers through a callback,
// so isInterstitialAvailable stays false until a new advert has arrived.
void BaseAdManager::InitInterstitial() {
    if (interstitial) {
        interstitial->OnAdFullScreenContentClosed.UnsubscribeAll(this);
        interstitial->OnAdFullScreenContentFailed.UnsubscribeAll(this);
        interstitial->Destroy();
        interstitial.reset();
    }
    ads::AdsSdk* sdk = ads::Sdk();
    if (!sdk) return;
    engine::Ref<BaseAdManager> self(this);
    sdk->LoadInterstitialAd(
        interstitialAdUnitId_google, ads::AdRequest{},
        [self](std::shared_ptr<ads::InterstitialAd> ad, const ads::AdError* error) {
            if (!ad || error) {
                // No retry: the next load comes with the next close, or with RequestInterstitial.
                engine::LogError("interstitial ad failed to load an ad with error : " +
                                 (error ? error->GetMessage() : std::string()));
                return;
            }
            BaseAdManager* manager = self.get();
            if (!manager) {
                // Nobody is left to own the advert, so it is destroyed here.
                ad->Destroy();
                return;
            }
            engine::LogInfo("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
            // Two loads may overlap, for example RequestInterstitial called while one is under
            // way; the later arrival then replaces the earlier.
            if (manager->interstitial && manager->interstitial != ad) manager->interstitial->Destroy();
            manager->interstitial = ad;
            // HandleOnAdClosed is overloaded, and the cast picks the version that matches the
            // event's argument.
            ad->OnAdFullScreenContentFailed.Subscribe(
                manager, static_cast<void (BaseAdManager::*)(const ads::AdError&)>(&BaseAdManager::HandleOnAdClosed));
            ad->OnAdFullScreenContentClosed.Subscribe(
                manager, static_cast<void (BaseAdManager::*)()>(&BaseAdManager::HandleOnAdClosed));
        });
}

void BaseAdManager::RequestInterstitial() { InitInterstitial(); }

void BaseAdManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void BaseAdManager::HideBanner() {
    if (bannerView) bannerView->Hide();
    // Handlers are told of height 0, so a layout that kept room for the banner can take it back.
    bannerHeight = 0;
    OnChangeAdsSize.Raise(bannerHeight);
}

bool BaseAdManager::isInterstitialAvailable() { return interstitial && interstitial->CanShowAd(); }

void BaseAdManager::ShowInterstitial() {
    if (!AdsAllowed()) return;
    // Permission is checked when the request is made; whether an advert is ready is checked when
    // the delay has passed.
    Invoke("StartInterstitialWithDelay", 0.1f);
}

void BaseAdManager::StartInterstitialWithDelay() {
    // Must come before time is stopped: if nothing is shown, no close event follows to start time
    // again.
    if (!interstitial || !interstitial->CanShowAd()) return;
    std::shared_ptr<ads::InterstitialAd> ad = interstitial;  // its handlers may replace it
    engine::Time().timeScale = 0;
    ad->Show();
}

void BaseAdManager::HandleOnAdClosed() {
    // Failing to show leads here too, through the overload below; otherwise game time would remain
    // at 0 after a failed advert.
    engine::Time().timeScale = 1;
    // This may release the advert whose event is being handled, which is why
    // StartInterstitialWithDelay keeps its own shared pointer during Show.
    InitInterstitial();
    StartRoutine(NotifyInterstitialFinished());
}

void BaseAdManager::HandleOnAdClosed(const ads::AdError&) { HandleOnAdClosed(); }

engine::Routine BaseAdManager::NotifyInterstitialFinished() {
    co_await engine::WaitForSeconds(0.1f);
    // AdManager is looked up after the wait, as it may have gone in the meantime.
    if (AdManager* manager = AdManager::Instance()) manager->OnInterstitialFinished(true);
}
