// Drives the banner and the interstitial through the advertising SDK: initialises it on start,
// then creates one bottom banner (publishing its height) and keeps one interstitial loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/events/Event.h"
#include "engine/time/Routine.h"
#include "game/shell/Singleton.h"

class BaseAdManager : public Singleton<BaseAdManager> {
public:
    BaseAdManager();
    /// A copy takes the ad unit identifiers, not the SDK's banner or advert.
    BaseAdManager(const BaseAdManager& o);

    /// The banner's height in screen pixels; 0 until the banner is made and after it is hidden.
    float bannerHeight = 0;
    /// Raised with the new bannerHeight.
    static inline engine::Event<float> OnChangeAdsSize;

    void InitBanner();
    void InitInterstitial();
    void RequestInterstitial();
    void ShowBanner();
    void HideBanner();
    float GetBannerHeigth() const { return bannerHeight; }
    bool isInterstitialAvailable();
    void ShowInterstitial();
    /// Also the name of the delayed call ShowInterstitial makes.
    void StartInterstitialWithDelay();
    /// The interstitial closed.
    void HandleOnAdClosed();
    /// The interstitial failed to show.
    void HandleOnAdClosed(const engine::ads::AdError& error);
    /// The SDK's initialisation, on the main thread.
    void HandleInitCompleteAction();

    /// The held interstitial, for tests and the driver (null when none).
    engine::ads::InterstitialAd* HeldInterstitial() const { return interstitial.get(); }
    bool HasBannerView() const { return bannerView != nullptr; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine NotifyInterstitialFinished();

    std::string bannerAdUnitId_google;
    std::string interstitialAdUnitId_google;
    std::string bannerAdUnitId_iOS;
    std::string interstitialAdUnitId_iOS;
    std::unique_ptr<engine::ads::BannerView> bannerView;
    std::shared_ptr<engine::ads::InterstitialAd> interstitial;
};
