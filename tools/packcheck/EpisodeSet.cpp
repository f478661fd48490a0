// The pack's episode set: Episode-1 ... Episode-N without a gap, every one as long as the first.
// The game plays as many episodes and levels as the pack holds, so these are what the rest of
// the check measures the pack against.
#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "game/puzzle/LevelInfo.h"
#include "tools/packcheck/PackCheck.h"

namespace packcheck {
namespace fs = std::filesystem;
namespace {

/// The number of levels of an episode as the game counts them; 0 when it does not read.
int LevelCount(const fs::path& root, int episode) {
    std::ifstream in(root / (LevelInfo::PathFor(episode) + ".json"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return LevelInfo::CountLevels(s.str());
}

}  // namespace

PackRules WithPackShape(const fs::path& root, PackRules rules) {
    if (rules.episodes == 0)
        rules.episodes = LevelInfo::EpisodesBeforeGap(LevelInfo::EpisodeNumbers(root / "Levels"));
    if (rules.levelsPerEpisode == 0) rules.levelsPerEpisode = LevelCount(root, 1);
    return rules;
}

std::vector<std::string> CheckEpisodeSet(const fs::path& root) {
    std::vector<std::string> problems;
    std::vector<int> numbers = LevelInfo::EpisodeNumbers(root / "Levels");
    const int episodes = LevelInfo::EpisodesBeforeGap(numbers);
    if (numbers.empty()) {
        problems.push_back("Levels: no episode assets (Episode-1.json ...)");
    } else if (numbers.back() > episodes) {
        std::string after;
        for (int n : numbers)
            if (n > episodes) after += (after.empty() ? "" : ", ") + std::to_string(n);
        problems.push_back(fmt::format("{}.json: missing, so the game stops before episodes {}",
                                       LevelInfo::PathFor(episodes + 1), after));
    }
    // An episode that does not read at all is reported by the check of its levels.
    const int first = episodes > 0 ? LevelCount(root, 1) : 0;
    for (int ep = 2; first > 0 && ep <= episodes; ++ep) {
        int count = LevelCount(root, ep);
        if (count > 0 && count != first)
            problems.push_back(fmt::format("{}.json: {} levels, but Episode-1 has {} (every episode has as many)",
                                           LevelInfo::PathFor(ep), count, first));
    }
    return problems;
}

}  // namespace packcheck
