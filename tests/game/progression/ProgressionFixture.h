// Builders for the progression screens' tests, on top of the economy scene.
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

// Adds saved progress and ready-made UI objects to the inherited economy scene. SaveProgress takes
// effect when presetStore runs, so it has to be called before the scene loads, whereas
// AddPlayController needs the loaded scene because it attaches to the controller's game screen.
// The static builders nest: MakeFrames calls MakeImage, which calls MakeRect. Sprites and Pictures
// return lists of the same shape, so shown and expected pictures can be compared directly.
class ProgressionFixture : public EconomyFixture {
protected:
    GamePlay* play = nullptr;

    /// Sets the saved progress before the scene loads (English keys).
    void SaveProgress(int episode, int level) {
        // The earlier preset is captured by value and run first, so presets stack and the later
        // write wins: SaveProgress(1, 2) followed by SaveProgress(3, 4) leaves 3 and 4 in the
        // store.
        auto previous = presetStore;
        presetStore = [=](engine::SettingsStore& s) {
            if (previous) previous(s);
            s.SetInt("currentEpisode_EN", episode);
            s.SetInt("currentLevel_EN", level);
        };
    }

    static engine::SceneObject* MakeRect(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                         engine::Vec2 size = {100, 100}) {
        engine::SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<engine::RectTransform>()->Edit().sizeDelta = size;
        return o;
    }
    static engine::Image* MakeImage(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                    std::string sprite = {}) {
        auto* image = MakeRect(scene, name, parent)->AddComponent<engine::Image>();
        image->sprite = std::move(sprite);
        return image;
    }
    /// Four frames "frame-0".."frame-3" showing "Pictures/template".
    static std::vector<engine::Ref<engine::Image>> MakeFrames(engine::Scene& scene, engine::SceneObject* parent) {
        std::vector<engine::Ref<engine::Image>> frames;
        for (int i = 0; i < 4; ++i)
            frames.emplace_back(MakeImage(scene, "frame-" + std::to_string(i), parent, "Pictures/template"));
        return frames;
    }
    /// A game screen with a play controller (no loader: its LoadLevel only counts).
    void AddPlayController() { play = controller->gameScreen->AddComponent<GamePlay>(); }

    static std::vector<std::string> Sprites(const std::vector<engine::Ref<engine::Image>>& frames) {
        std::vector<std::string> out;
        // An empty reference adds "(gone)" rather than being skipped, so entry i still belongs to
        // frame i.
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
