// The screen manager: owns the screens, the stack of shown screen names, the back key, the
// aspect measurement, and the player's progress (current and saved episode and level).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/shell/Singleton.h"

namespace engine {
class Canvas;
}  // namespace engine

class UIController : public Singleton<UIController> {
public:
    // ---- screens ----
    /// Names of the shown screens, oldest first; the last one is the top.
    std::vector<std::string> screenStack;
    /// Parent of the screens made by SpawnUIScreen.
    engine::Ref<engine::Canvas> UICanvas;
    engine::Ref<engine::SceneObject> homeScreen;
    engine::Ref<engine::SceneObject> episodeScreen;
    engine::Ref<engine::SceneObject> levelScreen;
    engine::Ref<engine::SceneObject> gameScreen;
    engine::Ref<engine::SceneObject> settingScreen;
    engine::Ref<engine::SceneObject> levelCompleteScreen;
    engine::Ref<engine::SceneObject> quitGameScreen;
    engine::Ref<engine::SceneObject> selectLanguageScreen;
    engine::Ref<engine::SceneObject> commonPopup;
    engine::Ref<engine::SceneObject> revealLetterPopup;
    engine::Ref<engine::SceneObject> removeLettersPopup;
    engine::Ref<engine::SceneObject> getMoreCoinsPopup;
    engine::Ref<engine::SceneObject> ratePopup;
    /// Screen height / width, measured each time this object is shown.
    float screenAspect = 1.775f;
    /// Raised with the measured aspect.
    static inline engine::Event<float> OnScreenAsectDetected;

    // ---- progress ----
    /// Level within currentProgressEpisode of the saved progress (0 until start loads it).
    int currentProgressLevel = 0;
    /// Episode of the saved progress (0 until start loads it).
    int currentProgressEpisode = 0;
    /// Episode and level of the level being played or loaded next.
    int currentEpisode = 1;
    int currentLevel = 1;
    int levelsPerEpisode = 20;
    int totalEpisodes = 12;
    /// Absolute level number of the current level (what the play screen shows).
    int currentPlayingLevel = 1;
    /// Absolute level number of the saved progress before the latest completion.
    int totalPlayedLevel = 1;
    /// Whether the latest completion was of the game's very last level (which stays current).
    bool solvedLastLevel = false;

    // ---- screen stack and back key ----
    void Push(std::string screenName);
    void Pop(std::string screenName);
    /// The top name, or "" when nothing is shown.
    std::string Peek() const;
    void ProcessBackButton(std::string currentScreen);

    /// Builds the screen template "Prefabs/UIScreens/<name>" under UICanvas, names it `name` and
    /// shows it. Null (with an error) when there is no such template.
    engine::SceneObject* SpawnUIScreen(std::string name);
    void ShowMessage(std::string title, std::string message);
    /// Sends the game to the background half a second later.
    void QuitGame();
    void QuitGameAfterDelay();
    void RateGame();

    // ---- progress ----
    void OnLanguageChanged();
    void OnLevelCompleted();
    void LoadSelectedLevel(int episodeNumber, int levelNumber);
    void ClearCache();

    /// The phrase language code: the phrase "UI/idioma" in the phrase table's language.
    static std::string GetPhraseLanguageCode();
    /// (episode - 1) * levelsPerEpisode + level.
    int AbsoluteLevel(int episode, int level) const;

    /// Scene assembly: registers as the instance of its type every singleton component of the
    /// scene, hidden screens included, that is not registered yet (the first in tree order wins).
    /// Call it at the end of building "Main", so that Instance() finds the managers that sit on
    /// screens that start hidden (GamePlay on the game screen, EpisodeScreen) instead of making
    /// new ones. What "Main" must also give this component: every screen field above, each
    /// screen an object of the fixed name under the safe-area panel, hidden; UICanvas; the
    /// managers (this one and InputManager first) on an object that stays shown.
    static void RegisterSceneSingletons(engine::Scene& scene);
    /// The same for the listed singleton types only.
    template <class... Ts>
    static void RegisterSingletons(engine::Scene& scene) {
        (RegisterFirstOf<Ts>(scene), ...);
    }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnStart() override;
    void Update(float dt) override;
    void OnHide() override;

private:
    template <class T>
    static void RegisterFirstOf(engine::Scene& scene) {
        if (Singleton<T>::instance) return;
        if (T* found = scene.template FindObjectOfType<T>(true)) Singleton<T>::instance = found;
    }

    void LoadProgress();
    void OnBackKeyPressed();

    bool backPressed_ = false;
    engine::Connection backKey_;
    engine::Connection languageChanged_;
};
