// The assembled "Main" scene on the headless platform with the default pack: the fixed object
// names, the screen manager's references, the managers found through their accessors while
// their screens are hidden, and the pieces the play controller and the lists are given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/driver/Driver.h"
#include "app/driver/Script.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
#include "game/ads/BaseAdManager.h"
#include "game/puzzle/PictureZoom.h"
#include "game/shell/AnimatePopup.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIExtentions.h"
#include "game/shell/UIController.h"
#include "scenes/SceneParts.h"
#include "scenes/Scenes.h"

#ifndef SPELLFRAME_CONTENT_DIR
// Loads the real "Main" scene on a headless platform and checks how it is put together: object
// names, references between components, and the layout after animations and changes of screen
// shape. Objects are looked up with the driver's selectors, hidden ones included, and rectangles
// are compared as drawn on the canvas. Each test gets its own engine and scene, and must run
// frames before measuring something that moves. The content folder can be set by the build; this
// is the fallback.
#define SPELLFRAME_CONTENT_DIR "content"
#endif

namespace {

class MainSceneTest : public ::testing::Test {
protected:
    // Declared first so that it outlives the engine and the UI system, which are built on it.
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UISystem> ui;

    void SetUp() override {
        // The flag is static, so a lock left closed by an earlier test would still be closed here.
        // It is opened again in TearDown() for the tests that follow.
        InputManager::isTouchAvailable = true;
        engine::EngineOptions options;
        options.contentDir = SPELLFRAME_CONTENT_DIR;
        // A fixed seed keeps random choices the same from run to run.
        options.seed = 1;
        engine = std::make_unique<engine::Engine>(platform, std::move(options));
        ui = std::make_unique<engine::UISystem>(*engine);
        scenes::RegisterScenes(*engine, {"9.9"});
        engine->Scenes().LoadSceneNow("Main");
    }

    void TearDown() override {
        // The UI system refers to the engine, so it has to go first.
        ui.reset();
        engine.reset();
        InputManager::isTouchAvailable = true;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) platform.Step(*engine);
    }

    // Gives null both for a selector that does not parse and for one that matches nothing, so a
    // mistyped selector looks like a missing object.
    engine::SceneObject* Find(const std::string& selector) {
        auto parsed = spellframe::driver::ParseSelector(selector);
        return parsed ? spellframe::driver::Resolve(engine->GetScene(), *parsed) : nullptr;
    }

    /// The object's rectangle as drawn on the canvas (y down).
    engine::Rect Drawn(const std::string& selector) {
        engine::SceneObject* o = Find(selector);
        auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        // A missing object and one without a rectangle end the same way: the failure is recorded
        // and an empty rectangle returned, so the test runs on instead of crashing.
        if (!rt) {
            ADD_FAILURE() << "no rectangle: " << selector;
            return {};
        }
        auto c = rt->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
        // With y pointing down, the top-left corner is the origin, and the height is the bottom's
        // y minus the top's.
        return {c[1].x, c[1].y, c[2].x - c[1].x, c[0].y - c[1].y};
    }

    /// A new screen shape, as a resized window gives, and a banner of `banner` pixels.
    void Reshape(engine::Vec2 screen, float banner) {
        // The new size gets a frame of its own before the banner changes, as the two would arrive
        // in a running game.
        platform.SetScreenSize(screen);
        Frames(1);
        // The field and the event carry the same height, so code that reads the one and code that
        // listens to the other agree.
        BaseAdManager::Instance()->bannerHeight = banner;
        BaseAdManager::OnChangeAdsSize.Raise(banner);
        Frames(2);
    }
};

/// A rounded rectangle: the face of a picture card (its sprite's parts, in its 300 units).
struct RoundedBox {
    // Top is the smaller y. The radius may be at most half of either side; beyond that, the lower
    // bound given to std::clamp below would exceed the upper one, which is undefined.
    float left, top, right, bottom, radius;

    bool Holds(engine::Vec2 p) const {
        // Finds the nearest point of the inner rectangle that joins the corner centres; the point
        // is held if it lies within one radius of it. In a box from 0 to 100 with radius 10, (5,
        // 5) is 7.07 from (10, 10) and inside, while (2, 2) is 11.3 away and outside. The 0.01
        // allows for rounding.
        float cx = std::clamp(p.x, left + radius, right - radius);
        float cy = std::clamp(p.y, top + radius, bottom - radius);
        return std::hypot(p.x - cx, p.y - cy) <= radius + 0.01f;
    }
    /// Points along its outline, corners included.
    std::vector<engine::Vec2> Outline() const {
        std::vector<engine::Vec2> points;
        // The order must match the angles below, which start at the left and turn through the top,
        // right and bottom.
        const engine::Vec2 centres[] = {{left + radius, top + radius},
                                        {right - radius, top + radius},
                                        {right - radius, bottom - radius},
                                        {left + radius, bottom - radius}};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= 16; ++i) {
                // Each corner takes 17 points over a quarter turn: the first corner runs from pi,
                // pointing left, to 1.5 pi, pointing up since y is down. The straight sides need
                // no points of their own, because a rounded box is convex: if it holds both ends
                // of a side, it holds the side.
                float a = static_cast<float>(M_PI) * (1 + corner * 0.5f + i / 32.f);
                points.push_back(
                    {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
            }
        return points;
    }
    /// The card's white face or its shadow beneath, inside the card's drawn rectangle.
    static RoundedBox Part(engine::Rect card, float top, float bottom) {
        // Scales the sprite's 300 units to the drawn width. A card drawn 600 wide has a unit of 2,
        // so the part runs from 12 to 588 across, with a radius of 60.
        float unit = card.w / 300;
        return {card.x + 6 * unit, card.y + top * unit, card.x + 294 * unit, card.y + bottom * unit, 30 * unit};
    }
};

TEST_F(MainSceneTest, EveryFixedNameIsInTheScene) {
    // A lookup has to work on hidden screens too, because only the home screen is visible after
    // loading.
    const char* names[] = {
        "SafeArea",
        "HomeScreen/CoinBalance/txtCoinBalance",
        "HomeScreen/btnPlay",
        "HomeScreen/txtLevel",
        "HomeScreen/progressContent",
        "HomeScreen/frame-0",
        "HomeScreen/frame-3",
        "HomeScreen/btnEpisodes",
        "HomeScreen/btnSettings",
        "GameScreen/CoinBalance/txtCoinBalance",
        "GameScreen/btnBack",
        "GameScreen/txtLevel",
        "GameScreen/PuzzleGrid/frame-0",
        "GameScreen/PuzzleGrid/frame-3",
        "GameScreen/InputPanel/char-0",
        "GameScreen/InputPanel/char-11",
        "GameScreen/AnswerPanel",
        "GameScreen/btnRevealLetter",
        "GameScreen/btnRemoveLetters",
        "GameScreen/HelpPanel/hand",
        "GameScreen/HelpPanel/helpContent_1",
        "GameScreen/HelpPanel/helpContent_2",
        "GameScreen/HelpPanel/helpContent_3",
        "RevealCharacterPopup/btnYes",
        "RevealCharacterPopup/btnClose",
        "RevealCharacterPopup/price",
        "RemoveLettersPopup/btnYes",
        "RemoveLettersPopup/btnClose",
        "RemoveLettersPopup/price",
        "GetMoreCoins/btnClose",
        "GetMoreCoins/btnVideo/btnContent",
        "GetMoreCoins/spinWheel",
        "GetMoreCoins/errorText",
        "CommonPopup/txtTitle",
        "CommonPopup/txtMessage",
        "CommonPopup/btnYes",
        "CommonPopup/btnNo",
        "CommonPopup/btnClose",
        "QuitGame/btnYes",
        "QuitGame/btnNo",
        "QuitGame/btnClose",
        "RatePopup/btnRate",
        "RatePopup/btnClose",
        "LevelComplete/header",
        "LevelComplete/levelcompleteContent",
        "LevelComplete/AnswerPanel",
        "LevelComplete/imgProgressCircle",
        "LevelComplete/txtLevelProgress",
        "LevelComplete/btnContinue",
        "EpisodeScreen/btnClose",
        "EpisodeScreen/txtLoading",
        "EpisodeScreen/episodeScroll",
        "LevelScreen/btnClose",
        "LevelScreen/levelContentRoot",
        "LevelScreen/levelContentScroll",
        "LevelScreen/Level-1/txtLevel",
        "LevelScreen/Level-20/imgLock",
        "LevelScreen/Level-20/imgSign",
        "LevelScreen/Level-20/frame-3",
        "Settings/btnClose",
        "Settings/btnSelectLanguage",
        "Settings/btnPuzzleLanguage",
        "Settings/btnPrivacyPolicy",
        "Settings/btnSupport",
        "Settings/txtAppVersion",
        "Settings/btnSound/txtOnText",
        "Settings/btnSound/txtOffText",
        "Settings/btnMusic/txtOnText",
        "Settings/btnMusic/txtOffText",
        "Settings/btnNotification/txtOnText",
        "Settings/btnNotification/txtOffText",
        "SelectLanguage/btnClose",
        "ChangeLanguage/lang-English",
        "ChangeLanguage/lang-French",
        "ChangeLanguage/lang-German",
        "ChangeLanguage/lang-Italian",
        "ChangeLanguage/lang-Spanish",
        "ChangeLanguage/lang-Swedish",
    };
    // An expectation rather than an assertion, so one run reports every missing name.
    for (const char* name : names) EXPECT_NE(Find(name), nullptr) << name;
}

TEST_F(MainSceneTest, ScreenManagerHoldsEveryScreenUnderItsBackKeyName) {
    UIController* controller = UIController::Instance();
    struct Row {
        // Points at the controller's own reference, so a field the scene left unset shows up as
        // empty in the loop below.
        engine::Ref<engine::SceneObject>* field;
        const char* name;
    } rows[] = {
        {&controller->homeScreen, "HomeScreen"},
        {&controller->gameScreen, "GameScreen"},
        {&controller->episodeScreen, "EpisodeScreen"},
        {&controller->levelScreen, "LevelScreen"},
        {&controller->settingScreen, "Settings"},
        {&controller->selectLanguageScreen, "SelectLanguage"},
        {&controller->quitGameScreen, "QuitGame"},
        {&controller->commonPopup, "CommonPopup"},
        {&controller->revealLetterPopup, "RevealCharacterPopup"},
        {&controller->removeLettersPopup, "RemoveLettersPopup"},
        {&controller->getMoreCoinsPopup, "GetMoreCoins"},
        {&controller->levelCompleteScreen, "LevelComplete"},
        {&controller->ratePopup, "RatePopup"},
    };
    for (const Row& r : rows) {
        // Stops here on an empty reference, since the next lines follow it.
        ASSERT_TRUE(*r.field) << r.name;
        EXPECT_EQ((*r.field)->Name(), r.name);
        // A shared parent is what makes sibling indexes comparable, and raising a screen over the
        // others relies on them.
        EXPECT_EQ((*r.field)->Parent(), Find("SafeArea")) << r.name;
    }
    EXPECT_TRUE(controller->UICanvas);
    EXPECT_EQ(controller->levelsPerEpisode, 20);
    EXPECT_EQ(controller->totalEpisodes, 12);
}

TEST_F(MainSceneTest, StartsOnTheHomeScreenAloneWithTheManagersOfHiddenScreensRegistered) {
    UIController* controller = UIController::Instance();
    EXPECT_EQ(controller->screenStack, std::vector<std::string>{"HomeScreen"});
    for (const char* hidden : {"GameScreen", "EpisodeScreen", "LevelScreen", "LevelComplete", "Settings",
                               "SelectLanguage", "ChangeLanguage", "QuitGame", "CommonPopup", "RatePopup",
                               "RevealCharacterPopup", "RemoveLettersPopup", "GetMoreCoins"})
        EXPECT_FALSE(Find(hidden)->ActiveInHierarchy()) << hidden;

    // The accessors find the scene's own components, not stand-ins made on the spot.
    EXPECT_EQ(&GamePlay::Instance()->Owner(), Find("GameScreen"));
    EXPECT_EQ(&EpisodeScreen::Instance()->Owner(), Find("EpisodeScreen"));
    EXPECT_NE(CurrencyManager::Instance(), nullptr);
    EXPECT_NE(LocalizationManager::Instance()->localizationInfo, nullptr);
    // An accessor that finds no instance makes an object called "Controller". This check comes
    // after the accessor calls, so that one made by any of them would be seen.
    EXPECT_EQ(Find("Controller"), nullptr);
}

TEST_F(MainSceneTest, ALevelPickedBeforeThePlayScreenWasShownLoadsIntoIt) {
    // The play screen has never been active at this point, so the pick has to reach a component
    // whose object is still hidden.
    UIController::Instance()->LoadSelectedLevel(1, 3);
    EXPECT_EQ(Find("Controller"), nullptr);
    ASSERT_NE(GamePlay::thisLevel, nullptr);
    EXPECT_EQ(GamePlay::thisLevel->levelNumber, "3");
    // No frame has run since the pick, so the pictures and the answer row must be filled within
    // the call itself.
    EXPECT_EQ(Find("GameScreen/PuzzleGrid/frame-0")->GetComponent<engine::Image>()->sprite, "Pictures/2600");
    EXPECT_EQ(Find("GameScreen/AnswerPanel")->ChildCount(), 3);
}

TEST_F(MainSceneTest, OnlyTheWordLanguagePopupLeavesTheStackWhenItClosesItself) {
    for (const char* popup : {"Settings", "SelectLanguage", "QuitGame", "CommonPopup", "RatePopup",
                              "RevealCharacterPopup", "RemoveLettersPopup", "GetMoreCoins"})
        EXPECT_FALSE(Find(popup)->GetComponent<AnimatePopup>()->popOnClose) << popup;

    // This popup is closed through its own Hide() and not through UIExtentions::Deactivate(), so
    // popOnClose has to take its name off the stack. The frames before and after let the opening
    // and closing animations finish.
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
    // Asserted before the loop, because the count of ids and the use of the first button further
    // down depend on it.
    ASSERT_EQ(pool->puzzleCharaterButtons.size(), 12u);
    // A set drops repeats, so twelve entries at the end mean that no two buttons share an id.
    std::set<int> ids;
    for (size_t i = 0; i < pool->puzzleCharaterButtons.size(); ++i) {
        InputChar* ch = pool->puzzleCharaterButtons[i].get();
        ASSERT_NE(ch, nullptr);
        ids.insert(ch->characterId);
        EXPECT_EQ(ch->Owner().Name(), "char-" + std::to_string(i));
        // The tutorial colours the text that is the button's first child.
        EXPECT_EQ(ch->Owner().Child(0)->GetComponent<engine::Text>(), ch->txtChar.get());
        // Both sprites have to be set and to differ, or a used letter would look like a free one.
        EXPECT_FALSE(ch->spriteActive.empty() || ch->spriteInactive.empty() ||
                     ch->spriteActive == ch->spriteInactive);
    }
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_TRUE(pool->btnRemoveLetters);
    // With equal colours the highlight would not be seen.
    EXPECT_NE(pool->textDefaultColor, pool->textHighlightColor);

    engine::SceneObject* slot = play->answerPanel->answerButtonTemplate.get();
    ASSERT_NE(slot, nullptr);
    // The slot is a pattern for copies, so it must not appear on the screen itself.
    EXPECT_FALSE(slot->IsShown());
    EXPECT_NE(slot->FindDescendant("ring-reveal"), nullptr);
    // Kept outside the panel, so it never counts among the panel's children; the test that expects
    // three of them for a loaded level would otherwise be off by one.
    EXPECT_NE(slot->Parent(), &play->answerPanel->Owner());

    auto* help = play->helpPanel->GetComponent<Help>();
    ASSERT_NE(help, nullptr);
    // The help has to point at the very button the pool lists first, not at a lookalike.
    EXPECT_EQ(help->firstInputChar.get(), &pool->puzzleCharaterButtons[0]->Owner());
    // The overlay steps back behind the answer row's parent: both share one parent.
    EXPECT_EQ(play->helpPanel->Parent(), play->answerPanel->Owner().Parent()->Parent());
}

TEST_F(MainSceneTest, LevelScreenHasATileForEveryLevelOfAnEpisode) {
    auto* screen = Find("LevelScreen")->GetComponent<LevelScreen>();
    ASSERT_EQ(screen->allLevels.size(), 20u);
    // Counts from 1 like the level numbers, so the tile of level 20 sits at index 19. The number
    // in the field and the one read from the object's name must agree.
    for (size_t k = 1; k <= screen->allLevels.size(); ++k) {
        LevelContent* tile = screen->allLevels[k - 1].get();
        EXPECT_EQ(tile->levelNumber, static_cast<int>(k));
        EXPECT_EQ(LevelScreen::LevelNumberFromName(tile->Owner().Name()), static_cast<int>(k));
        EXPECT_EQ(tile->pictureFrames.size(), 4u);
    }
    EXPECT_EQ(screen->rowHeight, 175);
    EXPECT_EQ(EpisodeScreen::Instance()->rowHeight, 220);
}

TEST_F(MainSceneTest, AnEnlargedPictureHidesTheOtherThreeCards) {
    UIExtentions::Activate(Find("GameScreen"));
    // Lets the opening animation finish, since the rectangles are measured as drawn.
    Frames(30);
    for (int zoomed = 0; zoomed < 4; ++zoomed) {
        std::string cell = "GameScreen/PuzzleGrid/cell-" + std::to_string(zoomed);
        auto* zoom = Find(cell + "/frame-" + std::to_string(zoomed))->GetComponent<PictureZoom>();
        zoom->ZoomIn();
        Frames(40);
        // Only the white face of the enlarged card counts as cover; its own shadow does not.
        RoundedBox face = RoundedBox::Part(Drawn(cell + "/card"), 6, 290);
        for (int other = 0; other < 4; ++other) {
            if (other == zoomed) continue;
            engine::Rect card = Drawn("GameScreen/PuzzleGrid/cell-" + std::to_string(other) + "/card");
            int uncovered = 0;
            // The shadow reaches six units lower than the face, to 296 instead of 290, so a card
            // whose face is covered could still show at its lower edge.
            for (const RoundedBox& part : {RoundedBox::Part(card, 6, 290), RoundedBox::Part(card, 12, 296)})
                for (engine::Vec2 p : part.Outline()) uncovered += face.Holds(p) ? 0 : 1;
            EXPECT_EQ(uncovered, 0) << "picture " << zoomed << " enlarged, card " << other << " shows";
        }
        // Back to normal size and at rest before the next round, which would otherwise measure a
        // card still on the move.
        zoom->ZoomOut();
        Frames(40);
    }
}

TEST_F(MainSceneTest, HeaderBarsSpanThePageOnEveryShape) {
    struct Case {
        engine::Vec2 screen;
        float banner;
    } cases[] = {
        {{1080, 1920}, 168},  // the page is shortened by the banner, so its body is scaled down
        {{1080, 2400}, 168},
        {{1536, 2048}, 239},  // a tablet: the canvas is wider than the body
        {{1536, 2048}, 0},
    };
    for (const char* screen : {"GameScreen", "EpisodeScreen", "LevelScreen"}) {
        UIExtentions::Activate(Find(screen));
        // The screen stays open through all the shapes, so the bar has to follow a resize and not
        // just fit at opening.
        for (const Case& c : cases) {
            Reshape(c.screen, c.banner);
            engine::Rect page = Drawn("SafeArea");
            engine::Rect bar = Drawn(std::string(screen) + "/header/bar");
            engine::Rect header = Drawn(std::string(screen) + "/header");
            std::string what = std::string(screen) + " on " + std::to_string(static_cast<int>(c.screen.x)) + "x" +
                               std::to_string(static_cast<int>(c.screen.y));
            EXPECT_NEAR(bar.x, page.x, 0.01) << what;
            // Compared with the page, not with the body: the body may be scaled down or be
            // narrower than the canvas, and a bar sized to it would leave gaps at the sides.
            EXPECT_NEAR(bar.w, page.w, 0.01) << what;
            EXPECT_NEAR(bar.y, header.y, 0.01) << what;
            EXPECT_NEAR(bar.h, header.h, 0.01) << what;
        }
    }
}

TEST_F(MainSceneTest, AScreenOfANewShapeRefitsTheCanvasAndThePanel) {
    auto* scaler = Find("Canvas")->GetComponent<engine::CanvasScaler>();
    auto* panel = Find("SafeArea")->GetComponent<engine::RectTransform>();
    // The shapes run in order on one scene, so the second row also shows that the match returns to
    // 1 after a tall screen: 2700 / 1080 = 2.5 is above 1.86, 1920 / 1080 = 1.78 is below.
    struct Case {
        engine::Vec2 screen;
        float match;
    } cases[] = {
        {{1080, 2700}, 0},  // pulled taller than 1.86: scaled by the width
        {{1080, 1920}, 1},  // back to the phone's shape: the scene's height match again
        {{1080, 1440}, 1},
    };
    for (const Case& c : cases) {
        Reshape(c.screen, 168);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.screen.y;
        // The panel's lower anchor is the banner's share of the height: 168 / 1920 = 0.0875.
        EXPECT_NEAR(panel->anchorMin.y, 168 / c.screen.y, 1e-5) << c.screen.y;
        // The panel ends, in screen pixels, where the banner begins.
        engine::Canvas* canvas = panel->RootCanvas();
        engine::Rect drawn = Drawn("SafeArea");
        // The drawn rectangle is in canvas units, so the scale factor turns its lower edge into
        // pixels: on a height of 1920 it must lie at 1920 - 168 = 1752.
        EXPECT_NEAR((drawn.y + drawn.h) * canvas->ScaleFactor(), c.screen.y - 168, 0.05) << c.screen.y;
    }
}

}  // namespace
