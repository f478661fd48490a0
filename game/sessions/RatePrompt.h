// When to ask the player to rate the game, and what rating does.
#pragma once

/// At the third and sixth start of the game, and at the eleventh level load of a run, while
/// the player has never pressed the rate button. The screen manager calls these from its start
/// step and its RateGame; the play controller from its level load.
class RatePrompt {
public:
    static constexpr const char* kOpenedTimesKey = "openedTimes";
    static constexpr const char* kRateKey = "rate";
    /// The level load of a run (counted from 0) at which the prompt comes.
    static constexpr int kPromptAtLoad = 10;

    /// Earlier starts of the game (stored "openedTimes", 0 when absent or negative).
    static int ReadOpenedTimes();
    /// True once the player has pressed the rate button.
    static bool HasRated();
    /// The start trigger: two or five earlier starts, and not rated.
    static bool ShouldPromptAtStart(int openedTimes);
    /// The play trigger: `veces` (level loads so far in this run) is 10, and not rated.
    static bool ShouldPromptAtLevelLoad(int veces);
    /// Stores openedTimes + 1 and saves the store (the end of the start step).
    static void CountStart(int openedTimes);
    /// Stores "rate" = 1 and opens the store page. Hiding the popup is the caller's step.
    static void Rate();
};
