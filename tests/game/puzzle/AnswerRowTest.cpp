// The answer row: slot sizes, reading the word back, wrong slots and the wrong-answer feedback.
#include "PuzzleFixture.h"

namespace {

// Checks the answer row from its layout to its feedback. PrepareAnswerPanel with a number builds
// the play row and stores it in answerChars; with a string it shows a finished word in the same
// panel and leaves answerChars alone. Fill writes letters straight into the slots without using
// the pool, which gives the queries exact patterns to work on. Replaced slots stay in the panel
// until the frame ends, so tests that count children call Step() first.
class AnswerRow : public PuzzleFixture {
protected:
    void SetRowWidth(float width) {
        screen.row->widthContent->SetSizeWithCurrentAnchors(engine::Axis::HORIZONTAL, width);
    }
    /// Fills the row from a pattern: a letter per slot, '_' for an empty one.
    void Fill(const std::string& pattern) {
        // The row needs at least as many slots as the pattern has letters. "C_T" puts C in slot 0,
        // resets slot 1 and puts T in slot 2; each letter's source id is simply its slot index,
        // not a real pool button.
        std::vector<std::string> letters = LetterText::Split(pattern);
        for (size_t i = 0; i < letters.size(); ++i) {
            if (letters[i] == "_")
                Slot(static_cast<int>(i))->ResetCharacter();
            else
                Slot(static_cast<int>(i))->SetChacter(letters[i], static_cast<int32_t>(i));
        }
    }
    // Joins the slot numbers without a separator, so "02" means slots 0 and 2. That reads
    // unambiguously up to ten slots.
    std::string Positions(const std::vector<AnswerChar*>& slots) const {
        std::string out;
        for (AnswerChar* s : slots) out += std::to_string(s->characterId);
        return out;
    }
};

}  // namespace

TEST_F(AnswerRow, SlotsShrinkOnlyWhenTheRowIsTooNarrow) {
    struct Case {
        int slots;
        float width;
        float slotWidth;
    };
    // Each slot gives up 10 units of the row and is at most 85 wide. Eight slots in 600 get (600 -
    // 80) / 8 = 65. Six slots need 6 * 85 + 60 = 570 for full width, so at 569 they shrink to
    // about 84.8.
    const Case cases[] = {{8, 600, 65}, {5, 600, 85}, {6, 570, 85}, {6, 569, (569.f - 60) / 6}, {12, 900, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots << " in " << c.width);
        SetRowWidth(c.width);
        screen.row->PrepareAnswerPanel(c.slots);
        ASSERT_EQ(screen.row->answerChars.size(), static_cast<size_t>(c.slots));
        for (auto& slot : screen.row->answerChars) {
            auto size = slot->GetComponent<engine::RectTransform>()->Size();
            EXPECT_FLOAT_EQ(size.x, c.slotWidth);
            EXPECT_FLOAT_EQ(size.y, 90);
        }
        // The word row sets the template's height to 95. The next case expects 90 again, which
        // shows that a play row sets its own height and does not inherit this one.
        screen.row->PrepareAnswerPanel(std::string(static_cast<size_t>(c.slots), 'W'));
        EXPECT_FLOAT_EQ(screen.slotTemplate->GetComponent<engine::RectTransform>()->Size().y, 95);
    }
}

TEST_F(AnswerRow, BuildsNamedSlotsAndReplacesThePreviousRowAtTheEndOfTheFrame) {
    screen.row->PrepareAnswerPanel(3);
    Step();
    screen.row->PrepareAnswerPanel(2);
    engine::SceneObject& panel = screen.row->Owner();
    EXPECT_EQ(panel.ChildCount(), 5);  // the old slots go at the end of the frame
    Step();
    ASSERT_EQ(panel.ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(panel.Child(i)->Name(), "btn-char-" + std::to_string(i));
        EXPECT_TRUE(panel.Child(i)->IsShown());
        EXPECT_EQ(Slot(i)->characterId, i);
        EXPECT_EQ(Slot(i)->inputCharacterId, -1);
        EXPECT_TRUE(Slot(i)->isEmpty());
    }
}

// With no slots none can be empty, so the row counts as full although it holds no word.
TEST_F(AnswerRow, AnEmptyRowIsFullAndReadsBackAsNothing) {
    screen.row->PrepareAnswerPanel(0);
    EXPECT_TRUE(screen.row->isAnswerPanelFull());
    EXPECT_EQ(screen.row->GetAnswerString(), "");
    EXPECT_EQ(screen.row->GetEmptyChar(), nullptr);
}

TEST_F(AnswerRow, ReadsTheFilledSlotsBackAndFindsTheWrongOnes) {
    WriteEpisode(1, {{"1", {{"EN", "cat"}}}});
    SkipTutorial();
    StartGame();
    struct Case {
        const char* row;
        const char* word;
        const char* wrong;
        const char* empty;
    };
    // The answer is "cat" but the match is against its upper-cased form, so the row "cat" is wrong
    // in all three slots. An empty slot counts as wrong too, and GetAnswerString drops the gap:
    // "C_T" reads as "CT".
    const Case cases[] = {
        {"C_T", "CT", "1", "1"}, {"TAC", "TAC", "02", ""},  {"___", "", "012", "012"},
        {"CAT", "CAT", "", ""},  {"cat", "cat", "012", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Fill(c.row);
        EXPECT_EQ(screen.row->GetAnswerString(), c.word);
        EXPECT_EQ(Positions(screen.row->GetAllWrongAnswerInputs()), c.wrong);
        EXPECT_EQ(Positions(screen.row->GetAllEmptyChar()), c.empty);
    }
}

TEST_F(AnswerRow, SlotKeepsItsSourceLinkWhenEmptiedAndDropsItWhenReset) {
    screen.row->PrepareAnswerPanel(1);
    Slot(0)->SetChacter("Q", 7);
    EXPECT_EQ(Slot(0)->GetCharacter(), "Q");
    Slot(0)->SetEmpty();
    EXPECT_EQ(Slot(0)->inputCharacterId, 7);
    EXPECT_EQ(Slot(0)->GetCharacter(), std::nullopt);
    Slot(0)->SetChacter("Q", 7);
    Slot(0)->ResetCharacter();
    EXPECT_EQ(Slot(0)->inputCharacterId, -1);
}

TEST_F(AnswerRow, AWrongWordPlaysTheSoundAndErrorOnEverySlotEvenOverAPendingBounce) {
    StartGame();  // a shown row, so the slots' animators step
    screen.row->PrepareAnswerPanel(3);
    Step();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Fill("TAC");  // three "bounce" triggers pending
        size_t mark = AudioController::PlayedCount();
        screen.row->OnWrongAnswerEntered();
        EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"wrongSound"});
        Step();
        // The pending bounce has to be cleared along with the switch to "error", or it could still
        // take the slot out of that state on a later step.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Slot(i)->animator->CurrentStateName(), "error");
            EXPECT_FALSE(Slot(i)->animator->IsTriggerPending("bounce"));
        }
        Wait(0.5);
    }
}

TEST_F(AnswerRow, TheWordRowShowsEveryLetterWithABounceAndLeavesThePlayRowAlone) {
    screen.row->PrepareAnswerPanel(2);
    std::vector<engine::Ref<AnswerChar>> playRow = screen.row->answerChars;
    Step();
    // "ÉTÉ" is five bytes in UTF-8 but three letters, so three slots are expected.
    screen.row->PrepareAnswerPanel(std::string("ÉTÉ"));
    Step();
    EXPECT_EQ(screen.row->answerChars, playRow);
    engine::SceneObject& panel = screen.row->Owner();
    // The word's slots are reached through the panel because answerChars still refers to the play
    // row.
    ASSERT_EQ(panel.ChildCount(), 3);
    std::string word;
    for (int i = 0; i < 3; ++i) {
        auto* slot = panel.Child(i)->GetComponent<AnswerChar>();
        word += slot->txtChar->text;
        EXPECT_EQ(slot->inputCharacterId, i);
        EXPECT_EQ(panel.Child(i)->Name(), "btn-char-" + std::to_string(i));
    }
    EXPECT_EQ(word, "ÉTÉ");
}
