// One slot of the answer row.
#include "game/puzzle/AnswerChar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/puzzle/GamePlay.h"
#include "game/puzzle/LetterText.h"
#include "game/puzzle/PuzzleAnimator.h"
#include "game/puzzle/SlotLook.h"

// Holds one letter of the answer row and the id of the pool button it came from. The text itself
// is the state: a slot is empty when its text is, and no separate flag has to be kept in step. A
// tap does not clear the slot here but goes to the play controller, which can then deal with the
// pool button as well. Changes of letter or of interactability end by refreshing the slot's face.
void AnswerChar::OnCreate() {
    if (!txtChar) txtChar = Owner().GetComponentInChildren<engine::Text>(true);
    if (!animator) animator = PuzzleAnimator::Find(Owner());
    // A copy of a slot that was bound already has the copied listener, pointed at the copy.
    if (auto* button = GetComponent<engine::Button>(); button && !tapBound_) {
        button->onClick.AddBoundListener<AnswerChar>(this, [](AnswerChar& self) { self.OnButtonPressed(); });
        tapBound_ = true;
    }
}

void AnswerChar::OnButtonPressed() {
    if (GamePlay* play = GamePlay::Instance()) play->RemoveCharacterFromAnswer(this);
}

void AnswerChar::SetChacter(std::string c, int32_t _inputCharacterId) {
    if (txtChar) txtChar->SetText(std::move(c));
    inputCharacterId = _inputCharacterId;
    PuzzleAnimator::SetTrigger(animator, "bounce");
    RefreshLook();
}

std::optional<std::string> AnswerChar::GetCharacter() const {
    // Also rules out a missing text widget, so the next line can dereference it.
    if (isEmpty()) return std::nullopt;
    return LetterText::At(txtChar->text, 0);
}

void AnswerChar::ResetCharacter() {
    if (txtChar) txtChar->SetText("");
    // Cuts the link to the pool button, which SetEmpty leaves in place.
    inputCharacterId = -1;
    RefreshLook();
}

bool AnswerChar::isEmpty() const { return !txtChar || txtChar->text.empty(); }

void AnswerChar::SetEmpty() {
    if (txtChar) txtChar->SetText("");
    RefreshLook();
}

void AnswerChar::PlayWrongAnswerAnimation() {
    // Withdraws a bounce still pending from SetChacter, so that it does not compete with the error
    // animation.
    PuzzleAnimator::ResetTrigger(animator, "bounce");
    PuzzleAnimator::SetTrigger(animator, "error");
}

void AnswerChar::SetInteractable(bool status) {
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(status);
    RefreshLook();
}

void AnswerChar::RefreshLook() {
    if (auto* look = GetComponent<SlotLook>()) look->Refresh();
}
