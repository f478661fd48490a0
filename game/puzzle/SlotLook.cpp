// The answer slot's face.
#include "game/puzzle/SlotLook.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Works out a slot's face from its letter and button, and repaints only when that face differs
// from the last one painted. The letter decides first: without one the slot is EMPTY even if its
// button refuses taps.
SlotLook::Face SlotLook::FaceFor(bool hasLetter, bool interactable) {
    if (!hasLetter) return Face::EMPTY;
    return interactable ? Face::FILLED : Face::LOCKED;
}

void SlotLook::OnCreate() {
    face_ = GetComponent<engine::Image>();
    letter_ = Owner().GetComponentInChildren<engine::Text>(true);
    button_ = GetComponent<engine::Button>();
}

void SlotLook::OnShow() {
    // FaceFor never returns UNKNOWN, so the Refresh below gets past its equality check.
    shown_ = Face::UNKNOWN;
    Refresh();
}

void SlotLook::Refresh() {
    // A hidden slot has not found its widgets yet; it takes its face when shown.
    if (!ActiveInHierarchy()) return;
    engine::Text* letter = letter_.get();
    engine::Button* button = button_.get();
    // A slot without a button counts as interactable, so it can't be LOCKED.
    Face face = FaceFor(letter && !letter->text.empty(), !button || button->interactable);
    if (face == shown_) return;
    shown_ = face;
    if (engine::Image* image = face_.get())
        image->SetSprite(face == Face::EMPTY ? emptySprite : face == Face::FILLED ? filledSprite : lockedSprite);
    if (letter) letter->SetColor(face == Face::LOCKED ? lockedLetterColor : letterColor);
}
