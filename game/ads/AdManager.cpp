// The advert facade.
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "game/ads/BaseAdManager.h"

// Passes advert requests on to BaseAdManager when there is one, and otherwise does nothing or
// reports that no advert is available.
void AdManager::OnCreate() { Singleton<AdManager>::OnCreate(); }

void AdManager::SetAdFree() {
    // Cleared before the banner is hidden, so handlers told of the new banner size already see
    // adverts as not allowed.
    adsAllowed = false;  // for the rest of the run; never stored
    if (BaseAdManager* ads = BaseAdManager::Instance()) ads->HideBanner();
}

bool AdManager::isInterstitialAvailable() {
    BaseAdManager* ads = BaseAdManager::Instance();
    return ads && ads->isInterstitialAvailable();
}

void AdManager::ShowInterstitial() {
    if (BaseAdManager* ads = BaseAdManager::Instance()) ads->ShowInterstitial();
}

void AdManager::OnInterstitialFinished(bool isCompleted) {
    engine::LogDebug(
        engine::Format("AdManager: interstitial finished ({})", isCompleted ? "completed" : "not completed"));
}
