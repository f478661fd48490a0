// The play controller: taps between the pool and the row, the check of the word, level starts,
// leaving the screen.
#include "PuzzleFixture.h"

namespace {

// These tests run on a screen whose tutorial is marked as seen, with a three-level episode and
// level 1 of episode 1 selected. The game screen stays hidden until a test shows it, so a test can
// still change the level or the settings first.
class PlayController : public PuzzleFixture {
protected:
    void SetUp() override {
        // The base goes first: it makes the pack that WriteEpisode writes into, the engine whose
        // store SkipTutorial uses and the controller that SetLevel changes.
        PuzzleFixture::SetUp();
        SkipTutorial();
        WriteEpisode(1, {{"1", {{"EN", "Cat"}}}, {"2", {{"EN", "DOG"}}}, {"3", {{"EN", "OWL"}}}});
        SetLevel(1, 1);
    }
    engine::SceneObject* SlotObject(int i) { return &Slot(i)->Owner(); }
};

}  // namespace

TEST_F(PlayController, TheLevelStartsATenthOfASecondAfterTheScreenShows) {
    UIExtentions::Activate(screen.gameScreen);
    // At 60 frames a second this is 3 frames, and the next wait adds 6: the level is absent at
    // 0.05 s and present at 0.15 s.
    Wait(0.05);
    EXPECT_FALSE(GamePlay::thisLevel);
    Wait(0.1);
    ASSERT_TRUE(GamePlay::thisLevel);
    EXPECT_EQ(GamePlay::thisLevel->answer, "Cat");
    EXPECT_EQ(screen.play->txtLevel->text, "1");
    EXPECT_EQ(screen.play->veces, 1);
}

TEST_F(PlayController, ShowsTheAbsoluteLevelNumber) {
    WriteNumberedEpisode(2, 3);
    // Set before SetLevel, which multiplies by it: (2 - 1) * 10 + 3 = 13. With the fixture's 20
    // the number would be 23.
    screen.controller->levelsPerEpisode = 10;
    SetLevel(2, 3);
    StartGame();
    EXPECT_EQ(screen.play->txtLevel->text, "13");
}

TEST_F(PlayController, TapsMoveLettersIntoTheFirstEmptySlotAndBack) {
    StartGame();
    size_t mark = AudioController::PlayedCount();
    // "A" is the answer's second letter but lands in slot 0, as slots fill from the left whatever
    // the word is.
    TapText("A");
    TapText("C");
    EXPECT_EQ(RowText(), "AC_");
    // Read while the slot is filled, because emptying it resets the id to -1 and the pool button
    // could no longer be found.
    int source = Slot(0)->inputCharacterId;
    EXPECT_TRUE(Key(source)->isEmpty());
    EXPECT_EQ(Key(source)->image->sprite, Key(source)->spriteInactive);

    Tap(&Key(source)->Owner());  // a letter in use: nothing
    EXPECT_EQ(RowText(), "AC_");

    Tap(SlotObject(0));
    EXPECT_EQ(RowText(), "_C_");
    EXPECT_EQ(Key(source)->txtChar->text, "A");
    EXPECT_EQ(Slot(0)->inputCharacterId, -1);
    Tap(SlotObject(0));  // an empty slot: nothing
    EXPECT_EQ(RowText(), "_C_");
    // Two moves in and one move back; the taps on the used letter and the empty slot add no sound.
    EXPECT_EQ(SoundsSince(mark), (std::vector<std::string>{"inputSound", "inputSound", "inputRevertSound"}));
}

TEST_F(PlayController, AWrongWordStaysWithTheErrorFeedbackUntilItIsPutRight) {
    StartGame();
    Spell("TAC");
    EXPECT_EQ(RowText(), "TAC");
    Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->animator->CurrentStateName(), "error");
    EXPECT_FALSE(screen.levelComplete->IsShown());

    size_t mark = AudioController::PlayedCount();
    for (int i = 0; i < PuzzleScreen::kPoolSize; ++i) {
        if (!Key(i)->isEmpty()) {
            Tap(&Key(i)->Owner());  // every slot is full: nothing moves
            EXPECT_FALSE(Key(i)->isEmpty());
            break;
        }
    }
    EXPECT_EQ(RowText(), "TAC");
    EXPECT_TRUE(SoundsSince(mark).empty());

    // Emptying the outer slots leaves "_A_", so "C" falls into slot 0 and "T" into slot 2.
    Tap(SlotObject(0));
    Tap(SlotObject(2));
    Spell("CT");
    EXPECT_EQ(RowText(), "CAT");
    // The stored answer is "Cat": both sides are upper-cased.
    EXPECT_TRUE(screen.levelComplete->IsShown());
    EXPECT_EQ(screen.controller->currentLevel, 2);
}

TEST_F(PlayController, ACompletedLevelGoesToTheProgressHolderOnce) {
    StartGame();
    Spell("CAT");
    EXPECT_EQ(screen.controller->currentLevel, 2);
    EXPECT_EQ(screen.controller->currentPlayingLevel, 2);
    // The level complete screen's continue button starts the next level on the same screen.
    screen.play->LoadLevel();
    EXPECT_EQ(GamePlay::thisLevel->answer, "DOG");
    EXPECT_EQ(RowText(), "___");
}

TEST_F(PlayController, TheRatePopupCanOpenOnlyAtTheEleventhLevelStart) {
    for (int start = 1; start <= 12; ++start) {
        screen.play->LoadLevel();
        EXPECT_EQ(screen.ratePopup->IsShown(), start == 11) << start;
        if (start == 11) {
            // Closed by hand and taken off the controller's stack, so that start 12 shows whether
            // the popup opens again.
            screen.ratePopup->SetActive(false);
            screen.controller->Pop("RatePopup");
        }
    }
    // Winds the start counter back so that the next load is the eleventh again, this time with
    // "rate" stored.
    screen.play->veces = 10;
    engine->Store().SetInt("rate", 1);
    screen.play->LoadLevel();
    EXPECT_FALSE(screen.ratePopup->IsShown());
}

TEST_F(PlayController, TheBackButtonLeavesAfterTheUnloadWaitAndASecondPressIsRefused) {
    StartGame();
    // Waits out the touch lock, so that the first tap on the back button is accepted.
    PassLock();
    Tap(screen.btnBack);
    Tap(screen.btnBack);  // within the lock
    EXPECT_TRUE(screen.gameScreen->IsShown());
    Wait(0.1 + UIExtentions::kCloseDelay);  // the unload, then the screen's fade
    EXPECT_FALSE(screen.gameScreen->IsShown());
    EXPECT_TRUE(screen.homeScreen->IsShown());
    EXPECT_EQ(screen.controller->Peek(), "HomeScreen");
}

TEST_F(PlayController, TheBackKeyLeavesTheGameScreenLikeTheBackButton) {
    StartGame();
    PassLock();
    BackKey();
    EXPECT_TRUE(screen.gameScreen->IsShown());
    Wait(0.1 + UIExtentions::kCloseDelay);  // the unload, then the screen's fade
    EXPECT_FALSE(screen.gameScreen->IsShown());
    EXPECT_TRUE(screen.homeScreen->IsShown());
}

TEST_F(PlayController, ComingBackFromHomeStartsTheLevelAfresh) {
    StartGame();
    TapText("C");
    PassLock();
    screen.play->OnBackButtonPressed();
    Wait(0.1 + UIExtentions::kCloseDelay);
    UIExtentions::Activate(screen.gameScreen);
    Wait(0.15);
    EXPECT_EQ(RowText(), "___");
    // The row is cleared, but the start counter carries on through the hiding of the screen.
    EXPECT_EQ(screen.play->veces, 2);
}
