// A coin counter: a text that follows the wallet and counts up, frame by frame, when coins arrive.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

class CoinBalance : public engine::ComponentOf<CoinBalance> {
public:
    engine::Ref<engine::Text> txtCoinBalance;
    /// Shown each time the counter counts up; it hides itself when it has played.
    engine::Ref<engine::SceneObject> coinParticle;

    /// Writes the current balance at once (target of the delayed call "UpdateCoinBalance").
    void UpdateCoinBalance();
    static constexpr const char* kCountUpName = "SetCoinBalance";

    /// The wallet's event: starts a count-up to `coinBalance`, ending one still running.
    void OnCoinBalanceUpdated(int coinBalance);
    /// The count-up: up to 49 intermediate values, one per frame, then the new balance.
    engine::Routine SetCoinBalance(int coinBalance);

    /// The counter's number format: thousands grouped with ",", and "0" for zero or less.
    static std::string FormatBalance(long long value);
    /// The counter's text read back as a number: "," removed, decimal; 0 when it does not parse.
    static int ParseBalance(const std::string& text);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void SetText(long long value);
};
