// One slot of the answer row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/PuzzleWidgets.h"

class AnswerChar : public engine::ComponentOf<AnswerChar> {
public:
    /// The slot's position in the row, from 0.
    int32_t characterId = 0;
    /// The characterId of the pool button whose letter it shows; -1 when none.
    int32_t inputCharacterId = -1;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> txtChar;

    void SetChacter(std::string c, int32_t _inputCharacterId);
    /// None when empty, else the first letter of the text.
    std::optional<std::string> GetCharacter() const;
    void ResetCharacter();
    bool isEmpty() const;
    /// Empties the text and keeps the source link.
    void SetEmpty();
    void PlayWrongAnswerAnimation();
    void ResetWrongAnswerAnimation() {}
    void SetInteractable(bool status);

    /// The slot's tap: hands this slot to the play controller.
    void OnButtonPressed();

protected:
    /// Finds unset widgets on its own object and binds its button's tap to OnButtonPressed, so
    /// copies of the slot template wire themselves (the scene does not bind it again).
    void OnCreate() override;

private:
    /// The slot's face (SlotLook, when it has one) follows each change of letter or tap.
    void RefreshLook();
    /// Copied with the slot: a copy of a bound slot has its copied listener pointed at itself.
    bool tapBound_ = false;
};
