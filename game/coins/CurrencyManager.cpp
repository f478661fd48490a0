// The coin wallet.
#include "game/coins/CurrencyManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"

// The rewarded video comes with the ads; until it is part of the build the wallet has no video
// to listen to and pays only what it is asked to directly.
#if __has_include("game/ads/RewardedVideo.h")
#include "game/ads/RewardedVideo.h"
#define SPELLFRAME_HAS_REWARDED_VIDEO 1
#else
#define SPELLFRAME_HAS_REWARDED_VIDEO 0
#endif

void CurrencyManager::OnCreate() {
    // No singleton registration here: the accessor finds the wallet by searching the scene.
    int stored = engine::Store().GetInt(kBalanceKey, InitialCoinBalance);
    if (stored < 0) {
        engine::LogWarning(
            engine::Format("CurrencyManager: stored coin balance {} is below zero; reading it as 0", stored));
        stored = 0;
    }
    coinBalance = stored;
}

void CurrencyManager::OnShow() {
#if SPELLFRAME_HAS_REWARDED_VIDEO
    RewardedVideo::OnRewardedFinishedEvent.Subscribe(this, &CurrencyManager::OnRewardedFinished);
#endif
}

void CurrencyManager::OnHide() {
#if SPELLFRAME_HAS_REWARDED_VIDEO
    RewardedVideo::OnRewardedFinishedEvent.Unsubscribe(this, &CurrencyManager::OnRewardedFinished);
#endif
}

void CurrencyManager::AddCoinBalance(int coinBalanceToIncrease) {
    SetBalance(static_cast<long long>(coinBalance) + coinBalanceToIncrease);
}

bool CurrencyManager::deductBalance(int coinBalanceToDeduct) {
    if (coinBalance < coinBalanceToDeduct) return false;
    SetBalance(static_cast<long long>(coinBalance) - coinBalanceToDeduct);
    return true;
}

void CurrencyManager::OnRewardedFinished(bool isCompleted) {
    if (isCompleted) AddCoinBalance(watchVideoRewardCoins);
}

void CurrencyManager::SaveReward(int coins) {
    savedReward_ =
        static_cast<int>(std::min<long long>(static_cast<long long>(savedReward_) + std::max(coins, 0), INT_MAX));
    SaveBalance();
}

void CurrencyManager::PayReward(int coins) {
    int fromSaved = std::clamp(coins, 0, savedReward_);
    savedReward_ -= fromSaved;
    SetBalance(static_cast<long long>(coinBalance) + coins, fromSaved != coins);
}

void CurrencyManager::SetBalance(long long value, bool save) {
    if (value > INT_MAX) {
        engine::LogWarning(engine::Format("CurrencyManager: coin balance capped at {}", INT_MAX));
        value = INT_MAX;
    } else if (value < 0) {
        // Only a negative amount can get here (a deduction is refused before it goes below 0).
        engine::LogWarning(engine::Format("CurrencyManager: coin balance {} kept at 0", value));
        value = 0;
    }
    coinBalance = static_cast<int>(value);
    if (save) SaveBalance();
    OnCoinBalanceUpdated.Raise(coinBalance);
}

void CurrencyManager::SaveBalance() {
    engine::Store().SetInt(kBalanceKey, static_cast<int>(std::min<long long>(
                                            static_cast<long long>(coinBalance) + savedReward_, INT_MAX)));
}
