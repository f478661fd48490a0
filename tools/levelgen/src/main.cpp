// spellframe-levelgen: builds the default content pack's levels from emoji data.
//
//   spellframe-levelgen show <emoji or KEY>...       keywords of emoji in every language
//   spellframe-levelgen find <LANG> <word>           emoji whose keywords hold a word
//   spellframe-levelgen shared <emoji or KEY>...     words that several of the emoji share
//   spellframe-levelgen candidates [--out FILE]      suggested levels (TSV)
//   spellframe-levelgen build [--check]              curated.tsv -> content/Levels, Pictures, Flags
//   spellframe-levelgen verify                       check the written pack (needs no emoji data)
//
// Common options: --data DIR (npm folder, default tools/levelgen/.data), --root DIR (repository,
// default the current folder).
#include "Candidates.h"
#include "Curation.h"
#include "EmojiData.h"
#include "Text.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

void PrintEmoji(const Emoji& e) {
    std::cout << e.glyph << "  " << e.key << "  look " << e.look << (e.svg.empty() ? "  (no art)" : "") << '\n';
    for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
        std::cout << "  " << kLanguageCodes[lang] << ": ";
        bool first = true;
        for (const std::string& k : e.keywords[lang]) {
            std::cout << (first ? "" : " | ") << k;
            first = false;
        }
        std::cout << '\n';
    }
}

// An emoji given on the command line, as the emoji itself or as its key.
std::string KeyArgument(const std::string& arg) {
    bool hex = !arg.empty() && arg.find_first_not_of("0123456789ABCDEFabcdef-") == std::string::npos;
    return hex ? Display(arg) : EmojiData::KeyOfGlyph(arg);
}

int Usage() {
    std::cerr << "usage: spellframe-levelgen [--data DIR] [--root DIR] "
                 "show KEY... | find LANG WORD | shared KEY... | candidates [--out FILE] | build "
                 "[--check] | verify\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root = ".";
    fs::path dataRoot;
    fs::path outFile;
    bool checkOnly = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) {
            dataRoot = argv[++i];
        } else if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            outFile = argv[++i];
        } else if (a == "--check") {
            checkOnly = true;
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) return Usage();
    const fs::path toolDir = root / "tools" / "levelgen";
    if (dataRoot.empty()) dataRoot = toolDir / ".data";

    const std::string& command = args[0];
    std::string error;
    Blocklist blocklist;
    if (!ReadBlocklist(toolDir / "blocklist.tsv", blocklist, error)) {
        std::cerr << "error: " << error << '\n';
        return 1;
    }
    if (command == "verify") return VerifyPack(root / "content", blocklist, BuildOptions{});

    EmojiData data;
    if (!data.Load(dataRoot, error)) {
        std::cerr << "error: " << error << '\n';
        return 1;
    }

    if (command == "show") {
        for (std::size_t i = 1; i < args.size(); ++i) {
            const Emoji* e = data.Find(KeyArgument(args[i]));
            if (e == nullptr) {
                std::cout << args[i] << ": unknown\n";
                continue;
            }
            PrintEmoji(*e);
        }
        return 0;
    }
    if (command == "shared") {
        std::vector<const Emoji*> set;
        for (std::size_t i = 1; i < args.size(); ++i) {
            const Emoji* e = data.Find(KeyArgument(args[i]));
            if (e == nullptr) {
                std::cout << args[i] << ": unknown\n";
                continue;
            }
            set.push_back(e);
        }
        for (std::size_t lang = 0; lang < kLanguageCount; ++lang) {
            std::map<std::string, int> count;
            for (const Emoji* e : set) {
                for (const std::string& w : e->words[lang]) ++count[w];
            }
            std::vector<std::pair<int, std::string>> ranked;
            for (const auto& [word, n] : count) {
                if (n >= 2) ranked.emplace_back(-n, word);
            }
            std::sort(ranked.begin(), ranked.end());
            std::cout << kLanguageCodes[lang] << ":";
            for (const auto& [n, word] : ranked) std::cout << ' ' << word << '(' << -n << ')';
            std::cout << '\n';
        }
        return 0;
    }
    if (command == "find" && args.size() >= 3) {
        std::size_t lang = kLanguageCount;
        for (std::size_t l = 0; l < kLanguageCount; ++l) {
            if (Display(args[1]) == kLanguageCodes[l]) lang = l;
        }
        if (lang == kLanguageCount) return Usage();
        const std::string word = Lower(args[2]);
        for (const Emoji& e : data.All()) {
            Match m = EmojiData::MatchOf(e, lang, word);
            if (m == Match::NONE) continue;
            std::cout << (m == Match::KEYWORD ? "K " : "w ") << e.glyph << "\t" << e.key << "\t" << e.label[0]
                      << (e.svg.empty() ? "  (no art)" : "") << '\n';
        }
        return 0;
    }
    if (command == "candidates") {
        if (outFile.empty()) {
            WriteCandidates(data, blocklist, std::cout);
        } else {
            std::ofstream out(outFile);
            WriteCandidates(data, blocklist, out);
        }
        return 0;
    }
    if (command == "build") {
        std::vector<CuratedLevel> levels;
        std::vector<std::string> errors;
        ReadCurated(toolDir / "curated.tsv", levels, errors);
        for (const std::string& e : errors) std::cout << "error: " << e << '\n';
        std::vector<std::string> names;
        if (!ReadEpisodeNames(toolDir / "episodes.tsv", names, error)) {
            std::cout << "error: " << error << '\n';
            return 1;
        }
        if (!errors.empty()) return 1;
        BuildOptions options;
        options.contentDir = root / "content";
        options.reportFile = toolDir / "coverage.tsv";
        options.write = !checkOnly;
        return Build(data, levels, names, blocklist, options);
    }
    return Usage();
}
