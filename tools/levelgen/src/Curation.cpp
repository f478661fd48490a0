/*
 * Turns the tab-separated curation files into a checked content pack, and can check a finished
 * pack again from disk. The three readers share ReadTsv, which hands over rows with their line
 * numbers so that messages can point at the source. Build gathers errors and warnings over the
 * whole input first, prints them with the coverage figures, and writes the pack only when the
 * error list is empty. VerifyPack starts from the written JSON instead and repeats the rules that
 * need no emoji data. Both return 0 or 1 as an exit code.
 */
#include "Curation.h"

#include "Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace levelgen {

namespace fs = std::filesystem;

namespace {

// Flags for the language picker: file name -> regional indicator pair.
const std::array<std::pair<const char*, const char*>, 6> kFlags = {{{"GB", "1F1EC-1F1E7"},
                                                                    {"FR", "1F1EB-1F1F7"},
                                                                    {"DE", "1F1E9-1F1EA"},
                                                                    {"IT", "1F1EE-1F1F9"},
                                                                    {"ES", "1F1EA-1F1F8"},
                                                                    {"SE", "1F1F8-1F1EA"}}};

constexpr std::size_t kPicturesPerLevel = 4;
// Build and VerifyPack share both limits, but the quota on levels with exactly this many pictures
// is checked in Build alone.
constexpr std::size_t kMinPictures = 3;

// Reads in binary, so the text compares byte for byte with what WriteIfChanged writes. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteIfChanged(const fs::path& file, const std::string& text) {
    // Leaves an identical file untouched, timestamp included. The existence test has to come
    // first: ReadFile returns "" for a missing file, so empty text would otherwise count as
    // already written and no file would appear.
    if (fs::exists(file) && ReadFile(file) == text) return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Lines of a TSV file without comments and blank lines, with their line numbers.
std::vector<std::pair<int, std::vector<std::string>>> ReadTsv(const fs::path& file, bool& ok) {
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    std::ifstream in(file);
    // Reflects the opening only: an empty file is fine and gives no rows. A file that cannot be
    // opened gives no rows either, so callers can loop first and look at ok afterwards.
    ok = static_cast<bool>(in);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the skip below, so the numbers match what an editor shows.
        ++number;
        // Text written with CRLF line ends would otherwise keep a carriage return in its last
        // cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Trimming serves the test alone; the row is split from the untrimmed line, so tabs at its
        // ends still mark columns.
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        rows.emplace_back(number, Split(line, '\t'));
    }
    return rows;
}

// Tests the shape only: "1F600" passes, "1f600" and "a/b" do not. KeyOf produces upper-case keys,
// and VerifyPack relies on this test to keep slashes and dots out of the file path it builds from
// a picture entry.
bool IsKey(const std::string& key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '-'; });
}

// Two answers that a player would take for one word: the same word, a plural of it, or a
// compound that holds it. Exact repeats are errors; the others are shown for a human look.
enum class Twin { NONE, SAME, NEAR };

// Expects both words in lower case. "cat" and "cats" are NEAR because one starts the other with at
// most two letters more; "house" and "birdhouse" are NEAR because the shorter has five letters and
// occurs inside. "cat" and "wildcat" give NONE: three letters turn up inside too many unrelated
// words. Decoding first makes the limits count code points, so an accented letter does not weigh
// double as it would in UTF-8 bytes.
Twin TwinOf(const std::string& a, const std::string& b) {
    if (a == b) return Twin::SAME;
    const std::u32string x = Decode(a);
    const std::u32string y = Decode(b);
    const std::u32string& shorter = x.size() <= y.size() ? x : y;
    const std::u32string& longer = x.size() <= y.size() ? y : x;
    if (longer.compare(0, shorter.size(), shorter) == 0 && longer.size() - shorter.size() <= 2) return Twin::NEAR;
    if (shorter.size() >= 5 && longer.find(shorter) != std::u32string::npos) return Twin::NEAR;
    return Twin::NONE;
}

// For a reviewer: in each language, the words that more of the level's pictures carry than
// carry its answer ("DE: tier(3)").
std::string BetterBacked(const EmojiData& data, const CuratedLevel& l) {
    std::string out;
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        std::map<std::string, int> count;
        for (const std::string& key : l.pictures) {
            const Emoji* pic = data.Find(key);
            if (pic == nullptr) continue;
            for (const std::string& w : pic->words[lang]) {
                // Words under three letters are left out, as articles and particles would crowd
                // the list.
                if (Length(w) >= 3) ++count[w];
            }
        }
        const std::string lower = Lower(l.answers[lang]);
        // The count() test keeps operator[] from adding the answer to the map with a zero.
        const int answerCount = count.count(lower) ? count[lower] : 0;
        std::vector<std::pair<int, std::string>> better;
        for (const auto& [word, n] : count) {
            // The answer itself can't get in, since its count is not greater than itself. The
            // count is stored negated so that a plain ascending sort puts the best-backed word
            // first and ties in byte order: tier 3 and hund 2 become (-3, tier), (-2, hund). The
            // output below turns the sign back.
            if (n > answerCount && n >= 2) better.emplace_back(-n, word);
        }
        std::sort(better.begin(), better.end());
        if (better.size() > 4) better.resize(4);
        if (better.empty()) continue;
        out += (out.empty() ? "" : "  ") + std::string(kLanguageCodes[lang]) + ":";
        for (const auto& [n, word] : better) out += " " + word + "(" + std::to_string(-n) + ")";
    }
    return out;
}

}  // namespace

// Matches whole words only, so a blocked word inside a longer answer does not count. The caller
// lowers the word first, because ReadBlocklist stores the entries in lower case.
bool Blocklist::Blocks(std::size_t language, const std::string& lowerWord) const {
    return words[language].count(lowerWord) != 0;
}

// Stops at the first bad row, unlike ReadCurated. Entries from the rows before it stay in out, so
// the result is complete only when this returns true.
bool ReadBlocklist(const fs::path& file, Blocklist& out, std::string& error) {
    bool ok = false;
    for (const auto& [line, cells] : ReadTsv(file, ok)) {
        if (cells.size() < 2) {
            error = file.string() + ":" + std::to_string(line) + ": expected LANG<TAB>word";
            return false;
        }
        const std::string scope = Trim(cells[0]);
        const std::string word = Trim(cells[1]);
        // Picture keys keep their case, because Build compares them exactly with upper-case keys.
        if (scope == "PICTURE") {
            out.pictures.insert(word);
            continue;
        }
        bool known = false;
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
            // No break after a match: "*" has to reach the set of each language, while a code
            // matches its own.
            if (scope == "*" || scope == kLanguageCodes[lang]) {
                out.words[lang].insert(Lower(word));
                known = true;
            }
        }
        if (!known) {
            error = file.string() + ":" + std::to_string(line) + ": unknown language " + scope;
            return false;
        }
    }
    if (!ok) error = "cannot open " + file.string();
    return ok;
}

// Reports a bad row and goes on with the next, so one run shows the problems of the whole file.
// Ranges, empty answers and picture counts are left to Build. Because the result is
// errors.empty(), messages already in the list on entry also make it false.
bool ReadCurated(const fs::path& file, std::vector<CuratedLevel>& out, std::vector<std::string>& errors) {
    bool ok = false;
    for (const auto& [line, cells] : ReadTsv(file, ok)) {
        const std::string where = file.filename().string() + ":" + std::to_string(line) + ": ";
        // Columns are episode, level, pictures, one answer per language, then an optional note.
        // With the six languages of the message below, nine cells are required and the note is
        // cells[9].
        if (cells.size() < 3 + kLanguageCount) {
            errors.push_back(where + "expected episode, level, pictures and six answers");
            continue;
        }
        CuratedLevel level;
        level.line = line;
        try {
            // std::stoi throws both for text that is no number and for one too large for int; the
            // catch turns either into a message for this row.
            level.episode = std::stoi(cells[0]);
            level.level = std::stoi(cells[1]);
        } catch (const std::exception&) {
            errors.push_back(where + "episode and level must be numbers");
            continue;
        }
        // Two spaces in a row leave an empty part, which must not be taken for a key.
        for (const std::string& key : Split(Trim(cells[2]), ' ')) {
            if (!key.empty()) level.pictures.push_back(key);
        }
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
            // Answers are brought to display form here, so Build writes them unchanged and
            // VerifyPack can demand that Display leaves them as they are.
            level.answers[lang] = Display(cells[3 + lang]);
        }
        if (cells.size() > 3 + kLanguageCount) level.note = Trim(cells[3 + kLanguageCount]);
        out.push_back(std::move(level));
    }
    if (!ok) errors.push_back("cannot open " + file.string());
    return errors.empty();
}

// Stores the name of episode n at index n - 1, whatever the order of the rows. If the first row is
// number 3, out grows to three entries and the first two stay empty until their rows come; Build
// reports names still empty. When a number occurs twice, the later row wins.
bool ReadEpisodeNames(const fs::path& file, std::vector<std::string>& out, std::string& error) {
    bool ok = false;
    for (const auto& [line, cells] : ReadTsv(file, ok)) {
        if (cells.size() < 2) {
            error = file.string() + ":" + std::to_string(line) + ": expected number<TAB>name";
            return false;
        }
        // A negative number turns into a huge unsigned one, so the upper limit below rejects it as
        // well.
        std::size_t number = static_cast<std::size_t>(std::stoi(cells[0]));
        if (number == 0 || number > 99) {
            error = file.string() + ":" + std::to_string(line) + ": episode number out of range";
            return false;
        }
        if (out.size() < number) out.resize(number);
        // The resize above guarantees this index, and number is at least 1, so the subtraction
        // can't wrap.
        out[number - 1] = Trim(cells[1]);
    }
    if (!ok) error = "cannot open " + file.string();
    return ok;
}

// Runs in a fixed order: slots, pictures, answers, coverage report, messages, then writing. The
// checks add to the lists instead of returning, so a curator sees all findings of a run at once.
// The writing steps rely on the checks and don't repeat them, so a check must not be dropped
// without looking at the code after the error gate.
int Build(const EmojiData& data, const std::vector<CuratedLevel>& input, const std::vector<std::string>& episodeNames,
          const Blocklist& blocklist, const BuildOptions& options) {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    auto at = [](const CuratedLevel& l) {
        return "line " + std::to_string(l.line) + " (" + std::to_string(l.episode) + "-" + std::to_string(l.level) +
               " " + l.answers[0] + "): ";
    };

    // Every slot of every episode filled exactly once.
    std::map<std::pair<int, int>, const CuratedLevel*> slots;
    // The map holds pointers into input, which must therefore stay unchanged until Build returns.
    for (const CuratedLevel& l : input) {
        if (l.episode < 1 || l.episode > options.episodes || l.level < 1 || l.level > options.levelsPerEpisode) {
            errors.push_back(at(l) + "episode or level number out of range");
            continue;
        }
        // emplace does not overwrite, so the first level keeps the slot and the report shows that
        // one.
        if (!slots.emplace(std::make_pair(l.episode, l.level), &l).second)
            errors.push_back(at(l) + "slot used twice");
    }
    for (int e = 1; e <= options.episodes; ++e) {
        for (int n = 1; n <= options.levelsPerEpisode; ++n) {
            // The writing loop fetches slots with at(), which would throw on a gap; this error
            // keeps it from being reached.
            if (slots.count({e, n}) == 0)
                errors.push_back("episode " + std::to_string(e) + " level " + std::to_string(n) + " is missing");
        }
        if (static_cast<std::size_t>(e) > episodeNames.size() || episodeNames[e - 1].empty())
            errors.push_back("episode " + std::to_string(e) + " has no name");
    }

    // Pictures: present in the art, not blocked, distinct looks, no <use> (the SVG
    // rasterizer in SDL2_image ignores it).
    std::set<std::string> usedKeys;
    int threePictureLevels = 0;
    for (const CuratedLevel& l : input) {
        if (l.pictures.size() < kMinPictures || l.pictures.size() > kPicturesPerLevel)
            errors.push_back(at(l) + "needs 3 or 4 pictures");
        if (l.pictures.size() == kMinPictures) ++threePictureLevels;
        std::set<std::string> looks;
        for (const std::string& key : l.pictures) {
            // A null here covers both a malformed key and a well-formed one that the data does not
            // hold.
            const Emoji* e = IsKey(key) ? data.Find(key) : nullptr;
            if (e == nullptr) {
                errors.push_back(at(l) + "unknown emoji " + key);
                continue;
            }
            if (e->svg.empty()) errors.push_back(at(l) + "no Twemoji artwork for " + key);
            if (blocklist.pictures.count(key) != 0) errors.push_back(at(l) + "blocked picture " + key);
            // Compares looks rather than keys, so a man and a woman in the same role clash
            // although their keys differ. A key listed twice in one level is caught here too.
            if (!looks.insert(e->look).second) errors.push_back(at(l) + "two pictures look alike (" + key + ")");
            // Reached only by keys that Find knows. Together with the artwork error above, this
            // lets the copy step use the pointer from Find without testing it.
            usedKeys.insert(key);
        }
    }
    // Multiplying avoids the rounding of a division: among 240 levels, 24 pass (240 > 240 is
    // false) and 25 fail (250 > 240).
    if (threePictureLevels * 10 > static_cast<int>(input.size()))
        errors.push_back(std::to_string(threePictureLevels) + " levels have three pictures: at most one in ten may");
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a level with itself.
        for (std::size_t j = i + 1; j < input.size(); ++j) {
            int shared = 0;
            for (const std::string& key : input[i].pictures) {
                shared += static_cast<int>(std::count(input[j].pictures.begin(), input[j].pictures.end(), key));
            }
            // Levels with A B C D and A B C E share three pictures and fail; two in common are
            // allowed.
            if (shared >= 3) errors.push_back(at(input[i]) + "shares three pictures with " + at(input[j]));
        }
    }
    // Works on the set of used keys, so artwork shared by several levels is read and reported
    // once.
    for (const std::string& key : usedKeys) {
        const Emoji* e = data.Find(key);
        if (e != nullptr && !e->svg.empty() && ReadFile(e->svg).find("<use") != std::string::npos)
            errors.push_back("picture " + key + " uses <use>, which the game cannot draw");
    }

    // Answers.
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        const std::string code(kLanguageCodes[lang]);
        // Starts anew for each language: the same spelling may be an answer in two languages, but
        // not twice in one.
        std::vector<std::pair<std::string, const CuratedLevel*>> seen;
        for (const CuratedLevel& l : input) {
            const std::string& answer = l.answers[lang];
            const std::string lower = Lower(answer);
            if (answer.empty()) {
                errors.push_back(at(l) + code + " answer is empty");
                // Skips the other checks and keeps the empty word out of seen, where TwinOf would
                // find it at the start of each one- or two-letter word.
                continue;
            }
            if (!IsLettersOnly(answer)) errors.push_back(at(l) + code + " " + answer + " is not letters only");
            if (!IsNfc(answer)) errors.push_back(at(l) + code + " " + answer + " is not NFC");
            if (Length(answer) > options.maxAnswerLength)
                errors.push_back(at(l) + code + " " + answer + " is longer than the letter pool");
            if (Length(answer) < 3) warnings.push_back(at(l) + code + " " + answer + " is very short");
            if (blocklist.Blocks(lang, lower)) errors.push_back(at(l) + code + " " + answer + " is blocked");
            // Looks back at earlier levels only, so a pair is reported once, at the later one. A
            // note with "twin-ok" on either level silences the NEAR warning, but never the SAME
            // error.
            for (const auto& [other, where] : seen) {
                Twin twin = TwinOf(lower, other);
                if (twin == Twin::SAME)
                    errors.push_back(at(l) + code + " " + answer + " repeats " + at(*where));
                else if (twin == Twin::NEAR && l.note.find("twin-ok") == std::string::npos &&
                         where->note.find("twin-ok") == std::string::npos)
                    warnings.push_back(at(l) + code + " " + answer + " is close to " + where->answers[lang] + " of " +
                                       at(*where));
            }
            seen.emplace_back(lower, &l);
        }
    }

    // How well CLDR backs each answer: in how many of its pictures it is a keyword.
    std::array<int, kLanguageCount> keywordOfOne{};
    // These arrays count levels, not pictures: each level adds at most one per language to each of
    // them.
    std::array<int, kLanguageCount> wordOfOne{};
    std::array<int, kLanguageCount> keywordOfAll{};
    std::ostringstream report;
    report << "episode\tlevel\tpictures";
    for (auto code : kLanguageCodes) report << '\t' << code << '\t' << code << "_cover";
    report << "\tnote\tbetter_backed\n";
    for (int e = 1; e <= options.episodes; ++e) {
        for (int n = 1; n <= options.levelsPerEpisode; ++n) {
            auto found = slots.find({e, n});
            // Gaps have been reported above. Levels that are out of range or lost their slot to an
            // earlier one are absent from the report, since it walks the slots.
            if (found == slots.end()) continue;
            const CuratedLevel& l = *found->second;
            report << e << '\t' << n << '\t';
            for (std::size_t p = 0; p < l.pictures.size(); ++p) {
                const Emoji* pic = data.Find(l.pictures[p]);
                // Falls back to the key text when there is no emoji to show, as the report is also
                // made for input with errors.
                report << (p ? " " : "") << (pic ? pic->glyph : l.pictures[p]);
            }
            for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
                const std::string lower = Lower(l.answers[lang]);
                int keyword = 0;
                int word = 0;
                for (const std::string& key : l.pictures) {
                    const Emoji* pic = data.Find(key);
                    // A KEYWORD match counts in both sums and a WORD match in the second only.
                    // Four pictures matching KEYWORD, KEYWORD, WORD and NONE give the cell 2/3/4;
                    // the level then adds to keywordOfOne and wordOfOne, but not to keywordOfAll.
                    Match m = pic ? EmojiData::MatchOf(*pic, lang, lower) : Match::NONE;
                    keyword += m == Match::KEYWORD;
                    word += m != Match::NONE;
                }
                keywordOfOne[lang] += keyword > 0;
                wordOfOne[lang] += word > 0;
                keywordOfAll[lang] += keyword == static_cast<int>(l.pictures.size());
                report << '\t' << l.answers[lang] << '\t' << keyword << '/' << word << '/' << l.pictures.size();
            }
            report << '\t' << l.note << '\t' << BetterBacked(data, l) << '\n';
        }
    }

    for (const std::string& w : warnings) std::cout << "warning: " << w << '\n';
    for (const std::string& e : errors) std::cout << "error: " << e << '\n';
    std::cout << input.size() << " levels, " << usedKeys.size() << " pictures, " << threePictureLevels
              << " with three pictures\n";
    std::cout << "answer is a CLDR keyword of >=1 picture / a word of a keyword of >=1 picture / "
                 "a keyword of every picture:\n";
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        std::cout << "  " << kLanguageCodes[lang] << ": " << keywordOfOne[lang] << " / " << wordOfOne[lang] << " / "
                  << keywordOfAll[lang] << '\n';
    }
    // Comes before the error gate and the check-only return, so the report is there while levels
    // still need work.
    if (!options.reportFile.empty()) WriteIfChanged(options.reportFile, report.str());
    // Nothing below may run with errors pending: the writing code takes filled slots, episode
    // names and existing artwork for granted. Warnings do not stop it.
    if (!errors.empty()) {
        std::cout << errors.size() << " errors: nothing written\n";
        return 1;
    }
    if (!options.write) return 0;

    // Episode files.
    const fs::path levelsDir = options.contentDir / "Levels";
    fs::create_directories(levelsDir);
    for (int e = 1; e <= options.episodes; ++e) {
        // ordered_json keeps the keys in the order they are set here; the plain json type would
        // sort them by name.
        nlohmann::ordered_json episode;
        episode["episodeNumber"] = e;
        episode["episodeName"] = episodeNames[e - 1];
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (int n = 1; n <= options.levelsPerEpisode; ++n) {
            const CuratedLevel& l = *slots.at({e, n});
            nlohmann::ordered_json level;
            // A string, while episodeNumber is a number. VerifyPack expects exactly these types.
            level["levelNumber"] = std::to_string(n);
            nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
            // The entry has no extension; VerifyPack adds ".svg" when it looks for the file.
            for (const std::string& key : l.pictures) pictures.push_back("Pictures/" + key);
            level["allPictures"] = pictures;
            // Repeats the first language's answer as the default, and VerifyPack checks that the
            // two agree.
            level["answer"] = l.answers[0];
            nlohmann::ordered_json answers = nlohmann::ordered_json::array();
            for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
                // The nested braces become a JSON object, because each inner pair starts with a
                // string.
                answers.push_back({{"languageCode", kLanguageCodes[lang]}, {"answer", l.answers[lang]}});
            }
            level["localizedAnswers"] = answers;
            levels.push_back(level);
        }
        episode["allLevels"] = levels;
        const fs::path file = levelsDir / ("Episode-" + std::to_string(e) + ".json");
        if (!WriteIfChanged(file, episode.dump(2) + "\n")) {
            std::cout << "error: cannot write " << file << '\n';
            return 1;
        }
    }

    // Pictures: exactly the ones the levels use.
    const fs::path picturesDir = options.contentDir / "Pictures";
    fs::create_directories(picturesDir);
    for (const std::string& key : usedKeys) {
        WriteIfChanged(picturesDir / (key + ".svg"), ReadFile(data.Find(key)->svg));
    }
    // Removes artwork that no level uses any more, so the folder matches usedKeys after levels
    // change. An .svg placed there by hand goes as well; files with other extensions stay.
    for (const auto& entry : fs::directory_iterator(picturesDir)) {
        if (entry.path().extension() == ".svg" && usedKeys.count(entry.path().stem().string()) == 0)
            fs::remove(entry.path());
    }

    const fs::path flagsDir = options.contentDir / "Flags";
    fs::create_directories(flagsDir);
    for (const auto& [name, key] : kFlags) {
        // Flags come from the same emoji data as the pictures. A missing one ends the run with 1
        // after the episodes and pictures have been written.
        const Emoji* flag = data.Find(key);
        if (flag == nullptr || flag->svg.empty()) {
            std::cout << "error: no flag artwork for " << name << '\n';
            return 1;
        }
        WriteIfChanged(flagsDir / (std::string(name) + ".svg"), ReadFile(flag->svg));
    }
    std::cout << "wrote " << options.episodes << " episodes, " << usedKeys.size() << " pictures and " << kFlags.size()
              << " flags to " << options.contentDir << '\n';
    return 0;
}

// Needs the same episode and level counts in options as the build had, since it asks for exactly
// those files and list sizes. Problems are collected, and a broken part is skipped only where
// later checks depend on it.
int VerifyPack(const fs::path& contentDir, const Blocklist& blocklist, const BuildOptions& options) {
    std::vector<std::string> errors;
    std::array<std::map<std::string, std::string>, kLanguageCount> seen;  // lower answer -> where
    std::set<std::string> pictures;
    int levels = 0;
    for (int e = 1; e <= options.episodes; ++e) {
        const std::string name = "Levels/Episode-" + std::to_string(e) + ".json";
        std::ifstream in(contentDir / name);
        nlohmann::json episode = nlohmann::json::parse(in, nullptr, false);
        // The parse above is told not to throw and returns a discarded value for bad text. The
        // object test is needed too, since value() below throws on anything else.
        if (!in || episode.is_discarded() || !episode.is_object()) {
            errors.push_back(name + ": missing or not JSON");
            continue;
        }
        // A missing field reads as 0, which no episode has, so it ends up in the same error.
        if (episode.value("episodeNumber", 0) != e)
            errors.push_back(name + ": episodeNumber is not " + std::to_string(e));
        if (!episode.contains("episodeName") || !episode["episodeName"].is_string())
            errors.push_back(name + ": no episodeName");
        // A missing list becomes a null value, which fails the array test below. The conditional
        // yields a temporary, kept alive by the reference.
        const nlohmann::json& list = episode.contains("allLevels") ? episode["allLevels"] : nlohmann::json();
        if (!list.is_array() || static_cast<int>(list.size()) != options.levelsPerEpisode) {
            errors.push_back(name + ": allLevels must hold " + std::to_string(options.levelsPerEpisode) + " levels");
            // With the wrong number of levels the indexing below could run past the end, so the
            // rest of this episode is skipped.
            continue;
        }
        for (int n = 1; n <= options.levelsPerEpisode; ++n) {
            const nlohmann::json& level = list[static_cast<std::size_t>(n - 1)];
            const std::string where = name + " level " + std::to_string(n) + ": ";
            ++levels;
            if (!level.is_object() || level.value("levelNumber", "") != std::to_string(n)) {
                errors.push_back(where + "levelNumber must be \"" + std::to_string(n) + "\"");
                continue;
            }
            const nlohmann::json& pics = level.contains("allPictures") ? level["allPictures"] : nlohmann::json();
            if (!pics.is_array() || pics.size() < kMinPictures || pics.size() > kPicturesPerLevel)
                errors.push_back(where + "needs 3 or 4 pictures");
            for (const auto& pic : pics) {
                const std::string path = pic.is_string() ? pic.get<std::string>() : "";
                // rfind at position 0 is a starts-with test, and 9 is the length of "Pictures/".
                // The order matters: substr(9) throws on a shorter string, and the prefix test
                // keeps such strings away from it. "Pictures/1F600" leaves "1F600" for IsKey.
                if (path.rfind("Pictures/", 0) != 0 || !IsKey(path.substr(9))) {
                    errors.push_back(where + "bad picture entry \"" + path + "\"");
                    continue;
                }
                if (!fs::exists(contentDir / (path + ".svg"))) errors.push_back(where + "missing " + path + ".svg");
                // A path whose file is missing goes in too; ReadFile then gives empty text, so it
                // is not reported a second time.
                pictures.insert(path);
            }
            const nlohmann::json& answers =
                level.contains("localizedAnswers") ? level["localizedAnswers"] : nlohmann::json();
            for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
                const std::string code(kLanguageCodes[lang]);
                int count = 0;
                std::string answer;
                if (answers.is_array()) {
                    for (const auto& a : answers) {
                        if (a.is_object() && a.value("languageCode", "") == code) {
                            ++count;
                            answer = a.value("answer", "");
                        }
                    }
                }
                // Counting, rather than stopping at the first hit, catches a language given twice
                // as well as one left out.
                if (count != 1) {
                    errors.push_back(where + "needs exactly one " + code + " answer");
                    continue;
                }
                if (lang == 0 && level.value("answer", "") != answer)
                    errors.push_back(where + "default answer is not the EN answer");
                // Display must leave the answer as it is, which catches lower-case letters typed
                // into the JSON by hand.
                if (answer.empty() || !IsLettersOnly(answer) || !IsNfc(answer) || Display(answer) != answer)
                    errors.push_back(where + code + " \"" + answer + "\" is not upper-case NFC letters");
                if (Length(answer) > options.maxAnswerLength)
                    errors.push_back(where + code + " " + answer + " is longer than the letter pool");
                const std::string lower = Lower(answer);
                if (blocklist.Blocks(lang, lower)) errors.push_back(where + code + " " + answer + " is blocked");
                // seen lives outside the episode loop, so repeats are found across the whole pack.
                // emplace keeps the first place, which the message then names.
                auto [it, added] = seen[lang].emplace(lower, where);
                if (!added) errors.push_back(where + code + " " + answer + " repeats " + it->second);
            }
        }
    }
    for (const std::string& path : pictures) {
        if (ReadFile(contentDir / (path + ".svg")).find("<use") != std::string::npos)
            errors.push_back(path + ".svg uses <use>, which the game cannot draw");
    }
    // Flags are checked for presence only; their content is not read.
    for (const auto& [name, key] : kFlags) {
        if (!fs::exists(contentDir / "Flags" / (std::string(name) + ".svg")))
            errors.push_back(std::string("missing Flags/") + name + ".svg");
    }
    for (const std::string& e : errors) std::cout << "error: " << e << '\n';
    std::cout << levels << " levels, " << pictures.size() << " pictures checked, " << errors.size() << " errors\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace levelgen
