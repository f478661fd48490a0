// The screen manager's screen side: the stack of shown screens, the back key, the aspect
// measurement, messages, quitting to the background and screens made from templates.
#include "game/shell/UIController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/PhraseTable.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/puzzle/GamePlay.h"
#include "game/sessions/RatePrompt.h"
#include "game/shell/CommonPopup.h"
#include "game/shell/InputManager.h"
#include "game/shell/ScreenTemplates.h"
#include "game/shell/UIExtentions.h"

// Runs the shown screens as a stack of object names that UIExtentions pushes and pops, and lets
// the back key act on the top one. The key handler only sets a flag; Update consumes it, asks the
// input lock and hands the top name to ProcessBackButton. OnShow and OnHide open and close the
// event subscriptions, while OnStart loads the progress and brings up the first screens.
// QuitGameAfterDelay is registered here because QuitGame invokes it by its name as a string, so
// the two spellings must agree.
ENGINE_INVOCABLE(UIController, QuitGameAfterDelay);

void UIController::OnCreate() { Singleton<UIController>::OnCreate(); }

void UIController::OnShow() {
    engine::Vec2 screen = engine::App().ScreenSize();
    float width = static_cast<float>(static_cast<int>(screen.x));
    float height = static_cast<float>(static_cast<int>(screen.y));
    // A 1080 x 1920 screen gives about 1.78. With no width the previous value stays, and it is
    // still raised to the handlers below.
    if (width > 0) {
        screenAspect = height / width;
    } else {
        engine::LogWarning(
            engine::Format("UIController: screen width {} cannot give an aspect; keeping {}", width, screenAspect));
    }
    if (OnScreenAsectDetected.HasHandlers()) OnScreenAsectDetected.Raise(screenAspect);

    // Dropping the old connection first leaves one subscription however often the object is shown.
    languageChanged_.Disconnect();
    languageChanged_ = engine::Phrases().OnLocalizeEvent.Subscribe(this, &UIController::OnLanguageChanged);
    backKey_.Disconnect();
    backKey_ = GetEngine().OnBackKey.Subscribe(this, &UIController::OnBackKeyPressed);
    backPressed_ = false;
}

// Clearing the flag keeps a press made just before hiding from acting when the object is shown
// again.
void UIController::OnHide() {
    languageChanged_.Disconnect();
    backKey_.Disconnect();
    backPressed_ = false;
}

void UIController::OnStart() {
    // The rate prompt comes at the third and the sixth start, before the home screen.
    int opened = RatePrompt::ReadOpenedTimes();
    if (RatePrompt::ShouldPromptAtStart(opened)) UIExtentions::Activate(ratePopup);

    // Progress is loaded before the home screen is activated, so the episode and level fields
    // already hold saved values when it appears.
    LoadProgress();
    GetEngine().SetTargetFrameRate(60);
    UIExtentions::Activate(homeScreen);

    // Uses the count read at the top, so the prompt test and the counting work from the same
    // number.
    RatePrompt::CountStart(opened);
}

void UIController::OnBackKeyPressed() { backPressed_ = true; }

void UIController::Update(float) {
    if (!backPressed_) return;
    // Cleared before the lock is asked: a refused press is dropped, not tried again next frame.
    // Several presses between two updates also count as one.
    backPressed_ = false;
    // The lock is taken even when nothing is shown.
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (screenStack.empty()) return;
    ProcessBackButton(Peek());
}

void UIController::Push(std::string screenName) {
    // A name is held once and keeps its place: pushing "HomeScreen" onto {"HomeScreen",
    // "Settings"} leaves "Settings" on top.
    if (std::find(screenStack.begin(), screenStack.end(), screenName) != screenStack.end()) return;
    screenStack.push_back(std::move(screenName));
}

void UIController::Pop(std::string screenName) {
    // The name is searched for, not assumed to be on top, because a screen with a closing
    // animation is popped 0.3 s late and another may have been pushed by then. An absent name is
    // ignored.
    auto it = std::find(screenStack.begin(), screenStack.end(), screenName);
    if (it != screenStack.end()) screenStack.erase(it);
}

std::string UIController::Peek() const { return screenStack.empty() ? std::string() : screenStack.back(); }

// The names are those of the scene objects, as Activate pushes them, so renaming an object means
// changing its string here. For a name not listed, the back key does nothing.
void UIController::ProcessBackButton(std::string currentScreen) {
    if (currentScreen == "HomeScreen") {
        UIExtentions::Activate(quitGameScreen);
    } else if (currentScreen == "GameScreen") {
        // The back key has passed the lock already; the routine does not ask it again.
        GamePlay* gamePlay = gameScreen ? gameScreen->GetComponent<GamePlay>() : nullptr;
        if (!gamePlay) {
            engine::LogError("UIController: the game screen has no GamePlay to leave it with");
            return;
        }
        // The routine is hosted by the GamePlay component itself, and leaving the game screen is
        // left to it.
        gamePlay->StartRoutine(gamePlay->DisableGamePlayScreen());
    } else if (currentScreen == "EpisodeScreen") {
        UIExtentions::Deactivate(episodeScreen);
    } else if (currentScreen == "LevelScreen") {
        UIExtentions::Deactivate(levelScreen);
    } else if (currentScreen == "Settings") {
        UIExtentions::Deactivate(settingScreen);
    } else if (currentScreen == "SelectLanguage") {
        UIExtentions::Deactivate(selectLanguageScreen);
    } else if (currentScreen == "QuitGame") {
        UIExtentions::Deactivate(quitGameScreen);
    } else if (currentScreen == "CommonPopup") {
        UIExtentions::Deactivate(commonPopup);
    } else if (currentScreen == "RevealCharacterPopup") {
        UIExtentions::Deactivate(revealLetterPopup);
    } else if (currentScreen == "RemoveLettersPopup") {
        UIExtentions::Deactivate(removeLettersPopup);
    } else if (currentScreen == "GetMoreCoins") {
        UIExtentions::Deactivate(getMoreCoinsPopup);
    }
}

engine::SceneObject* UIController::SpawnUIScreen(std::string name) {
    std::string path = ScreenTemplates::kPathPrefix + name;
    engine::SceneObject* parent = UICanvas ? &UICanvas->Owner() : nullptr;
    if (!parent) {
        engine::LogError(engine::Format("UIController: no canvas to put screen \"{}\" under", name));
        return nullptr;
    }
    engine::SceneObject* screen = ScreenTemplates::Build(path, GetScene(), parent);
    if (!screen) {
        engine::LogError(engine::Format("UIController: no screen template \"{}\"", path));
        return nullptr;
    }
    // The name must be set before Activate, which pushes the object's current name on the stack.
    screen->SetName(name);
    if (screen->Parent() != parent) screen->SetParent(parent);
    // Position, scale and size delta from the template are overwritten; its anchors are not
    // touched here.
    if (auto* rect = screen->GetComponent<engine::RectTransform>()) {
        rect->SetLocalPosition({0, 0, 0});
        rect->SetLocalScale({1, 1, 1});
        rect->SetSizeDelta({0, 0});
    }
    UIExtentions::Activate(screen);
    return screen;
}

void UIController::ShowMessage(std::string title, std::string message) {
    // With no popup assigned, Activate logs a warning and the check below logs an error; the
    // message is not shown.
    UIExtentions::Activate(commonPopup);
    CommonPopup* popup = commonPopup ? commonPopup->GetComponent<CommonPopup>() : nullptr;
    if (!popup) {
        engine::LogError("UIController: the common popup has no CommonPopup component");
        return;
    }
    popup->SetText(std::move(title), std::move(message));
}

// Half a second is longer than the 0.3 s kCloseDelay, which gives the quit popup time to close
// first.
void UIController::QuitGame() { Invoke("QuitGameAfterDelay", 0.5f); }

void UIController::QuitGameAfterDelay() {
    // The game leaves the foreground without ending: a phone sends its task to the back, a
    // desktop window is minimised; either way the game gets its pause notification.
    engine::App().MoveToBackground();
}

void UIController::RateGame() {
    RatePrompt::Rate();
    UIExtentions::Deactivate(ratePopup);
}
