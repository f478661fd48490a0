// One letter button of the pool: its letter, its face and whether it takes taps.
#include "game/puzzle/InputChar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzle/GamePlay.h"

// Keeps a pool letter's state in its widgets, while defaultChar remembers the letter that was
// dealt. A tap goes to GamePlay, which copies the letter into a slot and calls SetEmpty; when the
// slot gives the letter up, ResetCharacter restores the text from defaultChar.
void InputChar::OnCreate() {
    if (!txtChar) txtChar = Owner().GetComponentInChildren<engine::Text>(true);
    if (!image) image = GetComponent<engine::Image>();
    if (!button) button = GetComponent<engine::Button>();
    if (button && !tapBound_) {
        button->onClick.AddBoundListener<InputChar>(this, [](InputChar& self) { self.OnButtonPressed(); });
        tapBound_ = true;
    }
}

void InputChar::OnButtonPressed() {
    if (GamePlay* play = GamePlay::Instance()) play->AddCharacterToAnswer(this);
}

void InputChar::SetChacter(std::string c) {
    defaultChar = c;
    if (txtChar) txtChar->SetText(std::move(c));
    if (image) image->SetSprite(spriteActive);
}

void InputChar::ResetCharacter() {
    // A switched-off button gets its letter back but stays invisible and untappable.
    bool textOn = txtChar && txtChar->Owner().ActiveInHierarchy() && txtChar->enabled;
    if (image) image->SetSprite(textOn ? spriteActive : spriteInactive);
    if (txtChar) txtChar->SetText(defaultChar.value_or(std::string()));
}

// Judged by the text on show, not by defaultChar, so a button in use counts as empty although it
// still knows its letter.
bool InputChar::isEmpty() const { return !txtChar || txtChar->text.empty(); }

void InputChar::SetEmpty() {
    if (image) image->SetSprite(spriteInactive);
    if (txtChar) txtChar->SetText("");
}

// Leaves the text's content alone, so a caller that needs isEmpty to hold calls SetEmpty first, as
// InputPanel::RemoveExtraLetters does.
void InputChar::Deactivate() {
    if (txtChar) txtChar->SetEnabled(false);
    if (button) button->SetInteractable(false);
    if (image) image->SetSprite(spriteInactive);
    if (highlightParticle) highlightParticle->SetActive(true);
}

void InputChar::Activate() {
    if (button) button->SetInteractable(true);
    if (image) image->SetSprite(spriteActive);
    if (txtChar) txtChar->SetEnabled(true);
}
