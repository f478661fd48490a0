// The game's door to adverts: the run-time "ads allowed" switch and the interstitial requests,
// passed on to BaseAdManager.
#pragma once

#include "game/shell/Singleton.h"

class AdManager : public Singleton<AdManager> {
public:
    bool isAdsAllowed() const { return adsAllowed; }
    /// Switches adverts off for the rest of the run and hides the banner.
    void SetAdFree();
    bool isInterstitialAvailable();
    void ShowInterstitial();
    /// Told 0.1 s after an interstitial has closed; nothing to do.
    void OnInterstitialFinished(bool isCompleted);

protected:
    void OnCreate() override;

private:
    bool adsAllowed = true;
};
