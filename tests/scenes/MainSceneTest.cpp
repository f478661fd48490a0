// The assembled "Main" scene on the headless platform with the default pack: the fixed object
// names, the screen manager's references, the managers found through their accessors while
// their screens are hidden, and the pieces the play controller and the lists are given.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Script.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/coins/CurrencyManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progression/EpisodeScreen.h"
#include "game/progression/LevelContent.h"
#include "game/progression/LevelScreen.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/Help.h"
#include "game/puzzle/InputPanel.h"
#include "game/shell/AnimatePopup.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIExtentions.h"
#include "game/shell/UIController.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"

#ifndef SPELLFRAME_CONTENT_DIR
#define SPELLFRAME_CONTENT_DIR "content"
#endif

namespace {

class MainSceneTest : public ::testing::Test {
protected:
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;

    void SetUp() override {
        InputManager::isTouchAvailable = true;
        engine::EngineOptions options;
        options.contentDir = SPELLFRAME_CONTENT_DIR;
        options.seed = 1;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        scenes::RegisterScenes(*engine, {"9.9"});
        engine->Scenes().LoadSceneNow("Main");
    }

    void TearDown() override {
        ui.reset();
        engine.reset();
        InputManager::isTouchAvailable = true;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform.Step(*engine);
    }

    engine::SceneObject* Find(const std::string& selector) {
        auto parsed = spellframe::driver::ParseSelector(selector);
        return parsed ? spellframe::driver::Resolve(engine->GetScene(), *parsed) : nullptr;
    }
};

TEST_F(MainSceneTest, EveryFixedNameIsInTheScene) {
    const char* names[] = {
        "SafeArea",
        "HomeScreen/CoinBalance/txtCoinBalance", "HomeScreen/btnPlay", "HomeScreen/txtLevel",
        "HomeScreen/progressContent", "HomeScreen/frame-0", "HomeScreen/frame-3", "HomeScreen/btnEpisodes",
        "HomeScreen/btnSettings",
        "GameScreen/CoinBalance/txtCoinBalance", "GameScreen/btnBack", "GameScreen/txtLevel",
        "GameScreen/PuzzleGrid/frame-0", "GameScreen/PuzzleGrid/frame-3", "GameScreen/InputPanel/char-0",
        "GameScreen/InputPanel/char-11", "GameScreen/AnswerPanel", "GameScreen/btnRevealLetter",
        "GameScreen/btnRemoveLetters", "GameScreen/HelpPanel/hand", "GameScreen/HelpPanel/helpContent_1",
        "GameScreen/HelpPanel/helpContent_2", "GameScreen/HelpPanel/helpContent_3",
        "RevealCharacterPopup/btnYes", "RevealCharacterPopup/btnClose", "RevealCharacterPopup/price",
        "RemoveLettersPopup/btnYes", "RemoveLettersPopup/btnClose", "RemoveLettersPopup/price",
        "GetMoreCoins/btnClose", "GetMoreCoins/btnVideo/btnContent", "GetMoreCoins/spinWheel",
        "GetMoreCoins/errorText",
        "CommonPopup/txtTitle", "CommonPopup/txtMessage", "CommonPopup/btnYes", "CommonPopup/btnNo",
        "CommonPopup/btnClose",
        "QuitGame/btnYes", "QuitGame/btnNo", "QuitGame/btnClose",
        "RatePopup/btnRate", "RatePopup/btnClose",
        "LevelComplete/header", "LevelComplete/levelcompleteContent", "LevelComplete/AnswerPanel",
        "LevelComplete/imgProgressCircle", "LevelComplete/txtLevelProgress", "LevelComplete/btnContinue",
        "EpisodeScreen/btnClose", "EpisodeScreen/txtLoading", "EpisodeScreen/episodeScroll",
        "LevelScreen/btnClose", "LevelScreen/levelContentRoot", "LevelScreen/levelContentScroll",
        "LevelScreen/Level-1/txtLevel", "LevelScreen/Level-20/imgLock", "LevelScreen/Level-20/imgSign",
        "LevelScreen/Level-20/frame-3",
        "Settings/btnClose", "Settings/btnSelectLanguage", "Settings/btnPuzzleLanguage",
        "Settings/btnPrivacyPolicy", "Settings/btnSupport", "Settings/txtAppVersion",
        "Settings/btnSound/txtOnText", "Settings/btnSound/txtOffText", "Settings/btnMusic/txtOnText",
        "Settings/btnMusic/txtOffText", "Settings/btnNotification/txtOnText", "Settings/btnNotification/txtOffText",
        "SelectLanguage/btnClose",
        "ChangeLanguage/lang-English", "ChangeLanguage/lang-French", "ChangeLanguage/lang-German",
        "ChangeLanguage/lang-Italian", "ChangeLanguage/lang-Spanish", "ChangeLanguage/lang-Swedish",
    };
    for (const char* name : names) EXPECT_NE(Find(name), nullptr) << name;
}

TEST_F(MainSceneTest, ScreenManagerHoldsEveryScreenUnderItsBackKeyName) {
    UIController* ui = UIController::Instance();
    struct Row {
        engine::Ref<engine::SceneObject>* field;
        const char* name;
    } rows[] = {
        {&ui->homeScreen, "HomeScreen"},         {&ui->gameScreen, "GameScreen"},
        {&ui->episodeScreen, "EpisodeScreen"},   {&ui->levelScreen, "LevelScreen"},
        {&ui->settingScreen, "Settings"},        {&ui->selectLanguageScreen, "SelectLanguage"},
        {&ui->quitGameScreen, "QuitGame"},       {&ui->commonPopup, "CommonPopup"},
        {&ui->revealLetterPopup, "RevealCharacterPopup"}, {&ui->removeLettersPopup, "RemoveLettersPopup"},
        {&ui->getMoreCoinsPopup, "GetMoreCoins"}, {&ui->levelCompleteScreen, "LevelComplete"},
        {&ui->ratePopup, "RatePopup"},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(*r.field) << r.name;
        EXPECT_EQ((*r.field)->Name(), r.name);
        EXPECT_EQ((*r.field)->Parent(), Find("SafeArea")) << r.name;
    }
    EXPECT_TRUE(ui->UICanvas);
    EXPECT_EQ(ui->levelsPerEpisode, 20);
    EXPECT_EQ(ui->totalEpisodes, 12);
}

TEST_F(MainSceneTest, StartsOnTheHomeScreenAloneWithTheManagersOfHiddenScreensRegistered) {
    UIController* ui = UIController::Instance();
    EXPECT_EQ(ui->screenStack, std::vector<std::string>{"HomeScreen"});
    for (const char* hidden : {"GameScreen", "EpisodeScreen", "LevelScreen", "LevelComplete", "Settings",
                               "SelectLanguage", "ChangeLanguage", "QuitGame", "CommonPopup", "RatePopup",
                               "RevealCharacterPopup", "RemoveLettersPopup", "GetMoreCoins"})
        EXPECT_FALSE(Find(hidden)->ActiveInHierarchy()) << hidden;

    // The accessors find the scene's own components, not stand-ins made on the spot.
    EXPECT_EQ(&GamePlay::Instance()->Owner(), Find("GameScreen"));
    EXPECT_EQ(&EpisodeScreen::Instance()->Owner(), Find("EpisodeScreen"));
    EXPECT_NE(CurrencyManager::Instance(), nullptr);
    EXPECT_NE(LocalizationManager::Instance()->localizationInfo, nullptr);
    EXPECT_EQ(Find("Controller"), nullptr);
}

TEST_F(MainSceneTest, ALevelPickedBeforeThePlayScreenWasShownLoadsIntoIt) {
    UIController::Instance()->LoadSelectedLevel(1, 3);
    EXPECT_EQ(Find("Controller"), nullptr);
    ASSERT_NE(GamePlay::thisLevel, nullptr);
    EXPECT_EQ(GamePlay::thisLevel->levelNumber, "3");
    EXPECT_EQ(Find("GameScreen/PuzzleGrid/frame-0")->GetComponent<engine::Image>()->sprite, "Pictures/2600");
    EXPECT_EQ(Find("GameScreen/AnswerPanel")->ChildCount(), 3);
}

TEST_F(MainSceneTest, OnlyTheWordLanguagePopupLeavesTheStackWhenItClosesItself) {
    for (const char* popup : {"Settings", "SelectLanguage", "QuitGame", "CommonPopup", "RatePopup",
                              "RevealCharacterPopup", "RemoveLettersPopup", "GetMoreCoins"})
        EXPECT_FALSE(Find(popup)->GetComponent<AnimatePopup>()->popOnClose) << popup;

    engine::SceneObject* words = Find("ChangeLanguage");
    UIExtentions::Activate(words);
    Frames(30);
    EXPECT_EQ(UIController::Instance()->Peek(), "ChangeLanguage");
    words->GetComponent<AnimatePopup>()->Hide();
    Frames(30);
    EXPECT_FALSE(words->ActiveInHierarchy());
    EXPECT_EQ(UIController::Instance()->screenStack, std::vector<std::string>{"HomeScreen"});
}

TEST_F(MainSceneTest, PlayControllerPiecesAreWired) {
    GamePlay* play = GamePlay::Instance();
    ASSERT_TRUE(play->levelReader && play->answerPanel && play->inputPanel && play->helpPanel && play->txtLevel);
    InputPanel* pool = play->inputPanel.get();
    ASSERT_EQ(pool->puzzleCharaterButtons.size(), 12u);
    std::set<int> ids;
    for (size_t i = 0; i < pool->puzzleCharaterButtons.size(); ++i) {
        InputChar* ch = pool->puzzleCharaterButtons[i].get();
        ASSERT_NE(ch, nullptr);
        ids.insert(ch->characterId);
        EXPECT_EQ(ch->Owner().Name(), "char-" + std::to_string(i));
        // The tutorial colours the text that is the button's first child.
        EXPECT_EQ(ch->Owner().Child(0)->GetComponent<engine::Text>(), ch->txtChar.get());
        EXPECT_FALSE(ch->spriteActive.empty() || ch->spriteInactive.empty() || ch->spriteActive == ch->spriteInactive);
    }
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_TRUE(pool->btnRemoveLetters);
    EXPECT_NE(pool->textDefaultColor, pool->textHighlightColor);

    engine::SceneObject* slot = play->answerPanel->answerButtonTemplate.get();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->IsShown());
    EXPECT_NE(slot->FindDescendant("ring-reveal"), nullptr);
    EXPECT_NE(slot->Parent(), &play->answerPanel->Owner());

    auto* help = play->helpPanel->GetComponent<Help>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->firstInputChar.get(), &pool->puzzleCharaterButtons[0]->Owner());
    // The overlay steps back behind the answer row's parent: both share one parent.
    EXPECT_EQ(play->helpPanel->Parent(), play->answerPanel->Owner().Parent()->Parent());
}

TEST_F(MainSceneTest, LevelScreenHasATileForEveryLevelOfAnEpisode) {
    auto* screen = Find("LevelScreen")->GetComponent<LevelScreen>();
    ASSERT_EQ(screen->allLevels.size(), 20u);
    for (size_t k = 1; k <= screen->allLevels.size(); ++k) {
        LevelContent* tile = screen->allLevels[k - 1].get();
        EXPECT_EQ(tile->levelNumber, static_cast<int>(k));
        EXPECT_EQ(LevelScreen::LevelNumberFromName(tile->Owner().Name()), static_cast<int>(k));
        EXPECT_EQ(tile->pictureFrames.size(), 4u);
    }
    EXPECT_EQ(screen->rowHeight, 175);
    EXPECT_EQ(EpisodeScreen::Instance()->rowHeight, 220);
}

}  // namespace
