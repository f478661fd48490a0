// The answer row: builds the slots, finds empty and wrong ones, reads the word back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/AnswerChar.h"
#include "game/puzzle/PuzzleWidgets.h"

class AnswerPanel : public engine::ComponentOf<AnswerPanel> {
public:
    /// One slot (AnswerChar, rectangle, button, animator, hidden child "ring-reveal"), copied
    /// per slot.
    engine::Ref<engine::SceneObject> answerButtonTemplate;
    /// The slots of the current play row, in order.
    std::vector<engine::Ref<AnswerChar>> answerChars;
    /// The area whose width the row may use.
    engine::Ref<engine::RectTransform> widthContent;
    /// The panel's own object (taken on create); the slots are its children.
    engine::Ref<engine::SceneObject> answerPanel;

    static constexpr float kSlotWidth = 85;
    static constexpr float kSlotGap = 10;
    static constexpr float kPlaySlotHeight = 90;
    static constexpr float kWordSlotHeight = 95;

    /// The empty play row of `answerCharacters` slots.
    void PrepareAnswerPanel(int answerCharacters);
    /// A row showing `answer` (the level complete screen's own panel); answerChars unchanged.
    void PrepareAnswerPanel(const std::string& answer);
    void PrepareAnswerPanel(const char* answer) { PrepareAnswerPanel(std::string(answer)); }

    AnswerChar* GetEmptyChar() const;
    /// A row without slots counts as full.
    bool isAnswerPanelFull() const;
    /// The letters of the filled slots, in order.
    std::string GetAnswerString() const;
    void OnWrongAnswerEntered();
    void ResetWrongAnswer();
    std::vector<AnswerChar*> GetAllEmptyChar() const;
    /// Slots that do not hold the letter of the level's answer at their position.
    std::vector<AnswerChar*> GetAllWrongAnswerInputs() const;
    /// Removes the panel's children; answerChars is left as it is.
    void Clear();

    /// Width of each of `slots` slots in an area `width` wide.
    static float SlotWidth(int slots, float width);

protected:
    void OnCreate() override;

private:
    void SetSlotSize(int slots, float height);
    engine::SceneObject* PanelObject() const;
};
