// The remove-letters hint's confirmation popup: pays and runs the hint, or asks for more coins.
#include "game/puzzle/RemoveLetters.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinUsePurpose.h"
#include "game/coins/CurrencyManager.h"
#include "game/coins/GetMoreCoins.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/InputPanel.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

// Shows the hint's price when the popup opens and, on a yes, either takes the coins and starts the
// pool's letter removal or opens the popup for getting more coins. The price is read from
// CurrencyManager both times, so the amount shown and the amount taken have one source.
void RemoveLetters::OnShow() {
    CurrencyManager* wallet = CurrencyManager::Instance();
    if (price && wallet) price->SetText(std::to_string(wallet->removeExtraLetterCoinPrice));
}

void RemoveLetters::OnCloseButtonPressed() {
    InputManager* lock = InputManager::Instance();
    // A refused tap, or having no InputManager, leaves the popup open.
    if (!lock || !lock->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&Owner());
}

void RemoveLetters::OnYesButtonPressed() {
    InputManager* lock = InputManager::Instance();
    if (!lock || !lock->canInput(0.25f, true)) return;
    CurrencyManager* wallet = CurrencyManager::Instance();
    UIController* ui = UIController::Instance();
    // A balance equal to the price is enough: only a smaller one leads to the other popup. Without
    // a wallet neither branch runs, so nothing is charged or removed.
    if (wallet && wallet->GetCoinBalance() < wallet->removeExtraLetterCoinPrice) {
        if (ui && ui->getMoreCoinsPopup) {
            UIExtentions::Activate(ui->getMoreCoinsPopup);
            if (auto* more = ui->getMoreCoinsPopup->GetComponent<GetMoreCoins>())
                more->SetCoinUsePurpose(CoinUsePurpose::REMOVE_LETTERS);
        }
    } else if (wallet) {
        // The balance was just compared with the price, so the deduction goes through.
        wallet->deductBalance(wallet->removeExtraLetterCoinPrice);
        GamePlay* play = GamePlay::Instance();
        if (InputPanel* pool = play ? play->inputPanel.get() : nullptr) pool->RemoveExtraLettersAfterDelay(0.5f);
    }
    // Reached on every path past the input check, whether or not the hint was bought.
    UIExtentions::Deactivate(&Owner());
}
