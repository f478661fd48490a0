// The screen manager: the stack's rules, the back-key table, messages, templates and quitting.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/progression/EpisodeScreen.h"
#include "game/puzzle/GamePlay.h"
#include "game/shell/CommonPopup.h"
#include "game/shell/QuitGame.h"
#include "game/shell/ScreenTemplates.h"
#include "game/shell/UIExtentions.h"
#include "ShellFixture.h"

using shelltest::ShellFixture;
using Names = std::vector<std::string>;

// Drives the screen controller through the loaded scene: screens are shown and hidden with
// UIExtentions, names are pushed and popped, the back key is pressed, and the tests compare the
// name stack with what is visible. The last name on the stack is the one the back key acts on,
// while drawing order is kept separately by sibling index. Two waits recur: a back press closes
// the touch lock for a quarter of a second, and a screen with a close animation stays visible and
// listed until UIExtentions::kCloseDelay has passed.
class ScreenManager : public ShellFixture {};

namespace {
/// Hears the application's pause notifications.
class PauseProbe : public engine::ComponentOf<PauseProbe> {
public:
    int pauses = 0;

protected:
    // A pause adds one and a resume adds zero, so the count holds pauses alone.
    void OnPause(bool paused) override { pauses += paused; }
};
}  // namespace

TEST_F(ScreenManager, StartShowsTheHomeScreenAndCountsTheStart) {
    Load();
    EXPECT_EQ(Stack(), (Names{"HomeScreen"}));
    EXPECT_TRUE(controller->homeScreen->ActiveInHierarchy());
    EXPECT_EQ(engine->TargetFrameRate(), 60);
    EXPECT_EQ(engine->Store().GetInt("openedTimes"), 1);
}

TEST_F(ScreenManager, ThirdStartShowsTheRatePromptUnderTheHomeScreen) {
    // Two starts are already on record, so this load counts as the third and stores 3.
    presetStore = [](engine::SettingsStore& store) { store.SetInt("openedTimes", 2); };
    Load();
    EXPECT_EQ(Stack(), (Names{"RatePopup", "HomeScreen"}));
    // A higher sibling index is drawn later, so the home screen covers the prompt even though the
    // prompt was listed first.
    EXPECT_GT(controller->homeScreen->SiblingIndex(), controller->ratePopup->SiblingIndex());
    EXPECT_EQ(engine->Store().GetInt("openedTimes"), 3);

    controller->RateGame();
    EXPECT_EQ(engine->Store().GetInt("rate"), 1);
    ASSERT_EQ(platform.OpenedUrls().size(), 1u);
    EXPECT_NE(platform.OpenedUrls()[0].find("market://details?id="), std::string::npos);
    // The prompt closes with an animation, so it is still visible and listed right after
    // RateGame().
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->ratePopup->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen"}));
}

TEST_F(ScreenManager, PushAndPopFollowTheirRules) {
    Load();
    struct Step {
        bool push;
        const char* name;
        Names after;
    };
    // The rows build on each other: each starts from the stack the row before left, so they cannot
    // be reordered alone. The last row pops from a stack that is already empty, which must do no
    // harm.
    const Step steps[] = {
        {true, "Settings", {"HomeScreen", "Settings"}},
        {true, "HomeScreen", {"HomeScreen", "Settings"}},            // already listed: stays where it is
        {true, "settings", {"HomeScreen", "Settings", "settings"}},  // names are case-sensitive
        {false, "Missing", {"HomeScreen", "Settings", "settings"}},
        {false, "HomeScreen", {"Settings", "settings"}},  // from anywhere in the stack
        {false, "settings", {"Settings"}},
        {false, "Settings", {}},
        {false, "Settings", {}},
    };
    for (const Step& s : steps) {
        if (s.push)
            controller->Push(s.name);
        else
            controller->Pop(s.name);
        EXPECT_EQ(Stack(), s.after) << (s.push ? "push " : "pop ") << s.name;
    }
    EXPECT_EQ(controller->Peek(), "");
}

TEST_F(ScreenManager, ActivatingAShownScreenRaisesItWithoutMovingItsName) {
    Load();
    UIExtentions::Activate(controller->settingScreen);
    UIExtentions::Activate(controller->levelScreen);
    UIExtentions::Activate(controller->settingScreen);
    EXPECT_EQ(Stack(), (Names{"HomeScreen", "Settings", "LevelScreen"}));
    // The last sibling is drawn on top, so Settings is in front although LevelScreen is still the
    // last name on the stack.
    EXPECT_EQ(controller->settingScreen->SiblingIndex(), canvas->ChildCount() - 1);
    // The back key acts on the last name, not on the screen drawn on top.
    Run(0.3);
    PressBack();
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->levelScreen->ActiveInHierarchy());
    EXPECT_TRUE(controller->settingScreen->ActiveInHierarchy());
}

// One row per name of the back-key table: what the key does when that name is on top.
TEST_F(ScreenManager, BackKeyFollowsTheTableRowByRow) {
    Load();
    // The screen is given as a pointer to a member, so one loop can reach a different controller
    // field in each row.
    struct Row {
        const char* top;
        engine::Ref<engine::SceneObject> UIController::*screen;
        bool hides;  // false: nothing happens
    };
    const Row rows[] = {
        {"EpisodeScreen", &UIController::episodeScreen, true},
        {"LevelScreen", &UIController::levelScreen, true},
        {"Settings", &UIController::settingScreen, true},
        {"SelectLanguage", &UIController::selectLanguageScreen, true},
        {"QuitGame", &UIController::quitGameScreen, true},
        {"CommonPopup", &UIController::commonPopup, true},
        {"RevealCharacterPopup", &UIController::revealLetterPopup, true},
        {"RemoveLettersPopup", &UIController::removeLettersPopup, true},
        {"GetMoreCoins", &UIController::getMoreCoinsPopup, true},
        {"LevelComplete", &UIController::levelCompleteScreen, false},
        {"RatePopup", &UIController::ratePopup, false},
    };
    for (const Row& row : rows) {
        engine::SceneObject* screen = (controller->*row.screen).get();
        UIExtentions::Activate(screen);
        // Confirms that the screen was listed under the very name the key looks up; with another
        // name the row would test nothing.
        ASSERT_EQ(controller->Peek(), row.top);
        Run(0.3);  // past the previous press's lock
        PressBack();
        Run(UIExtentions::kCloseDelay);
        // Both results matter: a hidden screen must be gone from view and its name off the stack,
        // and an ignored key must leave both as they were.
        EXPECT_EQ(screen->ActiveInHierarchy(), !row.hides) << row.top;
        EXPECT_EQ(controller->Peek(), row.hides ? "HomeScreen" : row.top) << row.top;
        // A screen the key ignored has to be closed by hand, or its name would stay under the rows
        // that follow.
        if (!row.hides) UIExtentions::Deactivate(screen);
    }
}

TEST_F(ScreenManager, BackKeyOnTheGameScreenLeavesItLikeItsBackButton) {
    Load();
    // Takes the home screen off first, so that its return at the end is the work of the back key
    // and not a leftover.
    UIExtentions::Deactivate(controller->homeScreen);
    UIExtentions::Activate(controller->gameScreen);
    controller->ShowMessage("Oops", "This level could not be loaded.");
    Run(0.3);
    // A message over the game screen comes first, and goes with one press.
    ASSERT_EQ(Stack(), (Names{"GameScreen", "CommonPopup"}));
    // The first press closes the message only. The run after it outlasts the quarter-second lock,
    // which would otherwise swallow the second press.
    PressBack();
    Run(0.3);
    PressBack();
    EXPECT_TRUE(controller->gameScreen->ActiveInHierarchy());  // the level unloads first
    // The extra 0.06 s covers the unloading step that comes before the close animation starts.
    Run(0.06 + UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->gameScreen->ActiveInHierarchy());
    EXPECT_TRUE(controller->homeScreen->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen"}));
}

TEST_F(ScreenManager, SingletonsOnHiddenScreensAreFoundFromTheStart) {
    GamePlay* play = nullptr;
    EpisodeScreen* episodes = nullptr;
    // The pointers are taken from the components on the hidden screens themselves, so that the
    // accessors can be compared with something they did not return.
    extraBuild = [&](engine::Scene&) {
        play = controller->gameScreen->GetComponent<GamePlay>();
        episodes = controller->episodeScreen->GetComponent<EpisodeScreen>();
    };
    Load();
    // Counted before the first Instance() call, because an accessor that finds nothing makes a new
    // object, and that would go unnoticed if counted later.
    size_t objects = engine->GetScene().ObjectCount();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(episodes, nullptr);
    EXPECT_EQ(GamePlay::Instance(), play);
    EXPECT_EQ(EpisodeScreen::Instance(), episodes);
    EXPECT_EQ(UIController::Instance(), controller);
    EXPECT_EQ(engine->GetScene().ObjectCount(), objects);  // no stand-in "Controller" made
    // Showing the screen later keeps the same instance (its own registration agrees).
    UIExtentions::Activate(controller->gameScreen);
    Frame();
    EXPECT_EQ(GamePlay::Instance(), play);
    // Had the accessor held another instance, the screen's own would have counted as a duplicate
    // on being shown, and its whole object would have been destroyed.
    EXPECT_FALSE(controller->gameScreen->IsDestroyed());
}

TEST_F(ScreenManager, BackKeyOnHomeOpensTheQuitPopupAndASecondPressClosesIt) {
    Load();
    PressBack();
    EXPECT_TRUE(controller->quitGameScreen->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen", "QuitGame"}));
    PressBack();  // within the quarter second: refused
    EXPECT_TRUE(controller->quitGameScreen->ActiveInHierarchy());
    // Waits out the lock taken by the first press; the refused press in between does not lengthen
    // it.
    Run(0.25);
    PressBack();
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->quitGameScreen->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen"}));
}

TEST_F(ScreenManager, BackKeyWithNothingShownStillTakesTheLock) {
    Load();
    UIExtentions::Deactivate(controller->homeScreen);
    Run(UIExtentions::kCloseDelay);
    PressBack();
    // The lock is taken before the stack is looked at, so even a press with nothing to act on
    // closes it.
    EXPECT_FALSE(InputManager::isTouchAvailable);
    EXPECT_FALSE(controller->quitGameScreen->ActiveInHierarchy());
}

TEST_F(ScreenManager, NameWithoutARowDoesNothing) {
    Load();
    // Push lists a name without needing a screen behind it, which is how an unknown name can reach
    // the table.
    controller->Push("Unlisted");
    PressBack();
    EXPECT_EQ(Stack(), (Names{"HomeScreen", "Unlisted"}));
    EXPECT_FALSE(controller->quitGameScreen->ActiveInHierarchy());
}

TEST_F(ScreenManager, DeactivateWaitsForTheCloseAnimationOnlyWhenThereIsOne) {
    Load();
    // A screen without one, as a template may give.
    engine::SceneObject* plain = engine->GetScene().CreateObject("Plain", canvas);
    plain->AddComponent<engine::RectTransform>()->Stretch();
    plain->SetActive(false);
    UIExtentions::Activate(plain);
    UIExtentions::Deactivate(plain);
    // Without an animator there is nothing to wait for: the object is hidden and its name removed
    // within the call, before a single frame runs.
    EXPECT_FALSE(plain->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen"}));

    UIExtentions::Activate(controller->settingScreen);
    UIExtentions::Deactivate(controller->settingScreen);
    auto* animator = controller->settingScreen->GetComponent<engine::Animator>();
    // The close state starts at once, but hiding and popping come later. The checks at 0.28 s and
    // at 0.28 + 0.04 = 0.32 s bracket that moment.
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    Run(0.28);
    EXPECT_TRUE(controller->settingScreen->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen", "Settings"}));
    Run(0.04);
    EXPECT_FALSE(controller->settingScreen->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen"}));
}

TEST_F(ScreenManager, ClearAllChildRemovesTheChildrenAtTheEndOfTheFrame) {
    Load();
    engine::SceneObject* list = engine->GetScene().CreateObject("List", canvas);
    for (int i = 0; i < 3; ++i) engine->GetScene().CreateObject("Item", list);
    UIExtentions::ClearAllChild(list);
    // Removal waits for the end of the frame, so code that refills a list right after clearing it
    // still counts the old children.
    EXPECT_EQ(list->ChildCount(), 3);
    Frame();
    EXPECT_EQ(list->ChildCount(), 0);
    UIExtentions::ClearAllChild(list);  // nothing to clear
    Frame();
    EXPECT_EQ(list->ChildCount(), 0);
}

TEST_F(ScreenManager, ShowMessageSetsBothTextsAndListsThePopupOnce) {
    Load();
    controller->ShowMessage("Oops", "This level could not be loaded.");
    controller->ShowMessage("Again", "Second text");
    auto* popup = controller->commonPopup->GetComponent<CommonPopup>();
    EXPECT_EQ(popup->txtTitle->text, "Again");
    EXPECT_EQ(popup->txtMessage->text, "Second text");
    // The second message replaces the texts of the popup already shown, and its name is not listed
    // twice.
    EXPECT_EQ(Stack(), (Names{"HomeScreen", "CommonPopup"}));
    popup->OnYesButtonPressed();
    Run(UIExtentions::kCloseDelay);
    EXPECT_FALSE(controller->commonPopup->ActiveInHierarchy());
    EXPECT_EQ(Stack(), (Names{"HomeScreen"}));
}

TEST_F(ScreenManager, QuitPopupSendsTheGameToTheBackgroundWithoutEndingIt) {
    PauseProbe* probe = nullptr;
    extraBuild = [&](engine::Scene& scene) { probe = scene.CreateObjectWith<PauseProbe>("Probe"); };
    Load();
    PressBack();
    Run(0.25);
    controller->quitGameScreen->GetComponent<QuitGame>()->OnYesButtonPressed();
    Run(0.45);
    EXPECT_FALSE(controller->quitGameScreen->ActiveInHierarchy());
    // The popup goes first and the game follows: at 0.45 s the popup is hidden with no move made,
    // by 0.55 s there is exactly one.
    EXPECT_EQ(platform.BackgroundMoves(), 0);
    Run(0.1);
    EXPECT_EQ(platform.BackgroundMoves(), 1);
    EXPECT_TRUE(platform.IsInBackground());
    Frame();
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(ScreenManager, SpawnUIScreenBuildsARegisteredTemplateAndRefusesAnUnknownName) {
    // The template's name, size and scale all differ from what the spawned screen must end up
    // with, so the checks below fail if one of them is not reset.
    ScreenTemplates::Register("Prefabs/UIScreens/Shop", [](engine::Scene& scene, engine::SceneObject* parent) {
        engine::SceneObject* o = scene.CreateObject("ShopTemplate", parent);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({300, 200});
        rect->SetLocalScale({2, 2, 1});
        return o;
    });
    Load();
    engine::SceneObject* shop = controller->SpawnUIScreen("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Name(), "Shop");
    EXPECT_EQ(shop->Parent(), &controller->UICanvas->Owner());
    auto* rect = shop->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->localScale, (engine::Vec3{1, 1, 1}));
    // Spawning lists the screen as well, so the caller does not push it.
    EXPECT_EQ(controller->Peek(), "Shop");

    engine::LogCapture log;
    // Counted with the shop already in place, so an unchanged count shows that the refused name
    // left no half-built object behind.
    size_t objects = engine->GetScene().ObjectCount();
    EXPECT_EQ(controller->SpawnUIScreen("Nothing"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR, "Prefabs/UIScreens/Nothing"), 1u);
    EXPECT_EQ(engine->GetScene().ObjectCount(), objects);
    EXPECT_EQ(controller->Peek(), "Shop");
    // The registration does not end with the scene, so it is taken back here to keep it from later
    // tests.
    ScreenTemplates::Unregister("Prefabs/UIScreens/Shop");
}

TEST_F(ScreenManager, AspectIsMeasuredOnShowAndAnnounced) {
    // The size has to be set before loading, because the aspect is measured as the screen is
    // shown: 2160 / 1080 = 2.
    platform.SetScreenSize({1080, 2160});
    float announced = 0;
    // The event is static and is raised during Load(), so the subscription comes first. It must
    // also end with the test, since the handler writes to a local variable.
    auto c = UIController::OnScreenAsectDetected.Subscribe(nullptr, [&](float a) { announced = a; });
    Load();
    EXPECT_FLOAT_EQ(controller->screenAspect, 2.0f);
    EXPECT_FLOAT_EQ(announced, 2.0f);
    c.Disconnect();
}

TEST_F(ScreenManager, ShuffleIsAPermutationThatASeedReplays) {
    Load();
    // Starts from the same ordered list 0 to 25 on each call, so different results can come only
    // from the shuffle.
    auto shuffled = [] {
        std::vector<int> v(26);
        for (int i = 0; i < 26; ++i) v[i] = i;
        UIExtentions::Shuffle(v);
        return v;
    };
    engine::SetGlobalSeed(42);
    std::vector<int> first = shuffled(), second = shuffled();
    // Seeding again with the same number must replay both shuffles in their order, not just the
    // first.
    engine::SetGlobalSeed(42);
    EXPECT_EQ(shuffled(), first);
    EXPECT_EQ(shuffled(), second);
    EXPECT_NE(first, second);  // a fresh generator per call, not the same draw again
    // Sorting back to 0 to 25 shows that no value was lost or doubled.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 26; ++i) EXPECT_EQ(sorted[i], i);

    // Lists of no elements and of one have nothing to swap and must come through unchanged.
    std::vector<int> none, one{5};
    UIExtentions::Shuffle(none);
    UIExtentions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}
