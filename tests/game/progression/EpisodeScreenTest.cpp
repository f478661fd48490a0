// The episode screen: the list built behind its loading text, entry states, scrolling, reopening.
#include "game/progression/EpisodeButton.h"
#include "game/progression/EpisodeContent.h"
#include "game/progression/EpisodeScreen.h"
#include "game/progression/LevelScreen.h"
#include "game/shell/UIExtentions.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using economytest::ProgressionFixture;

// Twelve episodes of two levels each. SetUp only prepares the assets and the hook; the pointers
// below are null until the hook has run, so a test calls Load() before it uses them.
class Episodes : public ProgressionFixture {
protected:
    EpisodeScreen* screen = nullptr;
    engine::SceneObject* list = nullptr;
    engine::SceneObject* loading = nullptr;
    LevelScreen* levels = nullptr;

    void SetUp() override {
        ProgressionFixture::SetUp();
        episodesInAssets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        levelsInAssets = 2;
        // The screens are looked up through the controller, so the hook can't do its work until
        // the scene has one.
        extraBuild = [this](engine::Scene&) {
            screen = controller->episodeScreen->GetComponent<EpisodeScreen>();
            list = screen->episodeScroll.get();
            loading = screen->txtLoading.get();
            levels = controller->levelScreen->GetComponent<LevelScreen>();
        };
    }

    void Open() { UIExtentions::Activate(controller->episodeScreen); }
    // Hiding is a fade: the screen is gone after kCloseDelay, and one more frame lets the change
    // settle.
    void Close() {
        UIExtentions::Deactivate(controller->episodeScreen);
        Run(UIExtentions::kCloseDelay);
        Frame();
    }
    // Null for an entry that isn't built yet, which State() reports as "missing".
    EpisodeContent* Entry(int n) {
        engine::SceneObject* o = list->Find("episode-" + std::to_string(n));
        return o ? o->GetComponent<EpisodeContent>() : nullptr;
    }
    float Scroll() { return list->GetComponent<engine::RectTransform>()->anchoredPosition.y; }
    /// How far the list reaches past its viewport (negative: it is the shorter).
    int Overhang() {
        // Both heights are cut to whole numbers before the subtraction, to agree with
        // maxAllowedScroll. With 10.2 and 3.9 this gives 10 - 3 = 7, where cutting the difference
        // of 6.3 would give 6.
        auto* rect = list->GetComponent<engine::RectTransform>();
        return static_cast<int>(rect->Size().y) - static_cast<int>(rect->ParentRectTransform()->Size().y);
    }

    /// The entry's state as one word: "locked", "open" or "done".
    std::string State(int n) {
        EpisodeContent* e = Entry(n);
        if (!e) return "missing";
        float alpha = e->GetComponent<engine::AlphaGroup>()->alpha;
        bool interactable = e->GetComponent<engine::Button>()->interactable;
        bool lock = e->imgLock->IsShown(), sign = e->imgSign->IsShown();
        std::string sprite = e->imgSign->GetComponent<engine::Image>()->sprite;
        // Transparency, button, lock and sign must all agree; a half-updated entry comes out as
        // "mixed". The exact float comparison works because 0.5 and 1 have exact binary forms.
        if (alpha == 0.5f && !interactable && lock && !sign) return "locked";
        // The check mark alone separates "done" from "open"; another sprite counts as open.
        if (alpha == 1.0f && interactable && !lock && sign) return sprite == "UI/check" ? "done" : "open";
        return "mixed";
    }
    std::vector<std::string> States() {
        std::vector<std::string> out;
        for (int n = 1; n <= controller->totalEpisodes; ++n) out.push_back(State(n));
        return out;
    }
    // States in list order: Expect(2, 1, 9) is two done, one open and nine locked, which fits
    // progress at episode 3 of 12.
    static std::vector<std::string> Expect(int done, int open, int locked) {
        std::vector<std::string> out(done, "done");
        out.insert(out.end(), open, "open");
        out.insert(out.end(), locked, "locked");
        return out;
    }
};

// Opening waits 0.4 s, then adds the entries one by one, with the list hidden and the loading text
// shown until the last is in.
TEST_F(Episodes, BuildsOneEntryPerFixedStepBehindTheLoadingText) {
    Load();
    Open();
    // Just short of the 0.4 s delay, so nothing may be built yet.
    Run(0.39);
    EXPECT_EQ(list->ChildCount(), 0);
    int64_t stepsBefore = engine->Time().fixedStepCount;
    int builtBefore = 0;
    // The time limit ends the loop if the build never finishes; the checks after it then fail
    // instead of the test hanging.
    while (!screen->isInitialized && engine->Time().time < 5) {
        Frame();
        int64_t steps = engine->Time().fixedStepCount - stepsBefore;
        int built = list->ChildCount() - builtBefore;
        // A frame can cover several fixed steps and may add as many entries. The lower bound of
        // one allows for an entry added in a frame that had no fixed step.
        EXPECT_LE(built, std::max<int64_t>(steps, 1));
        if (!screen->isInitialized) {
            EXPECT_TRUE(loading->IsShown());
            EXPECT_FALSE(list->IsShown());
        }
        stepsBefore += steps;
        builtBefore += built;
    }
    // The first entry comes at 0.4 s and the other eleven at 0.02 s intervals: 0.4 + 0.22 = 0.62
    // s, give or take 0.05.
    EXPECT_NEAR(engine->Time().time, 0.4 + 11 * 0.02, 0.05);
    EXPECT_FALSE(loading->IsShown());
    EXPECT_TRUE(list->IsShown());
    ASSERT_EQ(list->ChildCount(), 12);
    EXPECT_EQ(screen->allEpisodeInfo.size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(Entry(n), nullptr);
        EXPECT_EQ(Entry(n)->episodeNumber, n);
        EXPECT_EQ(Entry(n)->txtEpisodeName->text, "Episode " + std::to_string(n));
        // An entry shows the pictures of its episode's first level.
        EXPECT_EQ(Sprites(Entry(n)->pictureFrames), Pictures(n, 1));
    }
}

TEST_F(Episodes, EntryStatesAndScrollFollowTheProgressEpisode) {
    // A marker, not a position: the check replaces it with the measured overhang. The other
    // expected positions are zero or more, so -1 can't be mistaken for one.
    constexpr float kToTheEnd = -1;  // clamped to the end of the list
    struct Case {
        int progress;
        int episodes;
        std::vector<std::string> states;
        float scroll;
    };
    // The wanted scroll is 220 for each episode before the current one, so progress 3 gives 440.
    // Progress 12 would need 2420, more than the list has, and stops at the end. In a list shorter
    // than its viewport the end is negative, and even progress 1 lands there instead of at 0.
    const Case cases[] = {
        {1, 12, Expect(0, 1, 11), 0},          {3, 12, Expect(2, 1, 9), 440},
        {12, 12, Expect(11, 1, 0), kToTheEnd},  // past the end of the list
        {3, 3, Expect(2, 1, 0), kToTheEnd},     // shorter than its viewport
        {1, 3, Expect(0, 1, 2), kToTheEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << ", episodes " << c.episodes);
        // gtest has already run SetUp once for this test; ending that and starting again gives
        // each case a fresh game. The last case is torn down by gtest.
        TearDown();
        SetUp();
        // The asset list and the episode count must shrink together, or the build would stop at a
        // missing asset.
        episodesInAssets.resize(static_cast<size_t>(c.episodes));
        totalEpisodes = c.episodes;
        SaveProgress(c.progress, 1);
        Load();
        Open();
        Run(1.0);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(screen->maxAllowedScroll, Overhang());
        if (c.episodes < 12) {
            EXPECT_LT(Overhang(), 0);
        }
        EXPECT_EQ(Scroll(), c.scroll == kToTheEnd ? static_cast<float>(Overhang()) : c.scroll);
    }
}

TEST_F(Episodes, ReopeningRefreshesWithoutRebuildingAndKeepsACheckMark) {
    SaveProgress(3, 1);
    Load();
    Open();
    Run(1.0);
    ASSERT_EQ(States(), Expect(2, 1, 9));
    Close();

    // Further progress meanwhile.
    controller->currentProgressEpisode = 4;
    Open();
    // One frame is enough now: the list exists, so there is no 0.4 s wait. The scroll is 220 × 3 =
    // 660.
    Frame();
    EXPECT_EQ(list->ChildCount(), 12);
    EXPECT_EQ(screen->allEpisodeInfo.size(), 12u);
    EXPECT_EQ(States(), Expect(3, 1, 8));
    EXPECT_EQ(Scroll(), 660);
    Close();

    // A language with less progress: the current episode keeps the check mark it had.
    engine->Phrases().SetCurrentLanguage("French");
    controller->currentProgressEpisode = 2;
    Open();
    Frame();
    // With progress at 2, entry 1 is done and entries 3 to 12 are locked. Entry 2 is the current
    // one but was done before, and its check mark isn't taken back, hence two done and none open.
    EXPECT_EQ(States(), Expect(2, 0, 10));
    EXPECT_EQ(Entry(1)->txtEpisodeName->text, "Episode FR 1");
    EXPECT_EQ(Scroll(), 220);
}

TEST_F(Episodes, ABuildCutShortByClosingGoesOnAtTheNextShow) {
    Load();
    Open();
    Run(0.25);  // closed as the list starts to build: it fades out while a few more come
    Close();
    int built = list->ChildCount();
    // Both limits matter: with no entries or all twelve, the rest of the test would prove nothing
    // about a build cut short.
    ASSERT_GT(built, 0);
    ASSERT_LT(built, 12);
    // Time passes with the screen hidden, and the build must not go on by itself.
    Run(1.0);
    EXPECT_EQ(list->ChildCount(), built);
    Open();
    Run(1.0);
    EXPECT_TRUE(screen->isInitialized);
    // Twelve in total means the build went on from where it stood; starting over would have added
    // the first entries twice.
    EXPECT_EQ(list->ChildCount(), 12);
    EXPECT_NE(list->Find("episode-12"), nullptr);
}

TEST_F(Episodes, AMissingEpisodeAssetStopsTheBuildBehindTheLoadingText) {
    episodesInAssets = {1, 2, 3};
    Load();
    // Captures from here on, so that messages from loading the game aren't counted.
    engine::LogCapture log;
    Open();
    Run(1.5);
    EXPECT_FALSE(screen->isInitialized);
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(screen->allEpisodeInfo.size(), 3u);
    // Exactly one error in 1.5 s: the build ends at episode 4 and doesn't try it again at each
    // step. The three entries built before it are kept behind the loading text.
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR, "Episode-4"), 1u);
}

TEST_F(Episodes, TheEpisodeButtonAndAnOpenEntryLeadToTheLevelScreen) {
    SaveProgress(2, 1);
    Load();
    EpisodeButton button;
    button.OnEpisodeButtonPressed();
    EXPECT_TRUE(controller->episodeScreen->IsShown());
    Run(1.0);
    // Clears the touch lock, so that a refused click on the locked entry is due to the entry
    // itself.
    ReleaseLock();
    Entry(3)->GetComponent<engine::Button>()->OnPointerClick();  // locked: not interactable
    EXPECT_FALSE(controller->levelScreen->IsShown());
    Entry(2)->GetComponent<engine::Button>()->OnPointerClick();
    EXPECT_TRUE(controller->levelScreen->IsShown());
    EXPECT_TRUE(controller->episodeScreen->IsShown());
    EXPECT_EQ(levels->episodeNumber, 2);
    // The stack runs from bottom to top. The level screen opens over the episode screen, which
    // stays shown and keeps its place.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HomeScreen", "EpisodeScreen", "LevelScreen"}));
}

}  // namespace
