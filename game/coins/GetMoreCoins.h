// The popup offered when coins run short: after a rewarded video that paid enough it reopens the
// hint the player wanted.
#pragma once

#include "engine/scene/Component.h"
#include "game/coins/CoinUsePurpose.h"

class GetMoreCoins : public engine::ComponentOf<GetMoreCoins> {
public:
    /// Set by the hint popups right after they showed this popup.
    void SetCoinUsePurpose(CoinUsePurpose _purpose);
    CoinUsePurpose Purpose() const { return purpose; }
    void OnCloseButtonPressed();
    /// The rewarded video's finished event. The wallet has already paid by the time this runs.
    void OnRewardedFinished(bool isCompleted);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    CoinUsePurpose purpose = CoinUsePurpose::NOT_SPECIFIED;
};
