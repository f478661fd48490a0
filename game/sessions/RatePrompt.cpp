// When the rate prompt comes, and what rating does.
#include "game/sessions/RatePrompt.h"

#include <cstdint>

#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"
#include "game/profile/GameLinks.h"

int RatePrompt::ReadOpenedTimes() {
    int opened = engine::Store().GetInt(kOpenedTimesKey, 0);
    return opened < 0 ? 0 : opened;
}

bool RatePrompt::HasRated() { return engine::Store().GetInt(kRateKey, 0) != 0; }

bool RatePrompt::ShouldPromptAtStart(int openedTimes) {
    // Two or five earlier starts: the third and the sixth start.
    return (openedTimes == 2 || openedTimes == 5) && !HasRated();
}

bool RatePrompt::ShouldPromptAtLevelLoad(int veces) { return veces == kPromptAtLoad && !HasRated(); }

void RatePrompt::CountStart(int openedTimes) {
    engine::SettingsStore& store = engine::Store();
    store.SetInt(kOpenedTimesKey, openedTimes < INT32_MAX ? openedTimes + 1 : openedTimes);
    store.Save();
}

void RatePrompt::Rate() {
    // The player counts as having rated even when the store page cannot be opened.
    engine::Store().SetInt(kRateKey, 1);
    engine::App().OpenURL(GameLinks::kStorePageURL);
}
