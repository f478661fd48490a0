// Wires the simulators in and lets the script driver read the screen stack, sounds and music.
#include "app/GameProbes.h"

#include "engine/ads/AdsSimulator.h"
#include "engine/ads/ConsentSimulator.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "game/profile/AudioController.h"
#include "game/shell/UIController.h"

namespace spellframe {

// Both simulators are owned here, while the engine's ads code is handed plain pointers to them, so
// they are installed only once both exist. A bad `ads` or `consent` text is logged and does not
// stop the game from starting.
GameServices::GameServices(engine::Engine& engine, const std::string& ads, const std::string& consent,
                           engine::ads::CallbackExecutor* callbacks)
    : engine_(engine) {
    // Sounds played before this point are not reported by the first takeSounds.
    soundMark_ = AudioController::PlayedCount();
    engine::ads::SimulatorSettings settings;
    if (std::string error = settings.Apply(ads); !error.empty())
        engine::LogError("--ads: " + error + "; the ad simulator keeps its defaults");
    ads_ = std::make_unique<engine::ads::AdsSimulator>(engine, settings, callbacks);
    auto outcome = engine::ads::ParseConsentOutcome(consent);
    if (!outcome) engine::LogError("--consent: unknown outcome '" + consent + "'; the form is required");
    consent_ = std::make_unique<engine::ads::ConsentSimulator>(
        engine, outcome.value_or(engine::ads::ConsentOutcome::REQUIRED), callbacks);
    engine::ads::SetSdk(ads_.get());
    engine::ads::SetConsentSdk(consent_.get());
}

GameServices::~GameServices() {
    // The destructor's body runs before the unique_ptr members are destroyed, so the installed
    // pointers are cleared while both simulators still exist.
    engine::ads::SetSdk(nullptr);
    engine::ads::SetConsentSdk(nullptr);
}

// The callbacks capture `this`, so the probe must not be called after these services are gone.
driver::GameProbe GameServices::Probe() {
    driver::GameProbe p;
    p.screenStack = [this]() -> std::vector<std::string> {
        auto* ui = engine_.GetScene().FindObjectOfType<UIController>(true);
        return ui ? ui->screenStack : std::vector<std::string>{};
    };
    p.takeSounds = [this]() {
        auto played = AudioController::PlayedSince(soundMark_);
        // Moving the mark makes each sound come back once: a second call returns only what was
        // played since the first.
        soundMark_ = AudioController::PlayedCount();
        return played;
    };
    p.musicState = [this]() -> std::string {
        engine::AudioDevice& audio = engine_.App().Audio();
        if (audio.IsMusicPlaying()) return "playing";
        return audio.IsMusicPaused() ? "paused" : "stopped";
    };
    p.setAds = [this](const std::string& keys) { return ads_->Apply(keys); };
    return p;
}

}  // namespace spellframe
