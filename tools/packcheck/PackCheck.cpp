// The pack checker's rules: levels through the game's own episode reader, the phrase table
// through the engine's, string tables as the game reads them (document element Resources,
// string entries at any depth), pictures and glyphs through the checkers given.
#include "tools/packcheck/PackCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <utf8proc.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/io/PhraseTable.h"
#include "engine/io/PictureCheck.h"
#include "engine/io/ResourceLoader.h"
#include "engine/io/SettingsStore.h"
#include "game/puzzle/LetterText.h"
#include "game/puzzle/LevelInfo.h"

namespace packcheck {
namespace fs = std::filesystem;
namespace {

std::string ReadFile(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The game does not read a text asset above its bound: reported instead of read.
bool TooLarge(const fs::path& file, const std::string& rel, std::vector<std::string>& problems) {
    std::error_code ec;
    std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec || bytes <= engine::ResourceLoader::kMaxTextBytes) return false;
    problems.push_back(fmt::format("{}: {} bytes, more than the {} the game reads", rel, bytes,
                                   engine::ResourceLoader::kMaxTextBytes));
    return true;
}

/// The display form of an answer: NFC and already upper case (ß stored as ẞ).
bool IsDisplayForm(const std::string& s) {
    utf8proc_uint8_t* nfc = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(s.c_str()));
    if (!nfc) return false;
    bool same = s == reinterpret_cast<char*>(nfc);
    free(nfc);
    if (!same) return false;
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        if (n <= 0) return false;
        if (utf8proc_toupper(cp) != cp || cp == 0xDF) return false;
        p += n;
        left -= n;
    }
    return true;
}

std::optional<fs::path> FindFile(const fs::path& root, const std::string& path,
                                 std::initializer_list<const char*> exts) {
    if (engine::ResourceLoader::IsBadPathForm(path)) return std::nullopt;
    for (const char* e : exts) {
        fs::path f = root / (path + e);
        std::error_code ec;
        if (fs::is_regular_file(f, ec)) return f;
    }
    return std::nullopt;
}

/// The interface languages the picker offers, with their flags.
std::vector<std::string> PickerCodes(const fs::path& root, std::vector<std::string>& problems) {
    const char* rel = "Localization/Languages.json";
    bool ok = false;
    std::string text = ReadFile(root / rel, ok);
    std::vector<std::string> codes;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!ok || j.is_discarded() || !j.contains("LanguageList") || !j["LanguageList"].is_array()) {
        problems.push_back(fmt::format("{}: missing or not a language list", rel));
        return codes;
    }
    for (const auto& entry : j["LanguageList"]) {
        if (!entry.is_object() || !entry.value("LangaugeCode", nlohmann::json()).is_string()) {
            problems.push_back(fmt::format("{}: an entry without a LangaugeCode", rel));
            continue;
        }
        codes.push_back(entry["LangaugeCode"].get<std::string>());
        std::string flag = entry.value("imgFlag", std::string());
        if (!FindFile(root, flag, {".png", ".svg"}))
            problems.push_back(fmt::format("{}: flag '{}' of {} is missing", rel, flag, codes.back()));
    }
    return codes;
}

void CheckStringTables(const fs::path& root, const PackCheckers& checkers, const std::optional<fs::path>& font,
                       std::vector<std::string>& problems) {
    std::vector<std::string> codes = PickerCodes(root, problems);
    std::string tagError;
    std::vector<std::string> tags = InterfaceTags(root, tagError);
    if (!tagError.empty()) problems.push_back(tagError);
    for (const std::string& code : codes) {
        std::string lower;
        for (char c : code) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        std::string rel = "Localization/Xmls/strings-" + lower + ".xml";
        if (TooLarge(root / rel, rel, problems)) continue;
        bool ok = false;
        std::string text = ReadFile(root / rel, ok);
        if (!ok) {
            problems.push_back(fmt::format("{}: missing (the {} interface has no texts)", rel, code));
            continue;
        }
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_string(text.c_str());
        if (!parsed) {
            problems.push_back(
                fmt::format("{}: not XML ({} at offset {})", rel, parsed.description(), parsed.offset));
            continue;
        }
        pugi::xml_node rootNode = doc.document_element();
        if (std::string(rootNode.name()) != "Resources") {
            problems.push_back(fmt::format("{}: document element is <{}>, not <Resources>", rel, rootNode.name()));
            continue;
        }
        std::set<std::string> present;
        for (pugi::xpath_node n : rootNode.select_nodes(".//string")) {
            pugi::xml_node e = n.node();
            if (!e.attribute("name")) continue;
            present.insert(e.attribute("name").value());
            std::string shown = e.attribute("text").value();
            if (font && checkers.glyphs && !checkers.glyphs(*font, shown))
                problems.push_back(fmt::format("{}: text of '{}' has a character the font cannot draw", rel,
                                               e.attribute("name").value()));
        }
        for (const std::string& tag : tags)
            if (!present.count(tag)) problems.push_back(fmt::format("{}: no entry for tag '{}'", rel, tag));
    }
}

}  // namespace

std::vector<std::string> InterfaceTags(const fs::path& root, std::string& error) {
    bool ok = false;
    std::string text = ReadFile(root / "Localization/TAGS.md", ok);
    std::vector<std::string> tags;
    if (!ok) {
        error = "Localization/TAGS.md: missing (the list of interface tags)";
        return tags;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Table rows: | `tag` | ...
        if (line.rfind("| `", 0) != 0) continue;
        size_t end = line.find('`', 3);
        if (end != std::string::npos) tags.push_back(line.substr(3, end - 3));
    }
    return tags;
}

std::vector<std::string> CheckPack(const fs::path& root, const PackRules& given, const PackCheckers& checkers) {
    const PackRules rules = WithPackShape(root, given);
    std::vector<std::string> problems = CheckEpisodeSet(root);

    // The answers' language codes come from the phrase table, as in play.
    engine::SettingsStore store;
    engine::ResourceLoader resources(root);
    engine::PhraseTable phrases(store, "English");
    std::vector<std::string> codes;
    if (TooLarge(root / "Localization/Phrases.json", "Localization/Phrases.json", problems)) {
    } else if (!phrases.Load(resources)) {
        problems.push_back("Localization/Phrases.json: missing or not a phrase table");
    } else {
        for (const std::string& language : phrases.Languages()) {
            phrases.SetCurrentLanguage(language);
            std::string code = phrases.GetTranslation("UI/idioma");
            if (code.empty())
                problems.push_back(fmt::format("Localization/Phrases.json: no UI/idioma for {}", language));
            else
                codes.push_back(code);
            for (const char* term : {"UI/episode", "UI/level", "UI/video_closed"})
                if (phrases.GetTranslation(term).empty())
                    problems.push_back(fmt::format("Localization/Phrases.json: no {} for {}", term, language));
        }
    }

    std::optional<fs::path> font = FindFile(root, rules.font, {".ttf", ".otf"});
    if (!font) problems.push_back(fmt::format("{}: missing font", rules.font));

    std::map<std::string, std::map<std::string, std::string>> seen;  // code -> answer -> where
    std::set<std::string> pictureChecked;
    int levels = 0, threePictures = 0;
    for (int ep = 1; ep <= rules.episodes; ++ep) {
        std::string rel = LevelInfo::PathFor(ep) + ".json";
        if (TooLarge(root / rel, rel, problems)) continue;
        bool ok = false;
        std::string text = ReadFile(root / rel, ok);
        if (!ok) {
            problems.push_back(fmt::format("{}: missing", rel));
            continue;
        }
        std::string error;
        auto info = LevelInfo::Parse(text, rel, &error);
        if (!info) {
            problems.push_back(fmt::format("{}: {}", rel, error));
            continue;
        }
        if (info->episodeNumber != ep)
            problems.push_back(fmt::format("{}: episodeNumber is {}, not {}", rel, info->episodeNumber, ep));
        for (const std::string& number : info->RepeatedLevelNumbers())
            problems.push_back(fmt::format("{}: more than one level is numbered \"{}\"", rel, number));
        for (int n = 1; n <= rules.levelsPerEpisode; ++n) {
            std::string number = std::to_string(n);
            Level* level = info->FindLevel(number);
            if (!level) {
                problems.push_back(fmt::format("{}: no level \"{}\"", rel, number));
                continue;
            }
            ++levels;
            std::string where = fmt::format("{} level {}", rel, number);
            size_t pictures = level->allPictures.size();
            if (pictures == 3) ++threePictures;
            if (pictures < 3 || pictures > 4)
                problems.push_back(fmt::format("{}: {} pictures (a level shows three or four)", where, pictures));
            std::set<std::string> distinct(level->allPictures.begin(), level->allPictures.end());
            if (distinct.size() != pictures) problems.push_back(fmt::format("{}: a picture appears twice", where));
            for (const std::string& picture : level->allPictures) {
                auto file = FindFile(root, picture, {".png", ".svg"});
                if (!file) {
                    problems.push_back(fmt::format("{}: picture {} is missing", where, picture));
                    continue;
                }
                if (!pictureChecked.insert(picture).second) continue;
                if (auto refusal = engine::PictureRefusal(*file)) {
                    problems.push_back(fmt::format("{}: picture {} is refused: {}", where, picture, *refusal));
                } else if (checkers.picture) {
                    std::string why;
                    if (!checkers.picture(*file, why))
                        problems.push_back(fmt::format("{}: picture {} does not draw ({})", where, picture, why));
                }
            }
            for (const std::string& code : codes) {
                const LocalizedAnswer* answer = nullptr;
                for (const auto& a : level->localizedAnswers)
                    if (a.languageCode == code) {
                        answer = &a;
                        break;
                    }
                if (!answer) {
                    problems.push_back(fmt::format("{}: no answer for {}", where, code));
                    continue;
                }
                // The game treats such an answer as missing; the word itself may not print.
                if (auto problem = LetterText::AnswerProblem(answer->answer)) {
                    problems.push_back(fmt::format("{}: no answer for {} ({})", where, code, *problem));
                    continue;
                }
                const std::string& word = answer->answer;
                size_t length = LetterText::Count(LetterText::Nfc(word));
                if (length > static_cast<size_t>(rules.poolSize))
                    problems.push_back(fmt::format("{}: {} answer \"{}\" has {} letters, the pool {}", where, code,
                                                   word, length, rules.poolSize));
                if (!IsDisplayForm(word))
                    problems.push_back(fmt::format("{}: {} answer \"{}\" is not in display form (upper case, NFC, ẞ)",
                                                   where, code, word));
                if (font && checkers.glyphs && !checkers.glyphs(*font, word))
                    problems.push_back(
                        fmt::format("{}: {} answer \"{}\" has a letter the font cannot draw", where, code, word));
                auto [it, fresh] = seen[code].emplace(word, where);
                if (!fresh)
                    problems.push_back(
                        fmt::format("{}: {} answer \"{}\" is also the answer of {}", where, code, word, it->second));
            }
        }
    }
    if (levels > 0 && threePictures > rules.threePictureShare * levels)
        problems.push_back(fmt::format("Levels: {} of {} levels show only three pictures (at most one in ten)",
                                       threePictures, levels));

    CheckStringTables(root, checkers, font, problems);
    return problems;
}

}  // namespace packcheck
