// The level tool's text rules (what an answer looks like in the pack) and the pack check that
// guards the committed levels.
#include "Curation.h"
#include "EmojiData.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace levelgen;

TEST(LevelgenText, DisplayFormKeepsOneLetterPerButton) {
    struct Case {
        const char* in;
        const char* display;
    };
    const Case cases[] = {
        {"straße", "STRAẞE"},  // capital sharp s, not "SS"
        {"cœur", "CŒUR"},      // œ stays one letter
        {"e\xCC\x81"
         "cole",
         "ÉCOLE"},  // decomposed input comes out composed
        {"snö", "SNÖ"},
        {" tåg ", "TÅG"},
        {"año", "AÑO"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Display(c.in), c.display) << c.in;
        // Guards the composed form on its own: a decomposed É can look the same on screen and
        // still count as two code points.
        EXPECT_TRUE(IsNfc(Display(c.in))) << c.in;
    }
    EXPECT_EQ(Lower("STRAẞE"), "straße");
    // Length counts letters, not bytes: the capital sharp s takes three bytes in UTF-8, so this
    // word has 8 bytes but 6 letters.
    EXPECT_EQ(Length("STRAẞE"), 6u);
}

TEST(LevelgenText, AnswersAreLettersOnly) {
    EXPECT_TRUE(IsLettersOnly("ÅSKA"));
    EXPECT_TRUE(IsLettersOnly("CŒUR"));
    // The last entry is a plain E followed by a combining acute accent. It is refused although it
    // looks like É, so text has to be composed before this check. The empty string is refused too.
    for (const char* bad : {"", "ARC-EN-CIEL", "ICE CREAM", "R2D2", "L'EAU", "E\xCC\x81"})
        EXPECT_FALSE(IsLettersOnly(bad)) << bad;
}

// A key is the code points in hexadecimal, joined by hyphens. FE0F is dropped while the joiner
// 200D stays, so 2764 FE0F 200D 1F525 becomes 2764-200D-1F525, and a sun with its selector becomes
// 2600 with no hyphen left over.
TEST(LevelgenEmoji, KeysDropVariationSelectors) {
    EXPECT_EQ(EmojiData::KeyOfGlyph("❤️‍🔥"), "2764-200D-1F525");
    EXPECT_EQ(EmojiData::KeyOfGlyph("☀️"), "2600");
    EXPECT_EQ(EmojiData::KeyOfGlyph("🧑‍🍳"), "1F9D1-200D-1F373");
}

// LookOf takes a key, which may still contain FE0F. Candidates.cpp relies on these looks to count
// several variants of a picture once and to pick only one of them for a level.
TEST(LevelgenEmoji, VariantsOfOnePictureLookAlike) {
    // person running / man running facing right / woman running with a skin tone
    EXPECT_EQ(EmojiData::LookOf("1F3C3"), EmojiData::LookOf("1F3C3-200D-2642-FE0F-200D-27A1-FE0F"));
    EXPECT_EQ(EmojiData::LookOf("1F3C3"), EmojiData::LookOf("1F3C3-1F3FD-200D-2640-FE0F"));
    // man cook / woman cook / cook
    EXPECT_EQ(EmojiData::LookOf("1F468-200D-1F373"), EmojiData::LookOf("1F9D1-200D-1F373"));
    // two families
    EXPECT_EQ(EmojiData::LookOf("1F46A"), EmojiData::LookOf("1F469-200D-1F469-200D-1F466"));
    // a black cat is a picture of its own, and so is a cat face
    EXPECT_NE(EmojiData::LookOf("1F408"), EmojiData::LookOf("1F408-200D-2B1B"));
    EXPECT_NE(EmojiData::LookOf("1F408"), EmojiData::LookOf("1F431"));
}

// A two-level, one-episode pack written to a temporary folder; each case spoils it one way.
class LevelgenPack : public ::testing::Test {
protected:
    // EachBrokenRuleFails also calls this directly before each case, so it has to reset everything
    // Verify() uses: the folder, the episode, the blocklist and the options. A new member that a
    // case can spoil must be reset here as well.
    void SetUp() override {
        // The test name in the path keeps two tests of this fixture from sharing a folder.
        root = fs::temp_directory_path() /
               ("levelgen_pack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Levels");
        fs::create_directories(root / "Pictures");
        fs::create_directories(root / "Flags");
        // Flags are named by country, so EN goes with GB and SV with SE.
        for (const char* flag : {"GB", "FR", "DE", "IT", "ES", "SE"})
            WriteSvg(root / "Flags" / (std::string(flag) + ".svg"));
        for (const char* key : {"1F408", "1F431", "1F63A", "1F436", "1F415", "1F429"})
            WriteSvg(root / "Pictures" / (std::string(key) + ".svg"));
        // Answers stand in the order EN, FR, DE, IT, ES, SV. HUND appears twice in level 2, for DE
        // and SV, so the good pack also shows that the same word in two languages is no repeat.
        episode = {{"episodeNumber", 1},
                   {"episodeName", "Test"},
                   {"allLevels",
                    {Level("1", {"1F408", "1F431", "1F63A"}, {"CAT", "CHAT", "KATZE", "GATTO", "GATO", "KATT"}),
                     Level("2", {"1F436", "1F415", "1F429"}, {"DOG", "CHIEN", "HUND", "CANE", "PERRO", "HUND"})}}};
        blocklist = Blocklist{};
        options.episodes = 1;
        options.levelsPerEpisode = 2;
    }
    void TearDown() override { fs::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // check reads it.
    static void WriteSvg(const fs::path& file, const std::string& body = "<circle r='5'/>") {
        std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg'>" << body << "</svg>";
    }
    // Picture paths are written without the .svg ending that the files on disk have. The EN answer
    // goes in twice, as the level's default answer and as its first localized one, and the check
    // wants the two to agree.
    static nlohmann::json Level(const std::string& number, std::vector<std::string> keys,
                                std::array<std::string, kLanguageCount> answers) {
        nlohmann::json pictures = nlohmann::json::array();
        for (const auto& k : keys) pictures.push_back("Pictures/" + k);
        nlohmann::json localized = nlohmann::json::array();
        for (std::size_t i = 0; i < kLanguageCount; ++i)
            localized.push_back({{"languageCode", kLanguageCodes[i]}, {"answer", answers[i]}});
        return {{"levelNumber", number},
                {"allPictures", pictures},
                {"answer", answers[0]},
                {"localizedAnswers", localized}};
    }
    // The episode is written here and not in SetUp(), so that a case's changes to the JSON reach
    // the disk. The blocklist and options are handed over in memory. Standard output is captured
    // around the check alone and kept in report for the caller to search.
    int Verify() {
        std::ofstream(root / "Levels" / "Episode-1.json") << episode.dump();
        testing::internal::CaptureStdout();
        int code = VerifyPack(root, blocklist, options);
        report = testing::internal::GetCapturedStdout();
        return code;
    }

    fs::path root;
    nlohmann::json episode;
    Blocklist blocklist;
    BuildOptions options;
    std::string report;  // what the last check printed
};

TEST_F(LevelgenPack, GoodPackPasses) { EXPECT_EQ(Verify(), 0); }

// Each case must yield exactly one error, so a spoiled value has to break one rule and no other.
TEST_F(LevelgenPack, EachBrokenRuleFails) {
    // The explicit reference return type is needed: without it the lambda would return a copy and
    // the assignments below would leave the episode unchanged. Both indexes count from 0, so
    // answer(1, 3) is the IT answer of level 2.
    auto answer = [&](int level, int lang) -> nlohmann::json& {
        return episode["allLevels"][level]["localizedAnswers"][lang]["answer"];
    };
    struct Case {
        const char* expected;  // part of the one error the check must print
        std::function<void()> spoil;
    };
    // The lambdas capture by reference and run only after SetUp(), so they change the freshly
    // built episode. GATTO in level 2 repeats the IT answer of level 1; words[5] is the SV list,
    // and its lower-case katt must block the upper-case KATT; ABCDEFGHIJKLM has 13 letters.
    const Case cases[] = {
        {"FR \"chat\" is not upper-case", [&] { answer(0, 1) = "chat"; }},
        {"is not upper-case NFC", [&] { answer(0, 1) = "E\xCC\x81TE"; }},
        {"ARC-EN-CIEL\" is not upper-case NFC letters", [&] { answer(0, 1) = "ARC-EN-CIEL"; }},
        {"longer than the letter pool", [&] { answer(0, 1) = "ABCDEFGHIJKLM"; }},
        {"IT GATTO repeats", [&] { answer(1, 3) = "GATTO"; }},
        {"SV KATT is blocked", [&] { blocklist.words[5].insert("katt"); }},
        {"needs exactly one ES answer", [&] { episode["allLevels"][0]["localizedAnswers"].erase(4); }},
        {"default answer is not the EN answer", [&] { episode["allLevels"][0]["answer"] = "CHAT"; }},
        {"levelNumber must be \"2\"", [&] { episode["allLevels"][1]["levelNumber"] = "02"; }},
        {"episodeNumber is not 1", [&] { episode["episodeNumber"] = 2; }},
        {"needs 3 or 4 pictures", [&] { episode["allLevels"][0]["allPictures"].erase(2); }},
        {"missing Pictures/1F429.svg", [&] { fs::remove(root / "Pictures" / "1F429.svg"); }},
        {"1F436.svg uses <use>", [&] { WriteSvg(root / "Pictures" / "1F436.svg", "<use href='#a'/>"); }},
        {"missing Flags/SE.svg", [&] { fs::remove(root / "Flags" / "SE.svg"); }},
    };
    for (const Case& c : cases) {
        // Undoes the previous case. The folder name stays the same within one test, so a single
        // TearDown() at the end clears up after all cases.
        SetUp();
        c.spoil();
        EXPECT_EQ(Verify(), 1) << c.expected;
        EXPECT_NE(report.find(c.expected), std::string::npos) << report;
        // The leading space matters: without it, "11 errors" would match as well.
        EXPECT_NE(report.find(" 1 errors"), std::string::npos) << report;
    }
}
