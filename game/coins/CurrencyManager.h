// The coin wallet: the persisted balance, the hint prices, the video reward and the
// balance-changed event.
#pragma once

#include "engine/events/Event.h"
#include "game/shell/Singleton.h"

/// Lives for the whole run. The balance is stored under "coinBalance" at every change; coin
/// arithmetic saturates at the 32-bit limits instead of overflowing. A level's reward is stored
/// with the level's completion and shown a moment later, so the stored balance may run ahead of
/// the shown one by that reward.
class CurrencyManager : public Singleton<CurrencyManager> {
public:
    static constexpr const char* kBalanceKey = "coinBalance";

    /// Raised after every change of the balance, with the new balance.
    static inline engine::Event<int> OnCoinBalanceUpdated;

    /// Balance of a player who has no stored balance yet.
    int InitialCoinBalance = 100;

private:
    int coinBalance = 0;

public:
    int revealLetterCoinPrice = 50;
    int removeExtraLetterCoinPrice = 100;
    /// Coins paid for a rewarded video watched to the end.
    int watchVideoRewardCoins = 50;

    int GetCoinBalance() const { return coinBalance; }
    void AddCoinBalance(int coinBalanceToIncrease);
    /// Takes the coins and returns true, or returns false and changes nothing when the balance is
    /// too small. A balance equal to the amount is enough.
    bool deductBalance(int coinBalanceToDeduct);
    /// Pays `watchVideoRewardCoins` for a video watched to the end.
    void OnRewardedFinished(bool isCompleted);
    /// Stores `coins` of a reward now (with the store write that earned it) without showing
    /// them yet; PayReward shows them.
    void SaveReward(int coins);
    /// Adds `coins` to the balance, taking them from the saved reward first (already stored).
    void PayReward(int coins);

protected:
    /// Loads the balance. Takes the place of the singleton's registration: the wallet is found by
    /// the accessor's scene search and is not checked for duplicates.
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;

private:
    void SaveBalance();
    void SetBalance(long long value, bool save = true);

    int savedReward_ = 0;  ///< in the stored balance, not yet in coinBalance
};
