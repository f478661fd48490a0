// The offline consent SDK and its test form.
#include "engine/ads/ConsentSimulator.h"

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine::ads {

// Answers consent requests according to a fixed outcome. Update and
// LoadAndShowConsentFormIfRequired only queue their work in due_, and the next OnAnimate runs it.
// Update has to succeed first, because informationUpdated_ gates the form. When the form is shown,
// its completion waits in formCallback_ until a button calls Choose, which stores the choice; the
// other paths report straight through Deliver.
std::optional<ConsentOutcome> ParseConsentOutcome(std::string_view text) {
    if (text.empty() || text == "required") return ConsentOutcome::REQUIRED;
    if (text == "not-required") return ConsentOutcome::NOT_REQUIRED;
    if (text == "update-error") return ConsentOutcome::UPDATE_ERROR;
    if (text == "form-error") return ConsentOutcome::FORM_ERROR;
    return std::nullopt;
}

ConsentSimulator::ConsentSimulator(Engine& engine, ConsentOutcome outcome, CallbackExecutor* callbacks)
    : engine_(engine), outcome_(outcome), callbacks_(callbacks ? *callbacks : mainThread_) {
    engine_.AddSystem(this);
    SceneObject& form = AdsLayer::ConsentForm(engine_.GetScene());
    if (Button* yes = AdsLayer::FindButton(form, AdsLayer::kConsentButton))
        yes->onClick.AddListener([this] { Choose(true); });
    if (Button* no = AdsLayer::FindButton(form, AdsLayer::kDoNotConsentButton))
        no->onClick.AddListener([this] { Choose(false); });
}

ConsentSimulator::~ConsentSimulator() {
    engine_.RemoveSystem(this);
    // The scene is touched only while this engine is still the current one.
    if (Engine::TryGet() == &engine_) SceneObject::Destroy(&AdsLayer::ConsentForm(engine_.GetScene()));
}

bool ConsentSimulator::FormRequired() const {
    // Either stored answer counts, so "do-not-consent" also keeps the form from being required
    // again.
    return outcome_ == ConsentOutcome::REQUIRED && !engine_.Store().HasKey(kChoiceKey);
}

bool ConsentSimulator::FormShown() const { return AdsLayer::ConsentForm(engine_.GetScene()).IsShown(); }

void ConsentSimulator::Deliver(ConsentCallback callback, std::optional<FormError> error) {
    if (!callback) return;
    // Reported as a real consent SDK may: from its own thread, or on the main thread later.
    callbacks_.Run([callback = std::move(callback), error] { callback(error); });
}

void ConsentSimulator::Update(const ConsentRequestParameters&, ConsentCallback onComplete) {
    due_.push_back([this, onComplete] {
        if (outcome_ == ConsentOutcome::UPDATE_ERROR) {
            Deliver(onComplete, FormError{2, "The consent information could not be refreshed (simulated)."});
            return;
        }
        informationUpdated_ = true;
        Deliver(onComplete, std::nullopt);
    });
}

void ConsentSimulator::LoadAndShowConsentFormIfRequired(ConsentCallback onComplete) {
    ++formRequests_;
    due_.push_back([this, onComplete] {
        if (!informationUpdated_) {
            Deliver(onComplete, FormError{3, "The consent information has not been refreshed."});
        } else if (outcome_ == ConsentOutcome::FORM_ERROR) {
            Deliver(onComplete, FormError{4, "The consent form could not be loaded (simulated)."});
        } else if (!FormRequired()) {
            Deliver(onComplete, std::nullopt);
        } else if (formCallback_) {
            // The first request keeps formCallback_; a second one made while the form is up gets
            // this error at once instead of replacing it.
            Deliver(onComplete, FormError{5, "The consent form is already showing."});
        } else {
            formCallback_ = onComplete;
            SceneObject& form = AdsLayer::ConsentForm(engine_.GetScene());
            form.SetAsLastSibling();
            form.SetActive(true);
        }
    });
}

void ConsentSimulator::Choose(bool consent) {
    // Without a waiting request a tap stores nothing, so a second tap after the choice has no
    // effect.
    if (!formCallback_) return;
    engine_.Store().SetString(kChoiceKey, consent ? "consent" : "do-not-consent");
    AdsLayer::ConsentForm(engine_.GetScene()).SetActive(false);
    ConsentCallback callback = std::move(formCallback_);
    // A moved-from std::function has an unspecified value, and both the tap check and the
    // already-showing check test this member, so it is emptied explicitly.
    formCallback_ = nullptr;
    Deliver(std::move(callback), std::nullopt);
}

void ConsentSimulator::OnInput(std::span<const PlatformEvent> events) { taps_.Handle(engine_.GetScene(), events); }

void ConsentSimulator::OnAnimate(float, float) {
    std::vector<std::function<void()>> now;
    // A completion may make a new request, which appends to due_. Swapping first keeps the loop's
    // iterators valid and leaves that request for the next step.
    now.swap(due_);
    for (auto& fn : now) fn();
}

}  // namespace engine::ads
