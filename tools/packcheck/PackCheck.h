// Checks a content pack for everything that would break play or look wrong, one line a problem.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace packcheck {

struct PackRules {
    /// 0: as many as the pack holds, as the game plays them (see WithPackShape).
    int episodes = 0;
    int levelsPerEpisode = 0;
    /// Pool buttons: no answer may be longer.
    int poolSize = 12;
    /// The font every answer and interface text must be drawable in.
    std::string font = "Fonts/Quicksand-Bold";
    /// At most this share of levels may show three pictures instead of four.
    double threePictureShare = 0.1;
};

/// Answers whether a picture file draws (decodes to visible pixels); the tool plugs in SDL2_image.
using PictureCheck = std::function<bool(const std::filesystem::path& file, std::string& why)>;
/// Answers whether every character of a UTF-8 text has a glyph in the font file.
using GlyphCheck = std::function<bool(const std::filesystem::path& fontFile, const std::string& text)>;

struct PackCheckers {
    PictureCheck picture;
    GlyphCheck glyphs;
};

/// `rules` with the episodes and levels of the pack at `root` where they are 0: the episodes
/// before the first gap in their numbers, and the levels of episode 1.
PackRules WithPackShape(const std::filesystem::path& root, PackRules rules);

/// The problems of the pack's set of episodes: a gap in their numbers, an episode whose level
/// list is longer or shorter than episode 1's.
std::vector<std::string> CheckEpisodeSet(const std::filesystem::path& root);

/// Every problem found in the pack at `root`, each one line naming the file and what is wrong.
std::vector<std::string> CheckPack(const std::filesystem::path& root, const PackRules& rules,
                                   const PackCheckers& checkers);

/// The tags the interface uses: the first column of Localization/TAGS.md.
std::vector<std::string> InterfaceTags(const std::filesystem::path& root, std::string& error);

}  // namespace packcheck
