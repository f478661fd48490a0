// The hand-curated level list (curated.tsv), the episode names and the word blocklists, and
// the step that checks them and writes the content pack's episode files and pictures.
#pragma once

#include "EmojiData.h"

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace levelgen {

struct CuratedLevel {
    int line = 0;  // line in curated.tsv, for messages
    int episode = 0;
    int level = 0;
    std::vector<std::string> pictures;                // keys
    std::array<std::string, kLanguageCount> answers;  // display form
    std::string note;
};

// Per-language blocked words; "*" in the file applies a word to every language.
struct Blocklist {
    std::array<std::set<std::string>, kLanguageCount> words;  // lower case
    std::set<std::string> pictures;                           // keys never used as a picture
    bool Blocks(std::size_t language, const std::string& lowerWord) const;
};

bool ReadBlocklist(const std::filesystem::path& file, Blocklist& out, std::string& error);
bool ReadCurated(const std::filesystem::path& file, std::vector<CuratedLevel>& out, std::vector<std::string>& errors);
bool ReadEpisodeNames(const std::filesystem::path& file, std::vector<std::string>& out, std::string& error);

struct BuildOptions {
    std::filesystem::path contentDir;  // content/ of the repository
    std::filesystem::path reportFile;  // coverage report (TSV), empty for none
    bool write = true;                 // false: check only
    int episodes = 12;
    int levelsPerEpisode = 20;
    std::size_t maxAnswerLength = 12;  // the letter pool has 12 buttons
};

// Checks every rule on the curated levels and, when nothing is wrong and options.write is set,
// writes content/Levels/Episode-<n>.json, content/Pictures/<KEY>.svg and content/Flags/*.svg.
// Returns the process exit code.
int Build(const EmojiData& data, const std::vector<CuratedLevel>& levels,
          const std::vector<std::string>& episodeNames, const Blocklist& blocklist, const BuildOptions& options);

// Checks the written pack itself (content/Levels, the pictures and flags they name), without the
// emoji data: the rules the game and the tool rely on, so a hand edit of the JSON cannot slip
// through. Returns the process exit code.
int VerifyPack(const std::filesystem::path& contentDir, const Blocklist& blocklist, const BuildOptions& options);

}  // namespace levelgen
