/*
 * Proposes levels by looking for English keywords that several different pictures share. Each such
 * pivot word collects its pictures, BestWord() finds the word those pictures share best in each
 * other language, and a pivot with no usable word in some language is dropped. Up to four pictures
 * of distinct looks are then chosen, and sets already seen are skipped. The result is a
 * tab-separated table with the best covered candidates first.
 */
#include "Candidates.h"

#include "Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace levelgen {

namespace {

constexpr int kFlagsGroup = 9;
constexpr std::size_t kMinLength = 3;
constexpr std::size_t kMaxLength = 12;
constexpr std::size_t kPictures = 4;

// Both length limits are inclusive and count letters, so a word of 3 or of 12 letters passes.
bool Usable(const std::string& word, std::size_t language, const Blocklist& blocklist) {
    std::size_t n = Length(word);
    return n >= kMinLength && n <= kMaxLength && IsLettersOnly(word) && !blocklist.Blocks(language, word);
}

// An empty word with 0 looks means that nothing usable was found.
struct Choice {
    std::string word;
    int looks = 0;  // distinct looks among the set that carry the word
};

// The single-word keyword of the set that most of its looks carry in one language.
Choice BestWord(const std::vector<const Emoji*>& set, std::size_t language, const Blocklist& blocklist) {
    // Looks are counted over words, but a word qualifies only if some picture of the set also
    // lists it as a whole keyword. Variants with the same look add one to the count, not one each.
    std::map<std::string, std::set<std::string>> looksByWord;
    std::set<std::string> whole;
    for (const Emoji* e : set) {
        for (const std::string& w : e->words[language]) looksByWord[w].insert(e->look);
        for (const std::string& k : e->keywords[language]) whole.insert(k);
    }
    Choice best;
    for (const auto& [word, looks] : looksByWord) {
        if (whole.count(word) == 0 || !Usable(word, language, blocklist)) continue;
        int n = static_cast<int>(looks.size());
        // More looks win, then fewer letters. On a full tie the word that comes first in the map's
        // order stays. The first usable word is always taken, since it has at least one look and
        // best starts at 0.
        if (n > best.looks || (n == best.looks && Length(word) < Length(best.word))) best = {word, n};
    }
    return best;
}

}  // namespace

void WriteCandidates(const EmojiData& data, const Blocklist& blocklist, std::ostream& out) {
    std::vector<const Emoji*> universe;
    for (const Emoji& e : data.All()) {
        if (e.svg.empty() || e.group == kFlagsGroup || blocklist.pictures.count(e.key) != 0) continue;
        universe.push_back(&e);
    }
    std::set<std::string> pivots;
    for (const Emoji* e : universe) {
        for (const std::string& k : e->keywords[0]) {
            if (Usable(k, 0, blocklist)) pivots.insert(k);
        }
    }

    struct Row {
        int score;
        std::string line;
    };
    std::vector<Row> rows;
    std::set<std::vector<std::string>> seenSets;
    for (const std::string& pivot : pivots) {
        std::vector<const Emoji*> set;
        std::set<std::string> looks;
        for (const Emoji* e : universe) {
            if (e->words[0].count(pivot) != 0) {
                set.push_back(e);
                looks.insert(e->look);
            }
        }
        // Counts looks, not pictures, so that picking one picture per look below yields at least
        // three.
        if (looks.size() < 3) continue;
        std::array<Choice, kLanguageCount> choice;
        choice[0] = {pivot, static_cast<int>(looks.size())};
        for (std::size_t lang = 1; lang < kLanguageCount; ++lang) choice[lang] = BestWord(set, lang, blocklist);
        if (std::any_of(choice.begin(), choice.end(), [](const Choice& c) { return c.word.empty(); })) continue;

        // Pictures that carry the answers in the most languages, one per look.
        auto carried = [&](const Emoji* e) {
            int n = 0;
            for (std::size_t lang = 0; lang < kLanguageCount; ++lang)
                n += e->words[lang].count(choice[lang].word) != 0;
            return n;
        };
        // Pictures that carry more of the chosen words come first; among equals, the one with
        // fewer English keywords does. The stable sort leaves remaining ties in data order, so the
        // output is repeatable.
        std::stable_sort(set.begin(), set.end(), [&](const Emoji* a, const Emoji* b) {
            int ca = carried(a);
            int cb = carried(b);
            if (ca != cb) return ca > cb;
            return a->keywords[0].size() < b->keywords[0].size();
        });
        std::vector<const Emoji*> pictures;
        std::set<std::string> pickedLooks;
        for (const Emoji* e : set) {
            if (pictures.size() == kPictures) break;
            if (pickedLooks.insert(e->look).second) pictures.push_back(e);
        }
        std::vector<std::string> keys;
        for (const Emoji* e : pictures) keys.push_back(e->key);
        std::sort(keys.begin(), keys.end());
        // The keys are sorted so that the same pictures in another order count as the same set.
        // The first pivot in alphabetical order keeps the set, even if a later one would score
        // higher.
        if (!seenSets.insert(keys).second) continue;

        int score = 0;
        std::string coverage;
        // Coverage has one digit per language, at most 4, and the score is their sum: 4, 3, 4, 2,
        // 4 and 3 pictures give 434243 and 20.
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
            int n = 0;
            for (const Emoji* e : pictures) n += e->words[lang].count(choice[lang].word) != 0;
            score += n;
            coverage += std::to_string(n);
        }
        std::string line = std::to_string(score) + '\t' + coverage + '\t';
        for (std::size_t p = 0; p < pictures.size(); ++p) line += pictures[p]->glyph;
        line += '\t';
        for (std::size_t p = 0; p < pictures.size(); ++p) line += (p ? " " : "") + pictures[p]->key;
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang) line += '\t' + choice[lang].word;
        rows.push_back({score, line});
    }
    // Rows with equal scores stay in the alphabetical order of their pivots.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    out << "#score\tcoverage(EN..SV)\tglyphs\tpictures";
    for (auto code : kLanguageCodes) out << '\t' << code;
    out << '\n';
    for (const Row& r : rows) out << r.line << '\n';
}

}  // namespace levelgen
