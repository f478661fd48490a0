// The letter pool: the deal, letters coming back, the two hints and the tutorial highlight.
#include "game/puzzle/InputPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/AudioController.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/AnswerPanel.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/LetterText.h"
#include "game/shell/InputManager.h"
#include "game/shell/UIController.h"
#include "game/shell/UIExtentions.h"

// Deals the answer's letters and random fillers to the pool buttons, then serves the level from
// that deal. A slot and its source button are linked by the button's characterId, which lets a
// letter taken back find its way home. The two hints run as delayed calls by name, so they read
// the row and pool as they are when the delay ends, and a reveal that fills the row has GamePlay
// check the word.
ENGINE_INVOCABLE(InputPanel, RevealLetter);
ENGINE_INVOCABLE(InputPanel, RemoveExtraLetters);

InputPanel::InputPanel() {
    for (char c = 'A'; c <= 'Z'; ++c) characterSet.emplace_back(1, c);
}

void InputPanel::PrepareInputPanel(std::string answer) {
    thisLevelAnswer = std::move(answer);
    UIExtentions::Shuffle(characterSet);

    std::vector<std::string> letters = LetterText::Split(thisLevelAnswer);
    // Fillers are the shuffled alphabet's letters at the positions past the answer's length,
    // so they are distinct from each other (which is why the pool holds at most 26 buttons).
    const size_t poolSize = puzzleCharaterButtons.size();
    // With a 5-letter answer and 12 buttons, positions 5 to 11 of the shuffled alphabet give 7
    // fillers. A filler can repeat a letter of the answer, so a button's letter alone does not
    // tell which kind it is.
    for (size_t i = letters.size(); i < poolSize && i < characterSet.size(); ++i) letters.push_back(characterSet[i]);
    // Until the tutorial has run, the answer's letters stay first and in order: it points at them.
    if (engine::Store().HasKey("HelpShown")) UIExtentions::Shuffle(letters);

    for (size_t j = 0; j < poolSize && j < letters.size(); ++j) {
        InputChar* button = puzzleCharaterButtons[j].get();
        if (!button) continue;
        button->SetChacter(letters[j]);
        // Buttons switched off by RemoveExtraLetters in an earlier level come back into play here.
        button->Activate();
    }
    if (btnRemoveLetters) {
        btnRemoveLetters->SetInteractable(true);
        if (auto* group = btnRemoveLetters->Owner().GetComponent<engine::AlphaGroup>()) group->SetAlpha(1);
    }
}

// Stops at the first match, as ids are unique within the pool; an id that no button has changes
// nothing.
void InputPanel::ResetInputChar(int32_t characterId) {
    for (const auto& button : puzzleCharaterButtons) {
        if (button && button->characterId == characterId) {
            button->ResetCharacter();
            return;
        }
    }
}

// ---- hints ----

void InputPanel::OnRevealLetterButtonPressed() {
    InputManager* lock = InputManager::Instance();
    if (!lock || !lock->canInput(0.25f, true)) return;
    if (!GamePlay::thisLevel) return;  // nothing to reveal on a level that did not load
    if (UIController* ui = UIController::Instance()) UIExtentions::Activate(ui->revealLetterPopup);
}

void InputPanel::OnRemoveExtraLetterButtonPressed() {
    InputManager* lock = InputManager::Instance();
    if (!lock || !lock->canInput(0.25f, true)) return;
    if (!GamePlay::thisLevel) return;
    if (UIController* ui = UIController::Instance()) UIExtentions::Activate(ui->removeLettersPopup);
}

void InputPanel::RevealLetterAfterDelay(float delay) { Invoke("RevealLetter", delay); }

void InputPanel::RemoveExtraLettersAfterDelay(float delay) { Invoke("RemoveExtraLetters", delay); }

// A button in use still has its defaultChar, so the isEmpty test is what keeps a letter already
// placed in the row from being handed out twice.
InputChar* InputPanel::FindAvailableButton(const std::string& letter) const {
    for (const auto& button : puzzleCharaterButtons)
        if (button && button->defaultChar == letter && !button->isEmpty()) return button.get();
    return nullptr;
}

// Records the source button like a normal placement, but locks the slot, which also makes
// GamePlay::LastPlacedSlot pass over it.
void InputPanel::FillRevealedSlot(AnswerChar& slot, const std::string& letter, int32_t sourceId) {
    slot.SetChacter(letter, sourceId);
    slot.SetInteractable(false);
    if (engine::SceneObject* ring = slot.Owner().FindDescendant("ring-reveal")) ring->SetActive(true);
}

// Puts one right letter into a random slot: a wrong one when the row is full, otherwise an empty
// one. The letter comes from an available button or, failing that, from another wrong slot. The
// slot's characterId is the index of its letter in the answer.
void InputPanel::RevealLetter() {
    GamePlay* play = GamePlay::Instance();
    AnswerPanel* row = play ? play->answerPanel.get() : nullptr;
    if (!row || !GamePlay::thisLevel) return;

    // Needs a non-empty list, since the upper bound is size - 1; both callers return early on an
    // empty one.
    auto pick = [](const std::vector<AnswerChar*>& slots) {
        return slots[static_cast<size_t>(
            engine::RandomRange(engine::SharedRng(), 0, static_cast<int>(slots.size()) - 1))];
    };
    auto firstHolding = [](const std::vector<AnswerChar*>& slots, const std::string& letter) -> AnswerChar* {
        for (AnswerChar* s : slots)
            if (s->GetCharacter() == letter) return s;
        return nullptr;
    };
    auto finish = [&]() {
        if (AudioController* audio = AudioController::Instance()) audio->PlayReveaLetterSound();
        if (row->isAnswerPanelFull()) play->VerifyAnswer();
    };

    if (row->isAnswerPanelFull()) {
        std::vector<AnswerChar*> wrong = row->GetAllWrongAnswerInputs();
        // Only when the word was already solved inside the hint's delay: nothing to put right.
        if (wrong.empty()) return;
        AnswerChar* slot = pick(wrong);
        std::string letter = LetterText::At(thisLevelAnswer, static_cast<size_t>(std::max(slot->characterId, 0)));
        if (letter.empty()) return;
        if (InputChar* source = FindAvailableButton(letter)) {
            source->SetEmpty();
            // Must come before the fill: it uses the slot's old inputCharacterId to send the
            // replaced letter back to its button, and resets the wrong-answer state while the row
            // is still full.
            play->RemoveCharacterFromAnswer(slot);
            FillRevealedSlot(*slot, letter, source->characterId);
            finish();
            return;
        }
        // The letter is in use in another (wrong) slot: move it over.
        play->RemoveCharacterFromAnswer(slot);
        // Example: answer CAT, row TAC, slot 0 picked, no spare C. The T returns to the pool, the
        // C moves from slot 2 to slot 0, and the row becomes CA with slot 2 empty, so finish does
        // not check the word yet.
        AnswerChar* other = firstHolding(row->GetAllWrongAnswerInputs(), letter);
        if (!other) return;
        FillRevealedSlot(*slot, letter, other->inputCharacterId);
        // Cleared directly rather than through RemoveCharacterFromAnswer, because the letter's
        // button must stay in use: its id now belongs to the revealed slot.
        other->ResetCharacter();
        finish();
        return;
    }

    std::vector<AnswerChar*> empty = row->GetAllEmptyChar();
    if (empty.empty()) return;
    AnswerChar* slot = pick(empty);
    std::string letter = LetterText::At(thisLevelAnswer, static_cast<size_t>(std::max(slot->characterId, 0)));
    if (letter.empty()) return;
    if (InputChar* source = FindAvailableButton(letter)) {
        source->SetEmpty();
        FillRevealedSlot(*slot, letter, source->characterId);
        finish();
        return;
    }
    // Searching only the wrong slots keeps a letter that already stands in its right place from
    // being taken away.
    AnswerChar* other = firstHolding(row->GetAllWrongAnswerInputs(), letter);
    if (!other) return;
    FillRevealedSlot(*slot, letter, other->inputCharacterId);
    other->ResetCharacter();
    finish();
}

void InputPanel::RemoveExtraLetters() {
    if (!GamePlay::thisLevel) return;
    // One button stays on per occurrence of a letter in the answer, whatever its state.
    std::vector<InputChar*> keep;
    for (const std::string& c : LetterText::Split(thisLevelAnswer)) {
        for (const auto& button : puzzleCharaterButtons) {
            if (!button || button->defaultChar != c) continue;
            // Without this test a repeated letter would claim the same button twice: for TOO, the
            // second O has to find a second O button.
            if (std::find(keep.begin(), keep.end(), button.get()) != keep.end()) continue;
            keep.push_back(button.get());
            break;
        }
    }
    for (const auto& button : puzzleCharaterButtons) {
        if (!button || std::find(keep.begin(), keep.end(), button.get()) != keep.end()) continue;
        // Emptying the text makes isEmpty true, so FindAvailableButton no longer offers this
        // button; Deactivate alone would not do that. Slots already filled from it keep their
        // letters.
        button->SetEmpty();
        button->Deactivate();
    }
    // The hint works once per deal; PrepareInputPanel switches its button on again.
    if (btnRemoveLetters) btnRemoveLetters->SetInteractable(false);
    if (AudioController* audio = AudioController::Instance()) audio->PlayRemoveLetterSound();
    if (btnRemoveLetters)
        if (auto* group = btnRemoveLetters->Owner().GetComponent<engine::AlphaGroup>()) group->SetAlpha(0.7f);
}

// ---- tutorial ----

void InputPanel::SetPoolTextColor(engine::Color color) {
    if (!GamePlay::thisLevel) return;
    size_t n = LetterText::Count(GamePlay::thisLevel->answer);
    for (size_t i = 0; i < n && i < puzzleCharaterButtons.size(); ++i) {
        InputChar* button = puzzleCharaterButtons[i].get();
        if (!button) continue;
        // The letter's text is the button's first child.
        engine::SceneObject* first = button->Owner().Child(0);
        engine::Text* text = first ? first->GetComponent<engine::Text>() : nullptr;
        if (!text) text = button->txtChar.get();
        if (text) text->SetColor(color);
    }
}

void InputPanel::HightlightForHelp() { SetPoolTextColor(textHighlightColor); }

// The count comes from the current level, so this has to run before another level replaces it, or
// a different number of buttons would be recoloured.
void InputPanel::ResetHelp() { SetPoolTextColor(textDefaultColor); }
