// The offline advertising SDK and its test adverts.
#include "engine/ads/AdsSimulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine::ads {

// ---- settings ----

namespace {

// Plays the part of an advertising SDK with no network: loads, failures and the initialisation
// report are queued by After with a due time, and OnAnimate runs them on a later frame. Adverts
// and banners hold the Shared state weakly, so their calls do nothing once the simulator is gone.
// One full-screen advert shows at a time; Shared records it, counts down to its reward and raises
// its events, while AdsLayer supplies the widgets. A press on a close button leads to
// Shared::Close, which settles the reward before it reports the closing. SimulatorSettings decides
// the outcomes.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The number must use up the whole text, so "1.5s" is refused. Both ends of the range, 0 and 3600,
// are accepted, infinities and NaN are not, and `out` keeps its value on failure.
bool ParseSeconds(std::string_view text, double& out) {
    double v = 0;
    auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0 || v > 3600) return false;
    out = v;
    return true;
}

}  // namespace

// Returns an empty string on success and the error text otherwise. Changes collect in a copy, so
// one bad item leaves all settings as they were, even if the items before it were good. When a key
// is repeated the last one wins.
std::string SimulatorSettings::Apply(std::string_view keys) {
    SimulatorSettings next = *this;
    while (!keys.empty()) {
        size_t comma = keys.find(',');
        std::string_view item = Trim(keys.substr(0, comma));
        // With "fill=0, latency=2" the first round takes "fill=0" and leaves " latency=2", whose
        // leading space Trim removes in the next round. Without a comma the rest becomes empty and
        // ends the loop.
        keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
        // Lets a trailing or doubled comma pass without an error.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) return Format("ad setting '{}' wants KEY=VALUE", item);
        std::string_view key = Trim(item.substr(0, eq)), value = Trim(item.substr(eq + 1));
        if (key == "init") {
            if (value == "ok")
                next.initOk = true;
            else if (value == "never")
                next.initOk = false;
            else
                return Format("init wants ok or never, got '{}'", value);
        } else if (key == "fill") {
            if (value == "1")
                next.fill = true;
            else if (value == "0")
                next.fill = false;
            else
                return Format("fill wants 1 or 0, got '{}'", value);
        } else if (key == "show") {
            if (value == "ok")
                next.showOk = true;
            else if (value == "fail")
                next.showOk = false;
            else
                return Format("show wants ok or fail, got '{}'", value);
        } else if (key == "latency") {
            if (!ParseSeconds(value, next.latency))
                return Format("latency wants seconds (0 to 3600), got '{}'", value);
        } else if (key == "reward-after") {
            if (!ParseSeconds(value, next.rewardAfter))
                return Format("reward-after wants seconds (0 to 3600), got '{}'", value);
        } else {
            return Format("unknown ad setting '{}' (init, fill, show, latency, reward-after)", key);
        }
    }
    *this = next;
    return {};
}

// ---- what the adverts share with the simulator ----

struct AdsSimulator::Shared {
    AdsSimulator* sim = nullptr;  // null once the simulator is gone
    Scene* scene = nullptr;

    // The full-screen advert on screen, if any.
    std::shared_ptr<FullScreenAd> showing;
    // This and the fields below describe the advert in `showing`; ShowFullScreen sets them afresh
    // each time.
    bool showingRewarded = false;
    double shownAt = 0;
    bool rewardGranted = false;
    std::function<void(const Reward&)> onReward;

    void ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad, bool rewarded,
                        std::function<void(const Reward&)> reward);
    /// Takes the advert off the screen; `raiseClosed` false when it was destroyed meanwhile.
    void Close(bool raiseClosed = true);
    // Needs a live simulator: `sim` is used unchecked, so callers test it first.
    void After(double seconds, std::function<void()> run) { sim->After(seconds, std::move(run)); }
    void Fail(const std::shared_ptr<FullScreenAd>& ad, AdError error);
    void GrantReward();
    void Tick(double now);
};

namespace {

/// An interstitial or rewarded test advert: loaded, then shown once, then spent.
template <class Base>
class SimulatedAd : public Base, public std::enable_shared_from_this<SimulatedAd<Base>> {
public:
    SimulatedAd(std::weak_ptr<AdsSimulator::Shared> shared, std::string text)
        : shared_(std::move(shared)), response_(std::move(text)) {}

    // Speaks for this advert alone. Show can still fail while this is true, when another advert is
    // on screen or the settings ask for a failure.
    bool CanShowAd() const override { return !shown_ && !destroyed_ && !shared_.expired(); }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        auto s = shared_.lock();
        // Only the advert on screen may take the panel down; destroying one that is merely loaded
        // must not close another.
        if (s && s->showing.get() == this) s->Close(false);
    }
    ResponseInfo GetResponseInfo() const override { return response_; }

protected:
    // Each refusal is reported through Fail, and the order of the tests picks the message: an
    // advert both shown and destroyed reports that it was destroyed.
    void ShowWith(bool rewarded, std::function<void(const Reward&)> reward) {
        auto s = shared_.lock();
        if (!s || !s->sim) return;
        // Needs the advert to be owned by a shared_ptr, which FinishLoad sees to with make_shared.
        auto self = this->shared_from_this();
        if (destroyed_) {
            s->Fail(self, AdError(1, "The ad has been destroyed."));
        } else if (shown_) {
            s->Fail(self, AdError(1, "The ad has already been shown."));
        } else if (s->showing) {
            // A refused show also spends the advert, so CanShowAd turns false and a new one has to
            // be loaded.
            shown_ = true;
            s->Fail(self, AdError(1, "Another full-screen ad is showing."));
        } else if (!s->sim->Settings().showOk) {
            shown_ = true;
            s->Fail(self, AdError(4, "The ad could not be shown (simulated failure)."));
        } else {
            shown_ = true;
            s->ShowFullScreen(self, rewarded, std::move(reward));
        }
    }

private:
    std::weak_ptr<AdsSimulator::Shared> shared_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimulatedInterstitial : public SimulatedAd<InterstitialAd> {
public:
    using SimulatedAd::SimulatedAd;
    void Show() override { ShowWith(false, nullptr); }
};

class SimulatedRewarded : public SimulatedAd<RewardedAd> {
public:
    using SimulatedAd::SimulatedAd;
    void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
        ShowWith(true, std::move(onUserEarnedReward));
    }
};

/// The end of a full-screen advert's load, once the latency has passed: the advert, or "No fill".
template <class Ad, class Callback>
std::function<void()> FinishLoad(std::weak_ptr<AdsSimulator::Shared> shared, bool fill, std::string description,
                                 Callback onLoaded) {
    // The outcome was fixed when the load was requested: changing `fill` during the latency
    // affects later loads only. The state is captured weakly, so a waiting load does not keep it
    // alive.
    return [shared, fill, description, onLoaded] {
        if (!onLoaded) return;
        if (!fill) {
            // The error lives on the stack, so the receiver may use the pointer only during the
            // call.
            AdError error(3, "No fill");
            onLoaded(nullptr, &error);
            return;
        }
        onLoaded(std::make_shared<Ad>(shared, description), nullptr);
    };
}

class SimulatedBanner : public BannerView {
public:
    SimulatedBanner(std::weak_ptr<AdsSimulator::Shared> shared, float heightPixels)
        : shared_(std::move(shared)), height_(heightPixels) {
        // Sizes the strip at once but leaves it empty and does not show it; that takes a call to
        // Show.
        if (auto s = shared_.lock()) AdsLayer::LayoutBanner(*s->scene, height_, false);
    }
    ~SimulatedBanner() override { Destroy(); }

    void LoadAd(const AdRequest&) override {
        auto s = shared_.lock();
        if (!s || !s->sim || destroyed_) return;
        bool fill = s->sim->Settings().fill;
        // The queued work captures `this`, and the banner may be deleted before the latency has
        // passed. The token dies with the banner, so it has to be tested before any member is
        // touched.
        std::weak_ptr<bool> alive = alive_;
        s->After(s->sim->Settings().latency, [this, alive, fill] {
            if (alive.expired() || destroyed_) return;
            filled_ = fill;
            if (auto s2 = shared_.lock()) AdsLayer::LayoutBanner(*s2->scene, height_, filled_);
        });
    }
    float GetHeightInPixels() const override { return height_; }
    void Show() override { SetShown(true); }
    void Hide() override { SetShown(false); }
    void Destroy() override {
        if (destroyed_) return;
        // Must come before the flag is set, because SetShown ignores a destroyed banner and the
        // strip would stay visible.
        SetShown(false);
        destroyed_ = true;
    }

private:
    void SetShown(bool on) {
        if (destroyed_) return;
        if (auto s = shared_.lock(); s && s->sim) AdsLayer::Banner(*s->scene).SetActive(on);
    }

    std::weak_ptr<AdsSimulator::Shared> shared_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    float height_ = 0;
    bool filled_ = false;
    bool destroyed_ = false;
};

void SetCountdown(Scene& scene, const std::string& text) {
    // Sets the text only when it differs, since Tick calls this every frame while the shown words
    // change once a second.
    if (Text* t = AdsLayer::RewardedCountdown(scene); t && t->text != text) t->SetText(text);
}

}  // namespace

void AdsSimulator::Shared::ShowFullScreen(const std::shared_ptr<FullScreenAd>& ad, bool rewarded,
                                          std::function<void(const Reward&)> reward) {
    showing = ad;
    showingRewarded = rewarded;
    shownAt = sim->Now();
    rewardGranted = false;
    // Has to be stored before the Tick below, which can grant the reward at once.
    onReward = std::move(reward);
    SceneObject& panel = rewarded ? AdsLayer::Rewarded(*scene) : AdsLayer::Interstitial(*scene);
    // Writes the countdown before the panel appears, so the text of an earlier video is not seen.
    // With a reward time of 0 this already grants the reward, ahead of the opened event.
    if (rewarded) Tick(shownAt);
    // Puts the panel after its siblings, so it is drawn over the banner and its button wins the
    // layer's own hit test.
    panel.SetAsLastSibling();
    panel.SetActive(true);
    std::shared_ptr<FullScreenAd> keep = ad;  // a handler may let go of it
    keep->OnAdFullScreenContentOpened.Raise();
}

// Does nothing when no advert is showing, so a second close is harmless.
void AdsSimulator::Shared::Close(bool raiseClosed) {
    if (!showing) return;
    // The local pointer keeps the advert alive until its closed event has been raised, even if
    // nobody else holds it.
    std::shared_ptr<FullScreenAd> ad = std::move(showing);
    showing.reset();
    // Catches a reward that has come due but that Tick has not granted yet. With a reward time of
    // 5 and a start at 10, closing at 15 grants it and closing at 14 does not. This holds for a
    // destroyed advert too.
    if (showingRewarded && !rewardGranted && sim &&
        sim->Now() - shownAt >= sim->Settings().rewardAfter - kTimeEpsilon)
        GrantReward();
    (showingRewarded ? AdsLayer::Rewarded(*scene) : AdsLayer::Interstitial(*scene)).SetActive(false);
    onReward = nullptr;
    // Comes last, when the panel is hidden and the state cleared, so a handler can show the next
    // advert straight away without having it undone here.
    if (raiseClosed) ad->OnAdFullScreenContentClosed.Raise();
}

void AdsSimulator::Shared::Fail(const std::shared_ptr<FullScreenAd>& ad, AdError error) {
    // Reported a moment later, as a real SDK does, not inside the show call.
    std::weak_ptr<FullScreenAd> weak = ad;
    // Holds the advert weakly: if its owner lets go before the next round of queued work, the
    // failure goes unreported.
    After(0, [weak, error] {
        if (auto keep = weak.lock()) keep->OnAdFullScreenContentFailed.Raise(error);
    });
}

void AdsSimulator::Shared::GrantReward() {
    if (rewardGranted) return;
    // Set before the callback runs, so a callback that closes the advert cannot earn the reward a
    // second time.
    rewardGranted = true;
    SetCountdown(*scene, "Reward earned: close the video");
    if (onReward) {
        // Runs a copy, because the callback may close the advert, and Close clears `onReward`
        // while it would still be executing.
        auto reward = onReward;
        reward(Reward{"coins", 1});
    }
}

void AdsSimulator::Shared::Tick(double now) {
    if (!showing || !showingRewarded || rewardGranted) return;
    double left = sim->Settings().rewardAfter - (now - shownAt);
    if (left <= kTimeEpsilon) {
        GrantReward();
        return;
    }
    // Rounds up: with a reward time of 5 and 1.2 seconds gone, 3.8 are left and the line says 4.
    // Taking off the epsilon keeps a remainder a hair above 4 from showing as 5, and the value
    // never reaches 0 because the branch above takes that case.
    SetCountdown(*scene, Format("Reward in {} s", static_cast<int>(std::ceil(left - kTimeEpsilon))));
}

// ---- the simulator ----

AdsSimulator::AdsSimulator(Engine& engine, SimulatorSettings settings, CallbackExecutor* callbacks)
    : engine_(engine),
      settings_(settings),
      shared_(std::make_shared<Shared>()),
      callbacks_(callbacks ? *callbacks : mainThread_) {
    shared_->sim = this;
    shared_->scene = &engine.GetScene();
    engine_.AddSystem(this);
    std::weak_ptr<Shared> weak = shared_;
    // Close listeners are attached only here, to the panels as they exist now. A panel destroyed
    // and built again by AdsLayer would have a close button that does nothing.
    auto closeOf = [&](SceneObject& panel) {
        if (Button* b = AdsLayer::FindButton(panel, AdsLayer::kCloseButton))
            b->onClick.AddListener([weak] {
                if (auto s = weak.lock(); s && s->sim) s->Close();
            });
    };
    closeOf(AdsLayer::Interstitial(*shared_->scene));
    closeOf(AdsLayer::Rewarded(*shared_->scene));
    AdsLayer::Banner(*shared_->scene);
}

// Leaves the update loop first and then clears `sim`, which makes adverts and banners still held
// by the game inert. An advert on screen goes without a closed event or a reward.
AdsSimulator::~AdsSimulator() {
    engine_.RemoveSystem(this);
    shared_->sim = nullptr;
    shared_->showing.reset();
    shared_->onReward = nullptr;
    // The scene is touched only while this engine is still the current one. The layer itself and
    // the consent form stay.
    if (Engine::TryGet() == &engine_) {
        Scene& scene = engine_.GetScene();
        SceneObject::Destroy(&AdsLayer::Interstitial(scene));
        SceneObject::Destroy(&AdsLayer::Rewarded(scene));
        SceneObject::Destroy(&AdsLayer::Banner(scene));
    }
}

double AdsSimulator::Now() const { return engine_.Time().realtimeSinceStartup; }

// Work runs once its time has come and `ready`, if given, returns true. A negative delay counts as
// zero, and even a zero delay waits for OnAnimate.
void AdsSimulator::After(double seconds, std::function<void()> run, std::function<bool()> ready) {
    pending_.push_back({Now() + std::max(0.0, seconds), std::move(ready), std::move(run)});
}

// Treats the screen as 360 units wide: 1080 pixels give 3 pixels per unit. The fallback of 1 keeps
// callers from dividing by zero when the width is not known.
float AdsSimulator::Density() const {
    float width = engine_.App().ScreenSize().x;
    return width > 0 ? width / 360.f : 1.f;
}

bool AdsSimulator::ShowingFullScreen() const { return shared_->showing != nullptr; }

void AdsSimulator::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (!onComplete) return;
    After(
        kInitDelay,
        [this, onComplete] {
            // Reported as from the SDK's own thread; the receiver hands its work to the main thread.
            callbacks_.Run([onComplete] { onComplete(InitializationStatus{}); });
        },
        [this] { return settings_.initOk; });
}

void AdsSimulator::RunOnMainThread(std::function<void()> action) { engine::RunOnMainThread(std::move(action)); }

AdSize AdsSimulator::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // At 1080 pixels the full width is 360 units, and 360 * 50 / 320 = 56.25 gives a height of 56.
    // A width of 600 would give 94 and is held at 90.
    int widthUnits = width == AdSize::kFullWidth
                         ? static_cast<int>(std::lround(engine_.App().ScreenSize().x / Density()))
                         : std::max(0, width);
    // Anchored adaptive banners are about a sixth of the width tall, within 50 to 90 units.
    int height = std::clamp(static_cast<int>(std::lround(widthUnits * 50.0 / 320.0)), 50, 90);
    return AdSize{widthUnits, height};
}

std::unique_ptr<BannerView> AdsSimulator::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    // The position is otherwise ignored: a request for the top still gets a working banner.
    if (position != AdPosition::BOTTOM)
        LogWarning(Format("Ad simulator: banner {} asked for the top; it sits at the bottom", adUnitId));
    // Back to whole pixels: 56 units at a density of 3 make 168.
    return std::make_unique<SimulatedBanner>(shared_, std::round(size.height * Density()));
}

void AdsSimulator::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                      InterstitialLoadCallback onLoaded) {
    // Counts requests, whether or not they end in an advert.
    ++loadsRequested_;
    After(settings_.latency, FinishLoad<SimulatedInterstitial>(
                                 shared_, settings_.fill, "Offline ad simulator: test interstitial for " + adUnitId,
                                 std::move(onLoaded)));
}

void AdsSimulator::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, RewardedLoadCallback onLoaded) {
    ++loadsRequested_;
    After(settings_.latency, FinishLoad<SimulatedRewarded>(
                                 shared_, settings_.fill, "Offline ad simulator: test rewarded video for " + adUnitId,
                                 std::move(onLoaded)));
}

void AdsSimulator::OnInput(std::span<const PlatformEvent> events) { taps_.Handle(engine_.GetScene(), events); }

void AdsSimulator::OnAnimate(float, float) {
    double now = Now();
    // What comes due now; work they add waits for a later frame.
    std::vector<Pending> due;
    // Due work is moved out before any of it runs, because a callback may call After, and adding
    // to `pending_` would invalidate the iterator. Items due in the same frame run in the order
    // they were queued, not by due time.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + kTimeEpsilon && (!it->ready || it->ready())) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        // One throwing callback is logged and the rest of the frame's work still runs.
        try {
            p.run();
        } catch (const std::exception& e) {
            LogError(Format("Ad simulator: {}", e.what()));
        }
    }
    shared_->Tick(now);
}

// Work whose `ready` refuses does not count, so an initialisation that never completes does not
// keep this true for good. Work merely waiting for its time does count.
bool AdsSimulator::IsAnimating() const {
    if (shared_->showing && shared_->showingRewarded && !shared_->rewardGranted) return true;
    return std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return !p.ready || p.ready(); });
}

}  // namespace engine::ads
