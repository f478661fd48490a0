// The progression screens' tests, on top of the economy scene.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/puzzle/GamePlay.h"
#include "tests/game/coins/EconomyFixture.h"

namespace economytest {

class ProgressionFixture : public EconomyFixture {
protected:
    GamePlay* play = nullptr;

    /// Sets the saved progress before the scene loads (English keys).
    void SaveProgress(int episode, int level) {
        auto previous = presetStore;
        presetStore = [=](engine::SettingsStore& s) {
            if (previous) previous(s);
            s.SetInt("currentEpisode_EN", episode);
            s.SetInt("currentLevel_EN", level);
        };
    }

    /// Builds and loads the scene; `play` is the game screen's play controller.
    void Load() {
        EconomyFixture::Load();
        play = controller->gameScreen->GetComponent<GamePlay>();
    }

    static std::vector<std::string> Sprites(const std::vector<engine::Ref<engine::Image>>& frames) {
        std::vector<std::string> out;
        for (const auto& f : frames) out.push_back(f ? f->sprite : "(gone)");
        return out;
    }
    static std::vector<std::string> Pictures(int episode, int level) {
        std::vector<std::string> out;
        for (int i = 0; i < 4; ++i) out.push_back(PicturePath(episode, level, i));
        return out;
    }
};

}  // namespace economytest
