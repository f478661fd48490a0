// The letter pool: deals a level's letters, takes them back, and carries the two hints and
// the tutorial highlight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/puzzle/InputChar.h"
#include "game/puzzle/PuzzleWidgets.h"

class AnswerChar;

class InputPanel : public engine::ComponentOf<InputPanel> {
public:
    /// The pool buttons in display order (between the longest answer and 26 of them).
    std::vector<engine::Ref<InputChar>> puzzleCharaterButtons;
    engine::Color textDefaultColor = engine::Color::Black();
    engine::Color textHighlightColor = engine::Color::White();
    /// The remove-letters hint button; its object carries an AlphaGroup.
    engine::Ref<engine::Button> btnRemoveLetters;
    /// The filler alphabet A..Z; shuffled in place at each deal.
    std::vector<std::string> characterSet;
    /// The answer passed to the last deal (upper case).
    std::string thisLevelAnswer;

    InputPanel();

    /// Deals a level: the answer's letters, then fillers from the freshly shuffled alphabet;
    /// the whole list is shuffled once "HelpShown" exists.
    void PrepareInputPanel(std::string answer);
    /// Gives the letter back to the first button with this identifier.
    void ResetInputChar(int32_t characterId);

    void OnRevealLetterButtonPressed();
    void OnRemoveExtraLetterButtonPressed();
    void RevealLetterAfterDelay(float delay);
    void RemoveExtraLettersAfterDelay(float delay);
    /// Puts a right letter into one slot and locks it there.
    void RevealLetter();
    /// Switches off every button the answer does not need.
    void RemoveExtraLetters();

    void HightlightForHelp();
    void ResetHelp();

    /// First button, in pool order, that was dealt `letter` and still shows it.
    InputChar* FindAvailableButton(const std::string& letter) const;

private:
    void FillRevealedSlot(AnswerChar& slot, const std::string& letter, int32_t sourceId);
    void SetPoolTextColor(engine::Color color);
};
