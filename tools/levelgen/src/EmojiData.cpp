/*
 * Builds one table of emoji from the Twemoji artwork, emojibase and the CLDR annotations, and
 * answers lookups by key and by word. Load indexes the artwork first, then takes one locale at a
 * time: emojibase creates or extends the entries, and the annotations add keywords to those that
 * exist. What joins the sources is the key from KeyOf, so file names, hex codes and glyphs must
 * all pass through it. Find and MatchOf only read the result and are of use once Load has returned
 * true.
 */
#include "EmojiData.h"

#include "Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace levelgen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr char32_t kVariationSelector = 0xFE0F;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr int kComponentGroup = 2;  // skin tones and hair styles on their own

// Returns false with a message for a file that can't be opened or parsed. The parser is told not
// to throw, so bad text shows up as a discarded value.
bool ReadJson(const fs::path& file, json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    out = json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        error = "not valid JSON: " + file.string();
        return false;
    }
    return true;
}

// Takes hex digits in either case; since KeyOf prints upper case, a file named "1f1ec-1f1e7" ends
// up under the key "1F1EC-1F1E7".
std::u32string ParseHex(std::string_view hex) {
    std::u32string cps;
    for (const std::string& part : Split(hex, '-')) {
        if (part.empty()) continue;
        cps.push_back(static_cast<char32_t>(std::stoul(part, nullptr, 16)));
    }
    return cps;
}

bool IsPerson(char32_t cp) { return cp == 0x1F468 || cp == 0x1F469 || cp == 0x1F9D1; }
bool IsChild(char32_t cp) { return cp == 0x1F466 || cp == 0x1F467 || cp == 0x1F9D2; }

// Files a phrase twice: whole in keywords and split in words, which is how MatchOf can tell the
// answer "polar bear" from plain "bear". The move comes last because Words still reads the text.
void AddKeyword(Emoji& e, std::size_t language, std::string_view raw) {
    std::string keyword = Lower(Trim(raw));
    if (keyword.empty()) return;
    for (const std::string& word : Words(keyword)) e.words[language].insert(word);
    e.keywords[language].insert(std::move(keyword));
}

}  // namespace

// Joins the code points as upper-case hex with hyphens and drops the variation selector, so 2764
// FE0F and 2764 share the key "2764". Joiners stay in.
std::string EmojiData::KeyOf(std::u32string_view codePoints) {
    std::string key;
    for (char32_t cp : codePoints) {
        if (cp == kVariationSelector) continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(cp));
        if (!key.empty()) key += '-';
        key += buf;
    }
    return key;
}

std::string EmojiData::KeyOfGlyph(std::string_view utf8) { return KeyOf(Decode(utf8)); }

// Gives emoji that look nearly the same one common name, which Build uses to refuse two of them in
// a level. The loop strips skin tones, joiners and gender signs and maps people to neutral forms;
// what remains is the core.
std::string EmojiData::LookOf(std::string_view key) {
    std::u32string cps = ParseHex(key);
    int people = 0;
    int children = 0;
    bool kiss = false;
    bool heart = false;
    bool handshake = false;
    std::u32string core;
    for (char32_t cp : cps) {
        if (cp == kZeroWidthJoiner || cp == kVariationSelector) continue;
        if (cp >= 0x1F3FB && cp <= 0x1F3FF) continue;                // skin tones
        if (cp == 0x2640 || cp == 0x2642 || cp == 0x27A1) continue;  // gender signs, facing right
        if (IsPerson(cp)) {
            ++people;
            cp = 0x1F9D1;
        } else if (IsChild(cp)) {
            ++children;
            cp = 0x1F9D2;
        } else if (cp == 0x1F474 || cp == 0x1F475) {
            cp = 0x1F9D3;  // old man, old woman: older person
        } else if (cp == 0x1F48B) {
            kiss = true;
        } else if (cp == 0x2764) {
            heart = true;
        } else if (cp == 0x1F91D) {
            handshake = true;
        }
        core.push_back(cp);
    }
    // Many sequences draw the same scene with other people in it.
    if (kiss && people >= 2) return "KISS";
    if (heart && people >= 2) return "COUPLE";
    if (handshake && people >= 2) return "HOLDING-HANDS";
    if (people + children >= 2 || cps == std::u32string{0x1F46A}) return "FAMILY";
    if (cps == std::u32string{0x1F46B} || cps == std::u32string{0x1F46C} || cps == std::u32string{0x1F46D})
        return "HOLDING-HANDS";
    if (cps == std::u32string{0x1F48F}) return "KISS";
    if (cps == std::u32string{0x1F491}) return "COUPLE";
    // Person / man / woman variants of one role fold together.
    if (core.size() > 1 && core[0] == 0x1F9D1) return "ROLE-" + KeyOf(core.substr(1));
    return KeyOf(core);
}

// Adds to known emoji only, so it has to run after emojibase has filled byKey. A file that cannot
// be read is passed over without an error: these keywords are extra.
void EmojiData::AddAnnotations(const fs::path& file, std::size_t language, const char* root) {
    json doc;
    std::string ignored;
    if (!ReadJson(file, doc, ignored)) return;
    const json& annotations = doc[root]["annotations"];
    if (!annotations.is_object()) return;
    for (const auto& [glyph, entry] : annotations.items()) {
        auto found = byKey.find(KeyOfGlyph(glyph));
        if (found == byKey.end()) continue;
        Emoji& e = emoji[found->second];
        for (const char* field : {"default", "tts"}) {
            if (!entry.contains(field)) continue;
            for (const auto& keyword : entry[field]) {
                if (keyword.is_string()) AddKeyword(e, language, keyword.get<std::string>());
            }
        }
    }
}

bool EmojiData::Load(const fs::path& dataRoot, std::string& error) {
    const fs::path modules = dataRoot / "node_modules";
    twemojiFolder = modules / "@twemoji" / "svg";
    if (!fs::is_directory(twemojiFolder)) {
        error = "no Twemoji artwork at " + twemojiFolder.string() + " (run npm install first)";
        return false;
    }
    std::map<std::string, fs::path> svgByKey;
    for (const auto& entry : fs::directory_iterator(twemojiFolder)) {
        if (entry.path().extension() != ".svg") continue;
        // Goes through ParseHex and KeyOf so that the file names follow the same key rules as the
        // data.
        svgByKey[KeyOf(ParseHex(entry.path().stem().string()))] = entry.path();
    }

    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        json data;
        if (!ReadJson(modules / "emojibase-data" / std::string(kLocales[lang]) / "data.json", data, error))
            return false;
        for (const json& item : data) {
            if (!item.contains("hexcode") || !item.contains("label")) continue;
            // Leaves skin tones and hair styles out of the table, so their annotations find no
            // entry later.
            if (item.value("group", -1) == kComponentGroup) continue;
            std::string key = KeyOf(ParseHex(item["hexcode"].get<std::string>()));
            // emoji.size() is the index the new entry gets from the push_back below. For a key
            // that an earlier locale brought in, the old index stays and only label and keywords
            // are added.
            auto [where, added] = byKey.try_emplace(key, emoji.size());
            if (added) {
                Emoji e;
                e.key = key;
                e.glyph = item.value("emoji", "");
                e.look = LookOf(key);
                e.group = item.value("group", -1);
                e.subgroup = item.value("subgroup", -1);
                auto svg = svgByKey.find(key);
                if (svg != svgByKey.end()) e.svg = svg->second;
                emoji.push_back(std::move(e));
            }
            // Taken after the push_back, which may move the whole vector; byKey stores indices for
            // the same reason.
            Emoji& e = emoji[where->second];
            e.label[lang] = Lower(item["label"].get<std::string>());
            AddKeyword(e, lang, item["label"].get<std::string>());
            if (item.contains("tags")) {
                for (const json& tag : item["tags"]) AddKeyword(e, lang, tag.get<std::string>());
            }
        }
        const std::string locale(kLocales[lang]);
        AddAnnotations(modules / "cldr-annotations-full" / "annotations" / locale / "annotations.json", lang,
                       "annotations");
        AddAnnotations(modules / "cldr-annotations-derived-full" / "annotationsDerived" / locale / "annotations.json",
                       lang, "annotationsDerived");
    }
    if (emoji.empty()) {
        error = "no emoji found in emojibase-data";
        return false;
    }
    return true;
}

// Returns null for an unknown key. The pointer leads into the emoji vector, so it holds only while
// that vector does not grow.
const Emoji* EmojiData::Find(std::string_view key) const {
    auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : &emoji[found->second];
}

// Expects the answer in lower case, as AddKeyword stores it. Keywords are tested first, because a
// one-word keyword is also among the words and would otherwise be rated WORD.
Match EmojiData::MatchOf(const Emoji& e, std::size_t language, const std::string& lowerAnswer) {
    if (e.keywords[language].count(lowerAnswer) != 0) return Match::KEYWORD;
    if (e.words[language].count(lowerAnswer) != 0) return Match::WORD;
    return Match::NONE;
}

}  // namespace levelgen
