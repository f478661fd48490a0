// Every method the coin and progression screens call by name is exposed under exactly that name.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/time/DelayedCalls.h"
#include "game/coins/CoinBalance.h"
#include "game/progression/EpisodeScreen.h"
#include "game/progression/HomeScreen.h"
#include "game/progression/LevelComplete.h"
#include "game/progression/LevelScreen.h"

// A method called by name is given as a string, which the compiler can't check against the class.
// Renaming such a method would still compile, so this table has to change along with it.
TEST(DelayedCallNames, ResolveForTheCoinAndProgressionScreens) {
    struct Case {
        // A reference, because type_info can't be copied; the objects that typeid names live until
        // the program ends.
        const std::type_info& type;
        const char* method;
    };
    const Case cases[] = {
        {typeid(CoinBalance), "UpdateCoinBalance"},
        {typeid(LevelComplete), "LevelCompleteAnimation"},
        {typeid(LevelComplete), "ActivateLevelCompleteContent"},
        {typeid(LevelComplete), "ShowLevelProgressAnimation"},
        {typeid(LevelComplete), "AddCoinReward"},
        {typeid(LevelComplete), "CleanCache"},
        {typeid(HomeScreen), "ActivateGamePlay"},
        {typeid(HomeScreen), "SetCurrentLevelUIOnHomeScreen"},
        {typeid(EpisodeScreen), "SetScrollPositionOnStartup"},
        {typeid(LevelScreen), "SetScrollPosition"},
    };
    // EXPECT lets the loop go on after a miss, so one run names each method that doesn't resolve.
    for (const Case& c : cases) EXPECT_TRUE(engine::IsInvocable(c.type, c.method)) << c.method;
}
