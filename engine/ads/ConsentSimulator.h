// The offline consent SDK. Its outcome comes from `--consent`:
//   required       the form is shown while no choice is stored (the default)
//   not-required   no form
//   update-error   refreshing the consent information fails
//   form-error     the information is refreshed, loading the form fails
// The player's choice from the form is kept in the settings store under kChoiceKey
// ("consent" or "do-not-consent"); once it is there the form is not required again.
// Completions are reported through its callback executor (a thread of its own on the desktop, as
// a real consent SDK may; the main thread in the browser), in the frame after the request (or,
// for the form, after the player's tap).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdsLayer.h"
#include "engine/ads/CallbackExecutor.h"
#include "engine/ads/ConsentSdk.h"
#include "engine/scene/Engine.h"

namespace engine::ads {

enum class ConsentOutcome { REQUIRED, NOT_REQUIRED, UPDATE_ERROR, FORM_ERROR };

/// "required", "not-required", "update-error", "form-error"; "" reads as required.
std::optional<ConsentOutcome> ParseConsentOutcome(std::string_view text);

class ConsentSimulator : public ConsentSdk, public FrameSystem {
public:
    static constexpr const char* kChoiceKey = "adsConsentChoice";

    /// Registers itself as a frame system of `engine`. `callbacks` delivers the completions (it
    /// must outlive the simulator); null: the main thread.
    ConsentSimulator(Engine& engine, ConsentOutcome outcome = ConsentOutcome::REQUIRED,
                     CallbackExecutor* callbacks = nullptr);
    ~ConsentSimulator() override;
    ConsentSimulator(const ConsentSimulator&) = delete;
    ConsentSimulator& operator=(const ConsentSimulator&) = delete;

    void Update(const ConsentRequestParameters& parameters, ConsentCallback onComplete) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onComplete) override;

    void OnInput(std::span<const PlatformEvent> events) override;
    void OnAnimate(float dt, float unscaledDt) override;
    bool IsAnimating() const override { return !due_.empty(); }

    /// Whether the form would be shown now.
    bool FormRequired() const;
    bool FormShown() const;
    /// LoadAndShowConsentFormIfRequired calls so far.
    int FormRequests() const { return formRequests_; }

private:
    void Choose(bool consent);
    void Deliver(ConsentCallback callback, std::optional<FormError> error);

    Engine& engine_;
    ConsentOutcome outcome_;
    bool informationUpdated_ = false;
    int formRequests_ = 0;
    std::vector<std::function<void()>> due_;  ///< run in the next animation step
    ConsentCallback formCallback_;
    AdsLayer::TapsWhileInputOff taps_;
    MainThreadExecutor mainThread_;
    CallbackExecutor& callbacks_;
};

}  // namespace engine::ads
