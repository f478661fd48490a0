// The letter pool: the first-play and the shuffled deal, fillers, letters coming back.
#include <set>

#include "PuzzleFixture.h"

namespace {

// Checks how the pool deals letters onto its buttons, and the LetterText rules for what one letter
// is. PrepareInputPanel gives each button a default letter; SkipTutorial switches the deal from
// answer-first order to a shuffle. Emptying a button marks its letter as used, and resetting it
// brings the default back, which is why Dealt reads defaults and not shown text. The LetterText
// tests at the end need no scene.
class LetterPool : public PuzzleFixture {
protected:
    std::vector<std::string> Dealt() const {
        std::vector<std::string> out;
        // A button without a default becomes "?", which IsAtoZ rejects, so a button missed by the
        // deal is not mistaken for a filler.
        for (int i = 0; i < PuzzleScreen::kPoolSize; ++i) out.push_back(Key(i)->defaultChar.value_or("?"));
        return out;
    }
    // The length is in bytes, so an accented letter such as "É", two bytes long, is rejected.
    static bool IsAtoZ(const std::string& s) { return s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z'; }
};

}  // namespace

TEST_F(LetterPool, FirstPlayDealsTheAnswerInOrderThenDistinctFillersFromAToZ) {
    struct Case {
        const char* answer;
        std::vector<std::string> letters;
    };
    const Case cases[] = {
        {"CAT", {"C", "A", "T"}},
        {"BOOK", {"B", "O", "O", "K"}},
        {"ÉTÉ", {"É", "T", "É"}},
        {"ICE CREAM", {"I", "C", "E", " ", "C", "R", "E", "A", "M"}},
        {"ABCDEFGHIJKL", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Fillers are random, so each answer is dealt several times. Dealing does not count as
        // showing the tutorial: the answer has to come first on all three deals.
        for (int deal = 0; deal < 3; ++deal) {
            screen.pool->PrepareInputPanel(c.answer);
            std::vector<std::string> dealt = Dealt();
            std::vector<std::string> head(dealt.begin(), dealt.begin() + static_cast<long>(c.letters.size()));
            EXPECT_EQ(head, c.letters);
            std::set<std::string> fillers(dealt.begin() + static_cast<long>(c.letters.size()), dealt.end());
            // The set drops duplicates, so its size proves the fillers differ from each other:
            // "CAT" needs 12 - 3 = 9 of them, and a twelve-letter answer needs none. A filler may
            // still equal a letter of the answer.
            EXPECT_EQ(fillers.size(), PuzzleScreen::kPoolSize - c.letters.size());
            for (const std::string& f : fillers) EXPECT_TRUE(IsAtoZ(f)) << f;
        }
    }
}

TEST_F(LetterPool, OnceTheTutorialWasShownTheDealIsShuffled) {
    SkipTutorial();
    int answerFirst = 0;
    for (int deal = 0; deal < 8; ++deal) {
        screen.pool->PrepareInputPanel("CAT");
        std::vector<std::string> dealt = Dealt();
        std::multiset<std::string> all(dealt.begin(), dealt.end());
        // At least one and not exactly one, because a filler may repeat a letter of the answer.
        for (const char* letter : {"C", "A", "T"}) EXPECT_GE(all.count(letter), 1u);
        if (dealt[0] == "C" && dealt[1] == "A" && dealt[2] == "T") ++answerFirst;
    }
    // A shuffle can leave C, A, T in front by chance, roughly once in 12 * 11 * 10 = 1320 deals,
    // so one hit in eight is tolerated.
    EXPECT_LT(answerFirst, 2);
}

TEST_F(LetterPool, TheSameSeedDealsTheSameWay) {
    SkipTutorial();
    // Each run starts from the same seed with a panel that has dealt nothing, but uses the scene's
    // buttons so that Dealt can read the result. The second deal is the one compared, so whatever
    // the first one draws or leaves behind has to repeat as well.
    auto dealWithSeed = [&] {
        engine::SetGlobalSeed(99);
        InputPanel fresh;
        fresh.puzzleCharaterButtons = screen.pool->puzzleCharaterButtons;
        fresh.PrepareInputPanel("HOUSE");
        fresh.PrepareInputPanel("HOUSE");
        return Dealt();
    };
    EXPECT_EQ(dealWithSeed(), dealWithSeed());
}

TEST_F(LetterPool, ADealClearsWhatThePreviousLevelLeft) {
    screen.pool->PrepareInputPanel("CAT");
    // Leaves both kinds of remains: button 0 is merely used, button 5 is used and switched off.
    // The remove hint is also dimmed to 0.7, as it is after being spent. A deal that missed one of
    // these would start the level with a letter or the hint unavailable.
    Key(0)->SetEmpty();
    Key(5)->SetEmpty();
    Key(5)->Deactivate();
    screen.btnRemoveLetters->GetComponent<engine::Button>()->SetInteractable(false);
    screen.btnRemoveLetters->GetComponent<engine::AlphaGroup>()->SetAlpha(0.7f);

    screen.pool->PrepareInputPanel("DOG");
    for (int i = 0; i < PuzzleScreen::kPoolSize; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Key(i)->isEmpty());
        EXPECT_TRUE(Key(i)->txtChar->enabled);
        EXPECT_TRUE(Key(i)->button->interactable);
        EXPECT_EQ(Key(i)->image->sprite, Key(i)->spriteActive);
    }
    EXPECT_TRUE(screen.btnRemoveLetters->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(screen.btnRemoveLetters->GetComponent<engine::AlphaGroup>()->alpha, 1.f);
}

TEST_F(LetterPool, LettersComeBackToTheirOwnButton) {
    WriteEpisode(1, {{"1", {{"EN", "CAT"}}}});
    StartGame();
    std::string before = PoolText();

    // An id beyond the twelve buttons is ignored and changes nothing.
    screen.pool->ResetInputChar(77);  // no such button
    EXPECT_EQ(PoolText(), before);

    Key(1)->SetEmpty();
    EXPECT_TRUE(Key(1)->isEmpty());
    EXPECT_EQ(Key(1)->image->sprite, Key(1)->spriteInactive);
    screen.pool->ResetInputChar(1);
    EXPECT_EQ(PoolText(), before);
    EXPECT_EQ(Key(1)->image->sprite, Key(1)->spriteActive);

    // The tutorial is not skipped here, so the deal is in order and button 2 holds the T. Button 4
    // below holds a random filler and is therefore compared with its own default.
    Key(2)->ResetCharacter();  // available stays available
    EXPECT_EQ(Key(2)->txtChar->text, "T");
    EXPECT_EQ(Key(2)->image->sprite, Key(2)->spriteActive);

    // A switched-off button gets its letter back but stays dimmed and untappable.
    Key(4)->SetEmpty();
    Key(4)->Deactivate();
    Key(4)->ResetCharacter();
    EXPECT_EQ(Key(4)->txtChar->text, *Key(4)->defaultChar);
    EXPECT_FALSE(Key(4)->txtChar->enabled);
    EXPECT_FALSE(Key(4)->button->interactable);
    EXPECT_EQ(Key(4)->image->sprite, Key(4)->spriteInactive);
    EXPECT_TRUE(Key(4)->highlightParticle->IsShown());
}

TEST(LetterText, UpperCasesCodePointByCodePointAndSplitsIntoLettersAsSeen) {
    struct Case {
        const char* text;
        const char* upper;
        size_t letters;
    };
    // Upper-casing keeps the letter count: "ß" becomes the single letter "ẞ", where "SS" would add
    // a slot. An invalid byte turns into U+FFFD and still counts as one letter. Its literal is
    // split because a hex escape would otherwise swallow the following "a".
    const Case cases[] = {
        {"cat", "CAT", 3},
        {"Été", "ÉTÉ", 3},
        {"straße", "STRAẞE", 6},
        {"STRAẞE", "STRAẞE", 6},
        {"smörgås", "SMÖRGÅS", 7},
        {"ice cream", "ICE CREAM", 9},
        {"coeur œuf", "COEUR ŒUF", 9},
        {"\xff"
         "a",
         "\xEF\xBF\xBD"
         "A",
         2},
        // A base letter and its combining marks, a flag, a joined emoji: one letter each.
        {"e\u0301te\u0301", "E\u0301TE\u0301", 3},
        {"q\u0303a", "Q\u0303A", 2},
        {"a\u0323\u0302b", "A\u0323\u0302B", 2},
        {"\U0001F1F8\U0001F1EA!", "\U0001F1F8\U0001F1EA!", 2},
        {"\U0001F469\u200D\U0001F373x", "\U0001F469\u200D\U0001F373X", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LetterText::ToUpper(c.text), c.upper);
        EXPECT_EQ(LetterText::Count(c.text), c.letters);
        EXPECT_EQ(LetterText::Split(c.text).size(), c.letters);
    }
    EXPECT_EQ(LetterText::At("smörgås", 2), "ö");
    EXPECT_EQ(LetterText::At("cat", 3), "");
    // The index counts letters, not bytes: letter 2 is the second accented e, which starts at byte
    // 4. An index past the end, as in the line before, gives an empty string.
    EXPECT_EQ(LetterText::At("e\u0301te\u0301", 2), "e\u0301");
    EXPECT_EQ(LetterText::Split("q\u0303a"), (std::vector<std::string>{"q\u0303", "a"}));
}

TEST(LetterText, ComposesAccentsAndTellsWhyAnAnswerCannotBePlayed) {
    EXPECT_EQ(LetterText::Nfc("e\u0301te\u0301"), "été");
    EXPECT_EQ(LetterText::Nfc("A\u030A"), "Å");
    EXPECT_EQ(LetterText::Nfc("q\u0303"), "q\u0303");  // no composed form: stays one letter of two
    EXPECT_EQ(LetterText::Nfc("CAT"), "CAT");

    struct Case {
        std::string answer;
        const char* problem;  // null: playable
    };
    // The NUL case passes its length of 4, since a plain literal would end at "CA". The joined
    // emoji is one letter to Split, yet it is refused as an answer because of its U+200D.
    const Case cases[] = {
        {"CAT", nullptr},
        {"ICE CREAM", nullptr},
        {" CAT ", nullptr},  // spaces around a word are letters of it
        {"ÉTÉ", nullptr},
        {"", "empty"},
        {"   ", "only spaces"},
        {"\u00A0\u3000", "only spaces"},
        {std::string("CA\0T", 4), "control character U+0000"},
        {"CA\aT", "control character U+0007"},
        {"C\tAT", "control character U+0009"},
        {"\u202ETAC", "format character U+202E"},
        {"\U0001F469\u200D\U0001F373", "format character U+200D"},
        {"SOFT\u00ADWARE", "format character U+00AD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::optional<std::string> problem = LetterText::AnswerProblem(c.answer);
        if (!c.problem) {
            // The streamed text is evaluated only when the expectation fails, which is when
            // problem holds a value to dereference.
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}
