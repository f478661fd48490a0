// The first-play tutorial: its three steps, raising elements above the overlay, leaving midway.
#include "PuzzleFixture.h"

namespace {

// Runs the first-play tutorial on a real puzzle screen, with one episode of two levels: CAT, then
// DOG. The tests tap pool keys and row slots, then compare the tutorial's own step counter with
// what the overlay shows and which object is lifted above it. The counter changes within the tap
// itself, while the visible contents and raised objects are checked after a further Step(). The
// HelpShown key in the store decides whether a later start shows the tutorial again, so the tests
// follow when it is written.
class Tutorial : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        WriteEpisode(1, {{"1", {{"EN", "CAT"}}}, {"2", {{"EN", "DOG"}}}});
        SetLevel(1, 1);
    }
    engine::SceneObject* Content(int step) {
        return screen.helpPanel->FindDescendant("helpContent_" + std::to_string(step));
    }
    // Joins the numbers of the steps whose content is visible, so "1" also proves that 2 and 3 are
    // hidden, and an empty string means no step is on show.
    std::string ShownContents() {
        std::string out;
        for (int step = 1; step <= 3; ++step)
            if (Content(step)->IsShown()) out += std::to_string(step);
        return out;
    }
    // An object counts as raised when it has both a sorting layer of order 1, to be drawn above
    // the overlay, and a raycaster, to receive taps there. A component that is still found but
    // marked destroyed counts as gone.
    static bool Raised(engine::SceneObject& o) {
        auto* layer = o.GetComponent<engine::DrawingLayer>();
        return layer && !layer->IsDestroyed() && layer->overrideSorting && layer->sortingOrder == 1 &&
               o.GetComponent<engine::LayerRaycaster>() && !o.GetComponent<engine::LayerRaycaster>()->IsDestroyed();
    }
    engine::SceneObject* KeyObject(int i) { return &Key(i)->Owner(); }
    engine::SceneObject* SlotObject(int i) { return &Slot(i)->Owner(); }
};

}  // namespace

TEST_F(Tutorial, WalksThroughItsThreeStepsOnTheFirstLevel) {
    StartGame();
    // Step 1: the unshuffled pool, its first button raised above the overlay.
    ASSERT_TRUE(screen.helpPanel->ActiveInHierarchy());
    EXPECT_EQ(screen.play->currentHelpStep, 1);
    EXPECT_EQ(ShownContents(), "1");
    EXPECT_EQ(PoolText().substr(0, 3), "CAT");
    EXPECT_TRUE(Raised(*KeyObject(0)));
    Tap(KeyObject(1));  // under the overlay: the tap reaches nothing
    EXPECT_EQ(RowText(), "___");

    Tap(KeyObject(0));
    EXPECT_EQ(RowText(), "C__");
    EXPECT_EQ(screen.play->currentHelpStep, 2);
    Step();
    EXPECT_EQ(ShownContents(), "2");
    EXPECT_FALSE(Raised(*KeyObject(0)));
    EXPECT_TRUE(Raised(*SlotObject(0)));
    engine::Vec2 hand = screen.help->hand->GetComponent<engine::RectTransform>()->Position();
    engine::Vec2 slot = SlotObject(0)->GetComponent<engine::RectTransform>()->Position();
    EXPECT_NEAR(hand.x - slot.x, 100, 0.01);
    EXPECT_NEAR(hand.y - slot.y, 100, 0.01);  // canvas y grows downwards: 100 below

    Tap(SlotObject(0));
    EXPECT_EQ(RowText(), "___");
    EXPECT_EQ(screen.play->currentHelpStep, 3);
    Step();
    EXPECT_EQ(ShownContents(), "3");
    EXPECT_FALSE(Raised(*SlotObject(0)));
    EXPECT_TRUE(engine->Store().HasKey("HelpShown"));
    // The overlay now sits directly before the play area among its siblings, so the play area is
    // drawn over it while it fades.
    EXPECT_EQ(screen.helpPanel->SiblingIndex(), screen.playArea->SiblingIndex() - 1);
    // The pool is unshuffled here, so the answer's letters C, A and T are keys 0 to 2, and those
    // three are highlighted.
    for (int i = 0; i < PuzzleScreen::kPoolSize; ++i)
        EXPECT_EQ(Key(i)->txtChar->color, i < 3 ? screen.pool->textHighlightColor : screen.pool->textDefaultColor)
            << i;

    // The row and pool are uncovered now: play goes on while the overlay fades out of the way.
    Spell("CA");
    EXPECT_EQ(RowText(), "CA_");
    Wait(3);
    EXPECT_FALSE(screen.helpPanel->IsShown());

    TapText("T");
    EXPECT_TRUE(screen.levelComplete->IsShown());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Key(i)->txtChar->color, screen.pool->textDefaultColor);
    EXPECT_FALSE(screen.play->isHelpLevel);
}

TEST_F(Tutorial, ATapOnAnAvailableLetterMovesOnEvenWithTheRowFull) {
    StartGame();
    // Keys 3 to 5 fill the three slots, and the first of them already moves the tutorial to step
    // 2. Setting the step back to 1 then gives a full row during step 1, which taps alone would
    // not leave.
    for (int i = 0; i < 3; ++i) screen.play->AddCharacterToAnswer(Key(i + 3));
    ASSERT_EQ(screen.play->currentHelpStep, 2);
    screen.play->currentHelpStep = 1;
    screen.play->AddCharacterToAnswer(Key(0));
    EXPECT_EQ(screen.play->currentHelpStep, 2);
    // The full row has no slot for the letter, so the key keeps it although the step advances.
    EXPECT_FALSE(Key(0)->isEmpty());
}

TEST_F(Tutorial, LeavingMidwayPutsTheScreenBackAndTheNextStartBeginsAgain) {
    StartGame();
    Tap(KeyObject(0));
    Step();
    ASSERT_TRUE(Raised(*SlotObject(0)));
    PassLock();
    BackKey();
    Wait(0.2 + UIExtentions::kCloseDelay);
    ASSERT_TRUE(screen.homeScreen->IsShown());
    Step();
    EXPECT_FALSE(screen.helpPanel->IsShown());
    EXPECT_EQ(ShownContents(), "");
    EXPECT_FALSE(Raised(*KeyObject(0)));
    // Leaving at step 2 stores nothing, so the next start runs the tutorial from step 1, even on
    // level 2 with DOG as its word.
    EXPECT_FALSE(engine->Store().HasKey("HelpShown"));

    SetLevel(1, 2);
    StartGame();
    EXPECT_TRUE(screen.helpPanel->ActiveInHierarchy());
    EXPECT_EQ(screen.play->currentHelpStep, 1);
    EXPECT_EQ(ShownContents(), "1");
    EXPECT_TRUE(Raised(*KeyObject(0)));
    EXPECT_EQ(PoolText().substr(0, 3), "DOG");
}

TEST_F(Tutorial, LeavingAfterTheHighlightRestoresTheLetterColours) {
    StartGame();
    Tap(KeyObject(0));
    Tap(SlotObject(0));
    ASSERT_EQ(screen.play->currentHelpStep, 3);
    screen.play->OnBackButtonPressed();
    PassLock();
    Wait(UIExtentions::kCloseDelay);
    // The level was not completed, so leaving the screen is what must bring the highlighted keys
    // back to the default colour.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Key(i)->txtChar->color, screen.pool->textDefaultColor);
    EXPECT_FALSE(screen.helpPanel->IsShown());
}

TEST_F(Tutorial, OnceShownNoLevelShowsTheOverlay) {
    SkipTutorial();
    StartGame();
    EXPECT_FALSE(screen.helpPanel->IsShown());
    EXPECT_FALSE(screen.play->isHelpActive);
    EXPECT_FALSE(Raised(*KeyObject(0)));
}
