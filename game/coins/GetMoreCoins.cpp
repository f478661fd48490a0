// The get-more-coins popup: watches for a rewarded video that pays enough for the wanted hint.
#include "game/coins/GetMoreCoins.h"

#include "engine/core/Log.h"
#include "game/coins/CurrencyManager.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/InputPanel.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIExtentions.h"

#if __has_include("game/ads/RewardedVideo.h")
#include "game/ads/RewardedVideo.h"
#define SPELLFRAME_HAS_REWARDED_VIDEO 1
#else
#define SPELLFRAME_HAS_REWARDED_VIDEO 0
#endif

void GetMoreCoins::SetCoinUsePurpose(CoinUsePurpose _purpose) { purpose = _purpose; }

void GetMoreCoins::OnShow() {
    // The wallet subscribed at start-up, so it has paid the reward before this handler runs.
#if SPELLFRAME_HAS_REWARDED_VIDEO
    RewardedVideo::OnRewardedFinishedEvent.Subscribe(this, &GetMoreCoins::OnRewardedFinished);
#endif
}

void GetMoreCoins::OnHide() {
#if SPELLFRAME_HAS_REWARDED_VIDEO
    RewardedVideo::OnRewardedFinishedEvent.Unsubscribe(this, &GetMoreCoins::OnRewardedFinished);
#endif
    purpose = CoinUsePurpose::NOT_SPECIFIED;
}

void GetMoreCoins::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}

void GetMoreCoins::OnRewardedFinished(bool isCompleted) {
    if (!isCompleted) return;
    CurrencyManager* wallet = CurrencyManager::Instance();
    if (!wallet) return;
    int balance = wallet->GetCoinBalance();

    bool enough = false;
    switch (purpose) {
        case CoinUsePurpose::REVEAL_LETTER:
            enough = balance >= wallet->revealLetterCoinPrice;
            break;
        case CoinUsePurpose::REMOVE_LETTERS:
            enough = balance >= wallet->removeExtraLetterCoinPrice;
            break;
        case CoinUsePurpose::NOT_SPECIFIED:
            return;
    }
    // Still short: the popup stays, for another video or the close button.
    if (!enough) return;

    // The hint's button handler asks the touch lock itself; refused, no popup opens, but this
    // one still closes. The player confirms the hint again: nothing is spent here.
    GamePlay* play = GamePlay::Instance();
    InputPanel* pool = play ? play->inputPanel.get() : nullptr;
    if (!pool) {
        engine::LogError("GetMoreCoins: the game screen has no letter pool to reopen the hint on");
    } else if (purpose == CoinUsePurpose::REVEAL_LETTER) {
        pool->OnRevealLetterButtonPressed();
    } else {
        pool->OnRemoveExtraLetterButtonPressed();
    }
    UIExtentions::Deactivate(&Owner());
}
