// The play controller of the game screen: starts levels, moves letters between the pool and
// the row, checks the word and leaves the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/puzzle/LevelInfo.h"
#include "game/puzzle/PuzzleWidgets.h"
#include "game/shell/Singleton.h"

class LevelReader;
class AnswerPanel;
class InputPanel;
class InputChar;
class AnswerChar;

class GamePlay : public Singleton<GamePlay> {
public:
    engine::Ref<LevelReader> levelReader;
    engine::Ref<AnswerPanel> answerPanel;
    engine::Ref<InputPanel> inputPanel;
    /// The level being played; null before the first start and when the loader found none.
    static inline std::shared_ptr<Level> thisLevel;
    /// The tutorial overlay (carries Help).
    engine::Ref<engine::SceneObject> helpPanel;
    engine::Ref<engine::Text> txtLevel;
    bool isHelpActive = false;
    bool isHelpLevel = false;
    int32_t currentHelpStep = 0;
    /// Level starts since this controller was created.
    int32_t veces = 0;

    /// Shown when the current level cannot be started.
    static constexpr const char* kLevelNotLoadedMessage = "This level could not be loaded.";

    void LoadLevel();
    void AddCharacterToAnswer(InputChar* inputChar);
    void RemoveCharacterFromAnswer(AnswerChar* answerChar);
    void VerifyAnswer();
    void OnBackButtonPressed();
    /// Leaves the game screen (the back key starts it directly, past the touch lock).
    engine::Routine DisableGamePlayScreen();
    void ActivateHomeScreen();
    void OnLevelComplete();
    void CheckForHelp();
    /// The filled slot of this row whose letter was placed last by a tap on the pool and that
    /// a tap can still take back (a revealed letter cannot be); null when there is none.
    AnswerChar* LastPlacedSlot() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    /// Slots of the row in the order their letters were placed, the latest last; each at most once.
    std::vector<engine::Ref<AnswerChar>> placedSlots_;
};
