// The offline advertising SDK: draws clearly marked test adverts in its own layer (AdsLayer.h)
// and decides every outcome from its settings, the `--ads` keys:
//   init=ok|never      ok: the SDK reports its initialisation 0.1 s after Initialize
//   fill=1|0           0: every load fails with "No fill"
//   show=ok|fail       fail: showing a full-screen advert fails
//   latency=S          real seconds a load takes
//   reward-after=S     real seconds a rewarded video plays before it grants the reward
// It counts real time (the engine's realtimeSinceStartup), not game time, which stands still
// while its adverts show. The initialisation is reported through its callback executor (a thread
// of its own on the desktop, as a real SDK's; the main thread in the browser); load results,
// full-screen events and rewards come on the main thread, in the frame step of the frame systems'
// animation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdsLayer.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/CallbackExecutor.h"
#include "engine/scene/Engine.h"

namespace engine::ads {

struct SimulatorSettings {
    bool initOk = true;
    bool fill = true;
    bool showOk = true;
    double latency = 0.3;
    double rewardAfter = 5;

    /// Applies "K=V,..." (empty: nothing). On a bad key or value nothing changes and the error
    /// text is returned; "" on success.
    std::string Apply(std::string_view keys);
};

class AdsSimulator : public AdsSdk, public FrameSystem {
public:
    /// Registers itself as a frame system of `engine`. `callbacks` delivers what a real SDK
    /// reports from its own threads (it must outlive the simulator); null: the main thread.
    explicit AdsSimulator(Engine& engine, SimulatorSettings settings = {}, CallbackExecutor* callbacks = nullptr);
    ~AdsSimulator() override;
    AdsSimulator(const AdsSimulator&) = delete;
    AdsSimulator& operator=(const AdsSimulator&) = delete;

    /// The script's `ads` command: changes settings from now on ("" or an error text).
    std::string Apply(std::string_view keys) { return settings_.Apply(keys); }
    const SimulatorSettings& Settings() const { return settings_; }

    // AdsSdk
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void RunOnMainThread(std::function<void()> action) override;
    AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            InterstitialLoadCallback onLoaded) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedLoadCallback onLoaded) override;

    // FrameSystem
    void OnInput(std::span<const PlatformEvent> events) override;
    void OnAnimate(float dt, float unscaledDt) override;
    bool IsAnimating() const override;

    /// Screen pixels per density-independent unit (a phone 360 units wide).
    float Density() const;
    /// True while a test interstitial or rewarded video covers the screen.
    bool ShowingFullScreen() const;
    /// Loads asked for so far (banner, interstitial, rewarded).
    int LoadsRequested() const { return loadsRequested_; }

    static constexpr double kInitDelay = 0.1;

    struct Shared;  ///< what the simulator's adverts share with it (AdsSimulator.cpp)

private:
    struct Pending {
        double due = 0;
        std::function<bool()> ready;  ///< null: due by time alone
        std::function<void()> run;
    };
    void After(double seconds, std::function<void()> run, std::function<bool()> ready = nullptr);
    double Now() const;

    Engine& engine_;
    SimulatorSettings settings_;
    std::shared_ptr<Shared> shared_;
    std::vector<Pending> pending_;
    AdsLayer::TapsWhileInputOff taps_;
    int loadsRequested_ = 0;
    MainThreadExecutor mainThread_;
    CallbackExecutor& callbacks_;
};

}  // namespace engine::ads
