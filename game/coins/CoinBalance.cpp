// A coin counter that counts up to the new balance, one value per drawn frame.
#include "game/coins/CoinBalance.h"

#include <charconv>
#include <climits>

#include "engine/core/Log.h"
#include "game/coins/CurrencyManager.h"
#include "game/profile/AudioController.h"

ENGINE_INVOCABLE(CoinBalance, UpdateCoinBalance);

std::string CoinBalance::FormatBalance(long long value) {
    if (value <= 0) return "0";
    std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

int CoinBalance::ParseBalance(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != ',') plain.push_back(c);
    // Surrounding blanks and a leading '+' are accepted, anything else that is not a whole
    // 32-bit decimal number reads as 0.
    size_t begin = plain.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return 0;
    size_t end = plain.find_last_not_of(" \t\r\n") + 1;
    const char* first = plain.data() + begin;
    const char* last = plain.data() + end;
    if (*first == '+') ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || first == last) return 0;
    return value;
}

void CoinBalance::OnShow() {
    if (!txtCoinBalance) {
        // A copied counter finds its own text.
        if (auto* o = Owner().FindDescendant("txtCoinBalance")) txtCoinBalance = o->GetComponent<engine::Text>();
        if (!txtCoinBalance) txtCoinBalance = Owner().GetComponentInChildren<engine::Text>(true);
    }
    CurrencyManager::OnCoinBalanceUpdated.Subscribe(this, &CoinBalance::OnCoinBalanceUpdated);
    Invoke("UpdateCoinBalance", 0.1f);
}

void CoinBalance::OnHide() {
    CurrencyManager::OnCoinBalanceUpdated.Unsubscribe(this, &CoinBalance::OnCoinBalanceUpdated);
}

void CoinBalance::UpdateCoinBalance() {
    if (CurrencyManager* wallet = CurrencyManager::Instance()) SetText(wallet->GetCoinBalance());
}

void CoinBalance::OnCoinBalanceUpdated(int coinBalance) {
    // One count-up at a time: a change that lands while coins are still counting goes on from
    // the value shown, so the counter ends on the latest balance, not on an older target.
    StopRoutine(kCountUpName);
    StartRoutine(kCountUpName, SetCoinBalance(coinBalance));
}

engine::Routine CoinBalance::SetCoinBalance(int coinBalance) {
    int IterationCount = 50;
    // Kept wider than the balance so that the overshoot of a small rise near the top of the
    // integer range cannot overflow; the text shows it as it is.
    long long oldBalance = 0;
    long long IterationSize = 0;
    int index = 0;

    if (engine::Text* text = txtCoinBalance.get()) oldBalance = ParseBalance(text->text);

    if (coinBalance > oldBalance) {
        if (engine::SceneObject* effect = coinParticle.get()) effect->SetActive(true);
        if (AudioController* audio = AudioController::Instance()) audio->PlayCoinRewardSound();

        IterationSize = (coinBalance - oldBalance) / IterationCount;
        if (IterationSize <= 0) {
            // A rise of less than 50 counts in ones over ten steps, passing above the new
            // balance when it is smaller than ten; the last write settles it.
            IterationSize = 1;
            IterationCount = 10;
        }
        for (index = 1; index < IterationCount; ++index) {
            oldBalance += IterationSize;
            SetText(oldBalance);
            co_await engine::EndOfFrame();
        }
    }
    SetText(coinBalance);
}

void CoinBalance::SetText(long long value) {
    if (engine::Text* text = txtCoinBalance.get()) text->SetText(FormatBalance(value));
}
