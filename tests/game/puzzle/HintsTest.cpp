// The two hints: revealing a letter, removing the extra letters, and their popups' payment.
#include <set>

#include "PuzzleFixture.h"

namespace {

class Hints : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        SkipTutorial();
        WriteEpisode(1, {{"1", {{"EN", "CAT"}}}, {"2", {{"EN", "BOOK"}}}});
        SetLevel(1, 1);
        StartGame();
    }
    /// Deals `letters` onto the twelve buttons in order, in place of the shuffled deal.
    void SetPool(const std::string& letters) {
        std::vector<std::string> split = LetterText::Split(letters);
        ASSERT_EQ(split.size(), static_cast<size_t>(PuzzleScreen::kPoolSize));
        for (size_t i = 0; i < split.size(); ++i) Key(static_cast<int>(i))->SetChacter(split[i]);
    }
    bool Locked(int i) {
        return !Slot(i)->Owner().GetComponent<engine::Button>()->interactable &&
               Slot(i)->Owner().FindDescendant("ring-reveal")->IsShown();
    }
    void Reveal() {
        screen.pool->RevealLetterAfterDelay(0.5f);
        Wait(0.55);
    }
    int Balance() { return CurrencyManager::Instance()->GetCoinBalance(); }
};

}  // namespace

TEST_F(Hints, ARevealOnAnEmptyRowFillsAndLocksOneSlotFromItsPoolButton) {
    SetPool("CATQWERYUIOP");  // no second C, A or T
    size_t mark = AudioController::PlayedCount();
    Reveal();
    int filled = -1;
    for (int i = 0; i < 3; ++i)
        if (!Slot(i)->isEmpty()) filled = i;
    ASSERT_NE(filled, -1);
    EXPECT_EQ(RowText().find_first_not_of('_'), RowText().find_last_not_of('_'));  // exactly one
    EXPECT_EQ(Slot(filled)->txtChar->text, std::string(1, "CAT"[filled]));
    EXPECT_EQ(Slot(filled)->inputCharacterId, filled);
    EXPECT_TRUE(Locked(filled));
    EXPECT_TRUE(Key(filled)->isEmpty());
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"revealLetterSound"});
}

TEST_F(Hints, ARevealOnAFullWrongRowPutsOneWrongSlotRight) {
    // The row holds T, A, C; the pick is the first or the third slot. With a spare C button in
    // the pool the C comes from there; without one the C moves over from the third slot.
    std::set<std::string> outcomes;
    engine->Store().SetInt("rate", 1);  // no rate prompt over the pool at the eleventh start
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        for (bool spareC : {true, false}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (spareC ? " spare C" : " no spare"));
            screen.play->LoadLevel();
            SetPool(spareC ? "CATCWERYUIOP" : "CATQWERYUIOP");
            Spell("TAC");
            ASSERT_EQ(RowText(), "TAC");
            engine::SetGlobalSeed(seed);
            Reveal();
            std::string row = RowText();
            if (Locked(0)) {
                EXPECT_EQ(Slot(0)->txtChar->text, "C");
                if (spareC) {
                    EXPECT_EQ(row, "CAC");
                    EXPECT_EQ(Slot(0)->inputCharacterId, 3);
                    EXPECT_EQ(Key(2)->txtChar->text, "T");  // the T went back to its button
                } else {
                    EXPECT_EQ(row, "CA_");
                    EXPECT_EQ(Slot(0)->inputCharacterId, 0);  // the C's own button stays in use
                    EXPECT_TRUE(Key(0)->isEmpty());
                    EXPECT_EQ(Slot(2)->inputCharacterId, -1);
                }
                outcomes.insert(spareC ? "first from pool" : "first moved");
            } else {
                ASSERT_TRUE(Locked(2));
                EXPECT_EQ(Slot(2)->txtChar->text, "T");
                // The T was in use in the first slot: it moves over.
                EXPECT_EQ(row, "_AT");
                outcomes.insert("third");
            }
            EXPECT_EQ(Slot(1)->txtChar->text, "A");
        }
    }
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(Hints, RevealingTheLastSlotChecksTheWord) {
    SetPool("CATQWERYUIOP");
    Spell("CA");
    Reveal();
    EXPECT_EQ(RowText(), "CAT");
    EXPECT_TRUE(screen.levelComplete->IsShown());
    Wait(0.5);  // its jingle

    screen.levelComplete->SetActive(false);
    SetLevel(1, 1);
    screen.play->LoadLevel();
    SetPool("CATQWERYUIOP");
    TapText("C");
    TapText("Q");  // the reveal fills the last slot, the second stays wrong
    ASSERT_EQ(RowText(), "CQ_");
    size_t mark = AudioController::PlayedCount();
    Reveal();
    EXPECT_EQ(RowText(), "CQT");
    EXPECT_FALSE(screen.levelComplete->IsShown());
    EXPECT_EQ(SoundsSince(mark), (std::vector<std::string>{"revealLetterSound", "wrongSound"}));
}

TEST_F(Hints, ARevealWithNothingToPutRightDoesNothing) {
    SetPool("CATQWERYUIOP");
    Spell("CAT");  // solved inside the hint's delay
    screen.levelComplete->SetActive(false);
    std::string pool = PoolText();
    Reveal();
    EXPECT_EQ(RowText(), "CAT");
    EXPECT_EQ(PoolText(), pool);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Locked(i));
}

TEST_F(Hints, RemovingExtraLettersKeepsOneButtonPerLetterOfTheAnswer) {
    SetLevel(1, 2);
    screen.play->LoadLevel();
    SetPool("BOOKOQOWERTY");  // fillers at 4 and 6 repeat the O
    TapText("B");             // a letter in a slot stays there
    size_t mark = AudioController::PlayedCount();
    screen.pool->RemoveExtraLetters();
    std::set<int> on;
    for (int i = 0; i < PuzzleScreen::kPoolSize; ++i)
        if (Key(i)->button->interactable) on.insert(i);
    EXPECT_EQ(on, (std::set<int>{0, 1, 2, 3}));
    for (int i = 4; i < PuzzleScreen::kPoolSize; ++i) {
        EXPECT_TRUE(Key(i)->isEmpty());
        EXPECT_FALSE(Key(i)->txtChar->enabled);
        EXPECT_TRUE(Key(i)->highlightParticle->IsShown());
    }
    EXPECT_EQ(RowText(), "B___");
    EXPECT_FALSE(screen.btnRemoveLetters->GetComponent<engine::Button>()->interactable);
    EXPECT_FLOAT_EQ(screen.btnRemoveLetters->GetComponent<engine::AlphaGroup>()->alpha, 0.7f);
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"removeLetterSound"});
}

TEST_F(Hints, AFillerMayStayOnInPlaceOfTheAnswersOwnButton) {
    SetLevel(1, 2);
    screen.play->LoadLevel();
    // B O O K with an O filler placed before the answer's own second O.
    SetPool("BQOKOWERTYUI");
    screen.pool->RemoveExtraLetters();
    std::set<int> on;
    for (int i = 0; i < PuzzleScreen::kPoolSize; ++i)
        if (Key(i)->button->interactable) on.insert(i);
    EXPECT_EQ(on, (std::set<int>{0, 2, 3, 4}));
}

TEST_F(Hints, ALetterTakenBackToASwitchedOffButtonStaysHidden) {
    SetPool("CATQWERYUIOP");
    TapText("Q");  // a filler into the first slot
    screen.pool->RemoveExtraLetters();
    Tap(&Slot(0)->Owner());
    EXPECT_TRUE(Slot(0)->isEmpty());
    EXPECT_EQ(Key(3)->txtChar->text, "Q");
    EXPECT_FALSE(Key(3)->txtChar->enabled);
    EXPECT_FALSE(Key(3)->button->interactable);
}

// ---- the popups ----

TEST_F(Hints, ThePopupShowsThePriceAndPaysWhenTheBalanceIsEnough) {
    struct Case {
        const char* name;
        engine::SceneObject* PuzzleScreen::*popup;
        engine::SceneObject* PuzzleScreen::*button;
        int balance;
        bool pays;
        CoinUsePurpose purpose;
    };
    const Case cases[] = {
        {"reveal, exactly the price", &PuzzleScreen::revealPopup, &PuzzleScreen::btnRevealLetter, 50, true,
         CoinUsePurpose::REVEAL_LETTER},
        {"reveal, short", &PuzzleScreen::revealPopup, &PuzzleScreen::btnRevealLetter, 49, false,
         CoinUsePurpose::REVEAL_LETTER},
        {"remove, exactly the price", &PuzzleScreen::removePopup, &PuzzleScreen::btnRemoveLetters, 100, true,
         CoinUsePurpose::REMOVE_LETTERS},
        {"remove, short", &PuzzleScreen::removePopup, &PuzzleScreen::btnRemoveLetters, 99, false,
         CoinUsePurpose::REMOVE_LETTERS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.play->LoadLevel();
        Step();
        CurrencyManager* wallet = CurrencyManager::Instance();
        wallet->deductBalance(Balance());
        wallet->AddCoinBalance(c.balance);
        engine::SceneObject* popup = screen.*c.popup;
        PassLock();
        Tap(screen.*c.button);
        ASSERT_TRUE(popup->ActiveInHierarchy());
        EXPECT_EQ(popup->FindDescendant("price")->GetComponent<engine::Text>()->text,
                  c.purpose == CoinUsePurpose::REVEAL_LETTER ? "50" : "100");
        PassLock();
        std::string pool = PoolText();
        Tap(popup->FindDescendant("btnYes"));
        EXPECT_EQ(Balance(), c.pays ? 0 : c.balance);
        EXPECT_EQ(screen.moreCoinsPopup->IsShown(), !c.pays);
        if (!c.pays) {
            EXPECT_EQ(screen.moreCoinsPopup->GetComponent<GetMoreCoins>()->Purpose(), c.purpose);
        }
        Wait(0.4);
        EXPECT_FALSE(popup->IsShown());  // faded out by now
        EXPECT_EQ(PoolText(), pool) << "the hint runs half a second after it was paid";
        Wait(0.2);
        EXPECT_EQ(PoolText() != pool, c.pays);
        UIExtentions::Deactivate(screen.moreCoinsPopup);
    }
}

TEST_F(Hints, PressingYesTwiceInsideTheLockPaysOnce) {
    PassLock();
    Tap(screen.btnRevealLetter);
    PassLock();
    int before = Balance();
    screen.revealPopup->GetComponent<RevealLetter>()->OnYesButtonPressed();
    screen.revealPopup->GetComponent<RevealLetter>()->OnYesButtonPressed();
    EXPECT_EQ(Balance(), before - 50);
    Wait(0.6);
    std::string row = RowText();
    EXPECT_EQ(std::count(row.begin(), row.end(), '_'), 2);  // one letter revealed
}

TEST_F(Hints, CloseHidesThePopupWithoutPaying) {
    PassLock();
    Tap(screen.btnRemoveLetters);
    PassLock();
    int before = Balance();
    Tap(screen.removePopup->FindDescendant("btnClose"));
    Wait(UIExtentions::kCloseDelay);
    EXPECT_FALSE(screen.removePopup->IsShown());
    EXPECT_EQ(Balance(), before);
}
