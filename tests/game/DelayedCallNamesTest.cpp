// Every method the game schedules by name is exposed under exactly that name, misspellings
// included: a well-meant spelling fix on either side breaks the call silently at run time.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/time/DelayedCalls.h"
#include "game/ads/BaseAdManager.h"
#include "game/ads/RewardedVideo.h"
#include "game/coins/CoinBalance.h"
#include "game/localization/LocalizedImage.h"
#include "game/localization/LocalizedText.h"
#include "game/progression/EpisodeScreen.h"
#include "game/progression/HomeScreen.h"
#include "game/progression/LevelComplete.h"
#include "game/progression/LevelScreen.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/Help.h"
#include "game/puzzle/InputPanel.h"
#include "game/sessions/SessionManager.h"
#include "game/shell/DespawnParticle.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"

// Checks a hand-kept table of class and method-name pairs against the engine's register of methods
// callable by name. No scene or component is created: the lookup needs just the runtime type and
// the string. A method newly scheduled by name needs a row here, or this test says nothing about
// it.
TEST(DelayedCallNames, EveryNameTheGameSchedulesResolvesOnItsClass) {
    struct Case {
        // A reference is enough, since the object typeid yields lives until the program ends.
        const std::type_info& type;
        const char* method;
    };
    // Names are matched as strings, so each must be copied letter for letter, as with
    // DesapwnParticle. A class has one row for each scheduled name: LevelComplete takes five.
    const Case cases[] = {
        {typeid(BaseAdManager), "StartInterstitialWithDelay"},
        {typeid(RewardedVideo), "StartRewardedWithDelay"},
        {typeid(CoinBalance), "UpdateCoinBalance"},
        {typeid(LocalizedImage), "SetLocalizedImage"},
        {typeid(LocalizedText), "SetLocalizedText"},
        {typeid(EpisodeScreen), "SetScrollPositionOnStartup"},
        {typeid(HomeScreen), "ActivateGamePlay"},
        {typeid(HomeScreen), "SetCurrentLevelUIOnHomeScreen"},
        {typeid(LevelComplete), "ActivateLevelCompleteContent"},
        {typeid(LevelComplete), "AddCoinReward"},
        {typeid(LevelComplete), "CleanCache"},
        {typeid(LevelComplete), "LevelCompleteAnimation"},
        {typeid(LevelComplete), "ShowLevelProgressAnimation"},
        {typeid(LevelScreen), "SetScrollPosition"},
        {typeid(GamePlay), "LoadLevel"},
        {typeid(Help), "DisableHelp"},
        {typeid(InputPanel), "RemoveExtraLetters"},
        {typeid(InputPanel), "RevealLetter"},
        {typeid(SessionManager), "CheckForSessionStatus"},
        {typeid(DespawnParticle), "DesapwnParticle"},
        {typeid(InputManager), "EnableTouch"},
        {typeid(UIController), "QuitGameAfterDelay"},
    };
    // EXPECT, not ASSERT, lets the loop go on after a failure, so one run reports every name that
    // doesn't resolve. The class name in the message is the implementation's own and may be
    // mangled.
    for (const Case& c : cases)
        EXPECT_TRUE(engine::IsInvocable(c.type, c.method)) << c.type.name() << "." << c.method;
}
