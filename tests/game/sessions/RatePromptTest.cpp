// The rate prompt's triggers: the third and sixth start, the eleventh level load of a run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/SettingsStore.h"
#include "game/sessions/RatePopup.h"
#include "game/sessions/RatePrompt.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"
#include "tests/game/localization/LocaleWorld.h"

// Checks when the player is asked for a rating, and that rating once ends the asking. The start
// count and the rating live in the settings store, while the count of level loads is passed in by
// the caller. At a start the order is read, decide, then count, so the decision works on the
// number of earlier starts.
TEST(RatePrompt, ComesAtTheThirdAndSixthStartUntilRated) {
    LocaleWorld w;
    std::vector<int> prompted;
    for (int start = 1; start <= 8; ++start) {
        int opened = RatePrompt::ReadOpenedTimes();
        EXPECT_EQ(opened, start - 1);
        // The count excludes the current start: 2 earlier starts prompt at the third, 5 at the
        // sixth, and 7 at the eighth no longer do.
        if (RatePrompt::ShouldPromptAtStart(opened)) prompted.push_back(start);
        RatePrompt::CountStart(opened);
    }
    EXPECT_EQ(prompted, (std::vector<int>{3, 6}));

    // A rating of 1 or 7 silences the prompt alike, and a negative count does not prompt even
    // though -3 is a multiple of three.
    struct Row {
        int opened;
        int rate;
        bool prompt;
    } rows[] = {{2, 0, true}, {5, 0, true}, {2, 1, false}, {5, 7, false}, {-3, 0, false}};
    for (const Row& r : rows) {
        w.Store().SetInt("openedTimes", r.opened);
        w.Store().SetInt("rate", r.rate);
        EXPECT_EQ(RatePrompt::ShouldPromptAtStart(RatePrompt::ReadOpenedTimes()), r.prompt) << r.opened;
    }
}

TEST(RatePrompt, ComesAtTheEleventhLevelLoadOfARunOnly) {
    LocaleWorld w;
    std::vector<int> prompted;
    // The argument is the number of loads before this one, so 10 stands for the eleventh load; 20
    // and later values stay quiet.
    for (int veces = 0; veces < 30; ++veces)
        if (RatePrompt::ShouldPromptAtLevelLoad(veces)) prompted.push_back(veces + 1);
    EXPECT_EQ(prompted, (std::vector<int>{11}));
    w.Store().SetInt("rate", 1);
    EXPECT_FALSE(RatePrompt::ShouldPromptAtLevelLoad(10));
}

TEST(RatePopup, RatingRemembersItOpensTheStoreAndClosesThePrompt) {
    LocaleWorld w;
    w.Scene().CreateObjectWith<InputManager>("InputManager");
    UIController* ui = w.Scene().CreateObjectWith<UIController>("UIController");
    engine::SceneObject* popup = w.Object("RatePopup");
    popup->SetActive(false);
    RatePopup* buttons = popup->AddComponent<RatePopup>();
    ui->ratePopup = popup;
    w.Frame();

    UIExtentions::Activate(popup);
    buttons->OnCloseButtonPressed();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(w.Store().GetInt("rate"), 0) << "closing is not rating";

    w.Step(0.3);
    UIExtentions::Activate(popup);
    buttons->OnRateButtonPressed();
    EXPECT_EQ(w.Store().GetInt("rate"), 1);
    EXPECT_EQ(w.platform.OpenedUrls(), (std::vector<std::string>{"market://details?id=com.spellframe.game"}));
    EXPECT_FALSE(popup->IsShown());
    // With no rating stored, 2 and 10 are the values that prompt, so false here comes from the
    // rating just saved.
    EXPECT_FALSE(RatePrompt::ShouldPromptAtStart(2));
    EXPECT_FALSE(RatePrompt::ShouldPromptAtLevelLoad(10));
}
