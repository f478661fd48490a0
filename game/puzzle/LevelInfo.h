// The level data of an episode: its levels, their pictures and their answers per language.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One answer of a level in one language.
struct LocalizedAnswer {
    /// Compared exactly (case-sensitive) with the phrase language code.
    std::string languageCode;
    /// The word; every character of it becomes one pool letter and one answer slot.
    std::string answer;

    LocalizedAnswer() = default;
    explicit LocalizedAnswer(std::string code) : languageCode(std::move(code)) {}
};

/// One puzzle of an episode.
struct Level {
    /// The number within the episode as decimal text ("1"); matched as text.
    std::string levelNumber;
    /// Picture resource paths ("Pictures/1F436"); the play screen shows the first four.
    std::vector<std::string> allPictures;
    /// The answer in effect: overwritten with the language of play each time the level is read.
    std::string answer;
    std::vector<LocalizedAnswer> localizedAnswers;

    /// A new level has four empty picture entries and no answers.
    Level() : allPictures(4) {}
};

/// What a pack plays: its episodes and the levels of each.
struct PackShape {
    int totalEpisodes = 0;
    int levelsPerEpisode = 0;
};

/// One episode asset.
struct LevelInfo {
    int32_t episodeNumber = 0;
    std::string episodeName;
    std::vector<Level> allLevels;

    /// "Levels/Episode-3".
    static std::string PathFor(int episodeNumber);

    /// The episode numbers of the assets in a pack's Levels folder ("Episode-7.json" is 7), in
    /// ascending order. Names of another form are not episodes; a missing folder gives none.
    static std::vector<int> EpisodeNumbers(const std::filesystem::path& levelsFolder);
    /// How many episodes play from `numbers` (ascending): 1 to N without a gap.
    static int EpisodesBeforeGap(const std::vector<int>& numbers);
    /// The number of levels of an episode asset's JSON text: its highest level number (so a
    /// level missing in the middle does not renumber the rest); 0 when it is not one. Logs nothing.
    static int CountLevels(std::string_view text);
    /// The shape of the pack the engine's resources hold: the episodes before any gap (one
    /// error names the gap) and the number of levels of episode 1. What cannot be read keeps
    /// `fallback`, and the episode's own load says why when it is played.
    static PackShape ReadPackShape(PackShape fallback);

    /// Reads the asset of `episodeNumber` through the resource loader and parses it. Null when
    /// it is missing or is not an episode asset: with `error` given the reason is written there
    /// and nothing is logged, otherwise one error is logged naming the asset.
    static std::shared_ptr<LevelInfo> Load(int episodeNumber, std::string* error = nullptr);

    /// Parses an episode asset's JSON text (never throws). `source` names it in messages.
    /// Fields of the wrong kind inside a level are skipped with a warning; a text that is not
    /// an episode asset at all gives null and the reason in `error`.
    static std::shared_ptr<LevelInfo> Parse(std::string_view text, std::string_view source, std::string* error);

    /// The first level whose number is exactly `levelNumber`, or null.
    Level* FindLevel(std::string_view levelNumber);
    /// Each level number that more than one level carries, once, in the order of the levels.
    std::vector<std::string> RepeatedLevelNumbers() const;
};
