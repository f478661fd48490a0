// Wires the simulators in and lets the script driver read the screen stack, sounds and music.
#include "app/GameProbes.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Engine.h"
#include "game/profile/AudioController.h"
#include "game/shell/UIController.h"

namespace spellframe {

GameServices::GameServices(engine::Engine& engine, const std::string& ads, const std::string& consent)
    : engine_(engine) {
    soundMark_ = AudioController::PlayedCount();
}

GameServices::~GameServices() = default;

driver::GameProbe GameServices::Probe() {
    driver::GameProbe p;
    p.screenStack = [this]() -> std::vector<std::string> {
        auto* ui = engine_.GetScene().FindObjectOfType<UIController>(true);
        return ui ? ui->screenStack : std::vector<std::string>{};
    };
    p.takeSounds = [this]() {
        auto played = AudioController::PlayedSince(soundMark_);
        soundMark_ = AudioController::PlayedCount();
        return played;
    };
    p.musicState = [this]() -> std::string {
        engine::AudioDevice& audio = engine_.App().Audio();
        if (audio.IsMusicPlaying()) return "playing";
        return audio.IsMusicPaused() ? "paused" : "stopped";
    };
    return p;
}

}  // namespace spellframe
