// The emoji universe the levels are built from: the Twemoji artwork on disk and, for each of
// the game's six answer languages, the CLDR keywords of every emoji (through emojibase-data,
// merged with the CLDR annotation packages).
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

inline constexpr std::size_t kLanguageCount = 6;
// Answer language codes, in the order the episode files list them.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {"EN", "FR", "DE", "IT", "ES", "SV"};
// The matching CLDR / emojibase locale folders.
inline constexpr std::array<std::string_view, kLanguageCount> kLocales = {"en", "fr", "de", "it", "es", "sv"};

struct Emoji {
    std::string key;    // code points in upper-case hex joined by '-', every FE0F dropped
    std::string glyph;  // the emoji itself, UTF-8
    std::string look;   // key with gender, skin tone and direction folded away
    int group = -1;
    int subgroup = -1;
    std::array<std::string, kLanguageCount> label;               // lower case
    std::array<std::set<std::string>, kLanguageCount> keywords;  // whole keywords, lower case
    std::array<std::set<std::string>, kLanguageCount> words;     // single words inside keywords
    std::filesystem::path svg;                                   // Twemoji file, empty if none
};

// How an answer relates to one picture's keywords in one language.
enum class Match { NONE, WORD, KEYWORD };

class EmojiData {
public:
    // dataRoot is the npm folder holding node_modules/. Returns false and sets error on failure.
    bool Load(const std::filesystem::path& dataRoot, std::string& error);

    const Emoji* Find(std::string_view key) const;
    const std::vector<Emoji>& All() const { return emoji; }
    const std::filesystem::path& TwemojiFolder() const { return twemojiFolder; }

    // lowerAnswer must already be lower case.
    static Match MatchOf(const Emoji& e, std::size_t language, const std::string& lowerAnswer);

    static std::string KeyOf(std::u32string_view codePoints);
    static std::string KeyOfGlyph(std::string_view utf8);
    static std::string LookOf(std::string_view key);

private:
    void AddAnnotations(const std::filesystem::path& file, std::size_t language, const char* root);

    std::vector<Emoji> emoji;
    std::map<std::string, std::size_t, std::less<>> byKey;
    std::filesystem::path twemojiFolder;
};

}  // namespace levelgen
