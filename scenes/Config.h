// The game's configuration values, as the scene sets them on the managers.
#pragma once

namespace scenes::config {

inline constexpr int kInitialCoinBalance = 100;
inline constexpr int kRevealLetterPrice = 50;
inline constexpr int kRemoveLettersPrice = 100;
inline constexpr int kVideoRewardCoins = 50;

/// Letter buttons of the pool (two rows of six): enough for the longest answer of the pack.
inline constexpr int kPoolSize = 12;
/// Episode entries and level tiles, one row each.
inline constexpr int kEpisodeRowHeight = 220;
inline constexpr int kLevelRowHeight = 175;

/// The phrase table's languages, in the order the word-language popup offers them, with the
/// name and flag each button shows.
struct PuzzleLanguage {
    const char* phraseName;
    const char* shownName;
    const char* flag;
};
inline constexpr PuzzleLanguage kPuzzleLanguages[] = {
    {"English", "English", "Flags/GB"},  {"French", "Français", "Flags/FR"}, {"German", "Deutsch", "Flags/DE"},
    {"Italian", "Italiano", "Flags/IT"}, {"Spanish", "Español", "Flags/ES"}, {"Swedish", "Svenska", "Flags/SE"},
};

}  // namespace scenes::config
