// Keyboard play: keys turned into the taps they stand for.
#include "game/shell/KeyboardPlay.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/InputChar.h"
#include "game/puzzle/InputPanel.h"
#include "game/puzzle/LetterText.h"
#include "game/shell/UIController.h"

namespace {

// An object with no button only has to be active; one with a button must also be interactable.
bool Tappable(const engine::SceneObject& object, const engine::Button* button) {
    return object.ActiveInHierarchy() && (!button || button->interactable);
}

}  // namespace

void KeyboardPlay::OnShow() {
    // The subscriptions last from show to hide, so a hidden component reacts to no keys.
    text_ = GetEngine().OnTextInput.Subscribe(this, &KeyboardPlay::OnTextInput);
    key_ = GetEngine().OnKey.Subscribe(this, &KeyboardPlay::OnKey);
}

void KeyboardPlay::OnHide() {
    text_.Disconnect();
    key_.Disconnect();
}

bool KeyboardPlay::SameLetter(std::string_view typed, std::string_view poolLetter) {
    // The empty check matters because TypeLetter passes an empty string for a pool button with no
    // defaultChar, and two empty strings would compare equal.
    return !typed.empty() &&
           LetterText::ToUpper(LetterText::Nfc(typed)) == LetterText::ToUpper(LetterText::Nfc(poolLetter));
}

void KeyboardPlay::OnTextInput(std::string text) {
    UIController* ui = UIController::Instance();
    // With a popup on top, Peek gives another name and the typed text is dropped.
    if (!ui || ui->Peek() != "GameScreen") return;
    // Letters as the pool deals them: a letter typed with a dead key, or sent as a letter and a
    // combining mark, is one letter.
    for (const std::string& letter : LetterText::Split(LetterText::Nfc(text))) TypeLetter(letter);
}

void KeyboardPlay::TypeLetter(const std::string& letter) {
    GamePlay* play = GamePlay::Instance();
    InputPanel* pool = play ? play->inputPanel.get() : nullptr;
    if (!pool) return;
    for (const auto& ref : pool->puzzleCharaterButtons) {
        InputChar* button = ref.get();
        // Empty and untappable buttons are passed over, so a repeated letter goes to the next
        // match in pool order that can still be tapped.
        if (!button || button->isEmpty() || !Tappable(button->Owner(), button->button.get())) continue;
        if (!SameLetter(letter, button->defaultChar.value_or(std::string()))) continue;
        TapOn(button->Owner());
        // One typed letter makes at most one tap, even when the pool holds it several times.
        return;
    }
}

void KeyboardPlay::OnKey(engine::PlatformEvent::Key key) {
    if (key == engine::PlatformEvent::Key::BACKSPACE) TakeBackLastLetter();
    if (key == engine::PlatformEvent::Key::ENTER) PressConfirmButton();
}

void KeyboardPlay::TakeBackLastLetter() {
    UIController* ui = UIController::Instance();
    if (!ui || ui->Peek() != "GameScreen") return;
    GamePlay* play = GamePlay::Instance();
    // With no placed letter there is no slot, and Backspace does nothing.
    if (AnswerChar* slot = play ? play->LastPlacedSlot() : nullptr) TapOn(slot->Owner());
}

void KeyboardPlay::PressConfirmButton() {
    UIController* ui = UIController::Instance();
    if (!ui) return;
    // The screen on top and the button that says yes to it; screens without one take no Enter.
    struct Row {
        const char* screen;
        // A pointer to a member names the field, not the object in it, so the static table stays
        // valid while the screen is looked up anew at each press. With "RatePopup" on top, the row
        // leads to ui->ratePopup and its descendant "btnRate".
        engine::Ref<engine::SceneObject> UIController::*object;
        const char* button;
    };
    static const Row kRows[] = {
        {"LevelComplete", &UIController::levelCompleteScreen, "btnContinue"},
        {"RevealCharacterPopup", &UIController::revealLetterPopup, "btnYes"},
        {"RemoveLettersPopup", &UIController::removeLettersPopup, "btnYes"},
        {"QuitGame", &UIController::quitGameScreen, "btnYes"},
        {"CommonPopup", &UIController::commonPopup, "btnYes"},
        {"RatePopup", &UIController::ratePopup, "btnRate"},
    };
    const std::string top = ui->Peek();
    for (const Row& row : kRows) {
        if (top != row.screen) continue;
        engine::SceneObject* screen = (ui->*row.object).get();
        engine::SceneObject* button = screen ? screen->FindDescendant(row.button) : nullptr;
        if (button && Tappable(*button, button->GetComponent<engine::Button>())) TapOn(*button);
        // The search ends at the row of the top screen even if its button is missing or
        // untappable, so Enter never reaches a screen underneath.
        return;
    }
}

void KeyboardPlay::TapOn(engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::UISystem* uiSystem = engine::UISystem::Current();
    // The rect supplies the tap's position and the UI system its dispatcher; without either the
    // key press is dropped.
    if (!rect || !uiSystem) return;
    // The tap is aimed at a point, not at the object, so callers can't assume that this object
    // receives it.
    uiSystem->Input().TapAt(rect->WorldCenter());
}
