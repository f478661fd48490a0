// The face of an answer slot: empty recess, filled tile, or the locked tile of a revealed letter.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/PuzzleWidgets.h"

/// The face of an answer slot, from what its widgets hold: empty recess, filled tile, or the
/// locked green tile of a revealed letter (with a white letter). The slot's AnswerChar refreshes
/// it whenever it changes the letter or the tap.
class SlotLook : public engine::ComponentOf<SlotLook> {
public:
    std::string emptySprite = "UI/slot_empty";
    std::string filledSprite = "UI/slot_filled";
    std::string lockedSprite = "UI/slot_locked";
    engine::Color letterColor;
    engine::Color lockedLetterColor = engine::Color::White();

    enum class Face { UNKNOWN, EMPTY, FILLED, LOCKED };
    /// The face the widgets call for.
    static Face FaceFor(bool hasLetter, bool interactable);

    /// Shows the face the widgets call for now (nothing while the slot is hidden).
    void Refresh();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    engine::Ref<engine::Image> face_;
    engine::Ref<engine::Text> letter_;
    engine::Ref<engine::Button> button_;
    Face shown_ = Face::UNKNOWN;
};
