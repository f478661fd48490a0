// What the game asks of an advertising SDK: initialisation, an anchored adaptive banner, and
// full-screen interstitial and rewarded adverts. The offline simulator (AdsSimulator.h)
// implements it; an adapter over a real mobile SDK can take its place without the game noticing.
//
// Threads: Initialize's completion may arrive on any thread (a real SDK reports it from its own),
// so its receiver hands the work over with RunOnMainThread. Everything else — load completions,
// the full-screen events and the reward callback — an implementation delivers on the engine's
// main thread (an adapter whose SDK does otherwise hands them over with engine::RunOnMainThread
// before calling back).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/events/Event.h"

namespace engine::ads {

/// Why a load or a show did not happen.
class AdError {
public:
    AdError() = default;
    AdError(int code, std::string message) : code_(code), message_(std::move(message)) {}
    int GetCode() const { return code_; }
    /// The SDK's text for it ("No fill").
    const std::string& GetMessage() const { return message_; }
    std::string ToString() const;

private:
    int code_ = 0;
    std::string message_;
};

/// The SDK's account of how an advert was served.
class ResponseInfo {
public:
    ResponseInfo() = default;
    explicit ResponseInfo(std::string text) : text_(std::move(text)) {}
    const std::string& ToString() const { return text_; }

private:
    std::string text_;
};

/// Targeting of one request; the game sends them empty.
struct AdRequest {};

/// The banner's size in density-independent units (the SDK's own); kFullWidth as the width asks
/// for the whole screen width.
struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 0;
    int height = 0;
};

enum class AdPosition { TOP, BOTTOM };

/// What the SDK reports when it has initialised; the game does not examine it.
struct InitializationStatus {
    bool ready = true;
};

struct Reward {
    std::string type;
    double amount = 0;
};

/// A banner placed by the SDK above the game's screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Its height in screen pixels, known as soon as the view exists.
    virtual float GetHeightInPixels() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

/// What interstitial and rewarded adverts share. The events are raised on the main thread.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    /// True while it is loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    /// The player closed it.
    Event<> OnAdFullScreenContentClosed;
    /// It could not be shown.
    Event<const AdError&> OnAdFullScreenContentFailed;
    /// It covers the screen now.
    Event<> OnAdFullScreenContentOpened;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    /// Shows it; `onUserEarnedReward` runs (on the main thread) once the player has earned it.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

/// A load's outcome: an advert, or none with an error (either may be missing).
using InterstitialLoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
using RewardedLoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    /// Starts the SDK; `onComplete` may run on another thread.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    /// Runs `action` on the main thread in the next frame; safe from any thread.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    /// The anchored adaptive banner size for `width` (or AdSize::kFullWidth) in the current
    /// orientation.
    virtual AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    InterstitialLoadCallback onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                RewardedLoadCallback onLoaded) = 0;
};

/// The SDK the program installed (null: none, and the game shows no adverts). Not owned.
void SetSdk(AdsSdk* sdk);
AdsSdk* Sdk();

}  // namespace engine::ads
