// The pack checker passes the default pack and names the problem in damaged copies of it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

#include "tools/packcheck/PackCheck.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The tests read this folder in place, and each PackCopy links to its Pictures. Nothing here may
// write below it.
const fs::path kContent = SPELLFRAME_CONTENT_DIR;

// Binary mode returns the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string Read(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Replaces the whole file. Binary mode keeps the size equal to the string's, which the cases that
// expect an exact byte count depend on, and NUL bytes are written like any others.
void Write(const fs::path& f, const std::string& text) { std::ofstream(f, std::ios::binary) << text; }

/// A copy of the default pack (pictures linked, not copied) that a case may damage.
class PackCopy {
public:
    // The object's address in the name keeps two live copies in one process apart. A later copy
    // may get the same address, hence the removal of any leftover folder first.
    PackCopy() {
        root_ = fs::temp_directory_path() /
                ("packcheck-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const char* dir : {"Levels", "Localization", "Fonts", "Flags"})
            fs::copy(kContent / dir, root_ / dir, fs::copy_options::recursive);
        // The link leads into the default pack, so a case must not write or delete anything under
        // Pictures. Removing the copy deletes only the link, since remove_all does not follow
        // symbolic links.
        fs::create_directory_symlink(kContent / "Pictures", root_ / "Pictures");
    }
    ~PackCopy() { fs::remove_all(root_); }
    const fs::path& Root() const { return root_; }

    // Parses the episode, lets the case change it and writes it back. The file must still be valid
    // JSON, because parse throws otherwise; a case that wants broken JSON uses Write instead.
    void EditEpisode(int n, const std::function<void(json&)>& edit) {
        fs::path f = root_ / ("Levels/Episode-" + std::to_string(n) + ".json");
        json j = json::parse(Read(f));
        edit(j);
        Write(f, j.dump(1));
    }
    // Returns a reference into the level, so assigning to it changes the episode being edited. An
    // unknown code throws and thereby fails the test, so a case cannot go on without having done
    // its damage.
    static json& Answer(json& level, const std::string& code) {
        for (auto& a : level["localizedAnswers"])
            if (a["languageCode"] == code) return a["answer"];
        throw std::runtime_error("no answer " + code);
    }

private:
    fs::path root_;
};

// The first function answers for pictures, the second for text in the font. As the first accepts
// everything, the reports of a missing or oversized picture must come from CheckPack itself.
packcheck::PackCheckers Stubs() {
    // Pictures all draw; the font lacks only the snowman, so a case can plant one.
    return {[](const fs::path&, std::string&) { return true; },
            [](const fs::path&, const std::string& text) { return text.find("\u2603") == std::string::npos; }};
}

// Each problem ends in a newline, so an expected text that ends in one also pins the end of the
// message. The list of episodes after a gap is tested that way.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(PackCheck, DefaultPackHasNoProblems) {
    auto problems = packcheck::CheckPack(kContent, {}, Stubs());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// A case passes when its text occurs somewhere in the report. Further problems caused by the same
// damage are allowed, unlike in LevelgenPack, where the error count must be one.
TEST(PackCheck, NamesTheProblemInADamagedPack) {
    struct Case {
        const char* name;
        std::function<void(PackCopy&)> damage;
        const char* expected;
    };
    // The expected texts depend on the default pack having 12 episodes of 20 levels. Removing
    // episode 3 strands 4 to 12, a file numbered 14 leaves 13 as the gap, and erase(19) takes the
    // last level. The oversized files hold 3 << 20 = 3145728 spaces, above the limit of 2097152
    // bytes.
    const Case cases[] = {
        {"gap in the episodes", [](PackCopy& p) { fs::remove(p.Root() / "Levels/Episode-3.json"); },
         "Levels/Episode-3.json: missing, so the game stops before episodes 4, 5, 6, 7, 8, 9, 10, 11, 12\n"},
        {"episode after a gap",
         [](PackCopy& p) { fs::copy(p.Root() / "Levels/Episode-1.json", p.Root() / "Levels/Episode-14.json"); },
         "Levels/Episode-13.json: missing, so the game stops before episodes 14\n"},
        {"shorter episode", [](PackCopy& p) { p.EditEpisode(6, [](json& j) { j["allLevels"].erase(19); }); },
         "Levels/Episode-6.json: 19 levels, but Episode-1 has 20"},
        {"longer episode",
         [](PackCopy& p) {
             p.EditEpisode(11, [](json& j) {
                 j["allLevels"].push_back(j["allLevels"][0]);
                 // The copy gets its own number, since it would otherwise be a second level "1"
                 // and not just one level too many.
                 j["allLevels"].back()["levelNumber"] = "21";
             });
         },
         "Levels/Episode-11.json: 21 levels, but Episode-1 has 20"},
        {"not JSON", [](PackCopy& p) { Write(p.Root() / "Levels/Episode-2.json", "{ \"episodeNumber\": "); },
         "Levels/Episode-2.json:"},
        {"wrong number", [](PackCopy& p) { p.EditEpisode(4, [](json& j) { j["episodeNumber"] = 5; }); },
         "episodeNumber is 5, not 4"},
        {"level missing",
         [](PackCopy& p) { p.EditEpisode(5, [](json& j) { j["allLevels"][6]["levelNumber"] = "07"; }); },
         "Episode-5.json: no level \"7\""},
        {"picture missing",
         [](PackCopy& p) {
             p.EditEpisode(1, [](json& j) { j["allLevels"][0]["allPictures"][1] = "Pictures/NOPE"; });
         },
         "picture Pictures/NOPE is missing"},
        {"two pictures",
         [](PackCopy& p) {
             p.EditEpisode(1, [](json& j) {
                 // Erasing index 0 twice removes the first two pictures, because the rest move up
                 // after the first call. The level starts with four, so two remain.
                 j["allLevels"][2]["allPictures"].erase(0);
                 j["allLevels"][2]["allPictures"].erase(0);
             });
         },
         "level 3: 2 pictures"},
        {"answer too long",
         [](PackCopy& p) {
             // The letters A to M make 13, one more than the pool holds.
             p.EditEpisode(6, [](json& j) { PackCopy::Answer(j["allLevels"][0], "IT") = "ABCDEFGHIJKLM"; });
         },
         "has 13 letters, the pool 12"},
        {"answer missing",
         [](PackCopy& p) { p.EditEpisode(7, [](json& j) { j["allLevels"][1]["localizedAnswers"].erase(5); }); },
         "Episode-7.json level 2: no answer for SV"},
        {"duplicate answer",
         [](PackCopy& p) {
             p.EditEpisode(1, [](json& j) {
                 PackCopy::Answer(j["allLevels"][1], "EN") = PackCopy::Answer(j["allLevels"][0], "EN");
             });
         },
         "is also the answer of Levels/Episode-1.json level 1"},
        {"lower case",
         [](PackCopy& p) { p.EditEpisode(8, [](json& j) { PackCopy::Answer(j["allLevels"][0], "DE") = "hund"; }); },
         "\"hund\" is not in display form"},
        {"sharp s",
         [](PackCopy& p) { p.EditEpisode(8, [](json& j) { PackCopy::Answer(j["allLevels"][0], "DE") = "STRAßE"; }); },
         "is not in display form"},
        {"letter without glyph",
         [](PackCopy& p) {
             // U+2603 is the snowman, the one character that Stubs() says the font lacks.
             p.EditEpisode(9, [](json& j) { PackCopy::Answer(j["allLevels"][0], "FR") = "NEIGE\u2603"; });
         },
         "has a letter the font cannot draw"},
        {"table not XML",
         [](PackCopy& p) { Write(p.Root() / "Localization/Xmls/strings-de.xml", "<Resources><string"); },
         "strings-de.xml: not XML"},
        {"table root", [](PackCopy& p) { Write(p.Root() / "Localization/Xmls/strings-fr.xml", "<Strings/>"); },
         "strings-fr.xml: document element is <Strings>"},
        {"tag missing",
         [](PackCopy& p) {
             fs::path f = p.Root() / "Localization/Xmls/strings-it.xml";
             std::string t = Read(f);
             // The searched text is 16 characters long, 6 before the tag, 9 in it and the closing
             // quote, which is the count given to replace. If the tag were not in the table, at
             // would be npos and replace would throw, failing the test.
             size_t at = t.find("name=\"home_play\"");
             t.replace(at, 16, "name=\"home_plai\"");
             Write(f, t);
         },
         "strings-it.xml: no entry for tag 'home_play'"},
        {"phrase code missing",
         [](PackCopy& p) {
             fs::path f = p.Root() / "Localization/Phrases.json";
             json j = json::parse(Read(f));
             j["terms"]["UI/idioma"].erase("German");
             Write(f, j.dump());
         },
         "no UI/idioma for German"},
        {"flag missing", [](PackCopy& p) { fs::remove(p.Root() / "Flags/SE.svg"); },
         "flag 'Flags/SE' of SV is missing"},
        {"empty answer",
         [](PackCopy& p) { p.EditEpisode(2, [](json& j) { PackCopy::Answer(j["allLevels"][3], "ES") = ""; }); },
         "Episode-2.json level 4: no answer for ES (the answer is empty)"},
        {"answer of spaces",
         [](PackCopy& p) { p.EditEpisode(2, [](json& j) { PackCopy::Answer(j["allLevels"][3], "ES") = "  "; }); },
         "no answer for ES (the answer is only spaces)"},
        {"answer with BEL",
         [](PackCopy& p) { p.EditEpisode(2, [](json& j) { PackCopy::Answer(j["allLevels"][3], "ES") = "GATO\a"; }); },
         "no answer for ES (the answer holds the control character U+0007)"},
        {"answer with NUL",
         [](PackCopy& p) {
             // The explicit length of 5 is required: built from the literal alone, the string
             // would end at the NUL and hold just "GA".
             p.EditEpisode(2, [](json& j) { PackCopy::Answer(j["allLevels"][3], "ES") = std::string("GA\0TO", 5); });
         },
         "U+0000"},
        {"answer turned right to left",
         [](PackCopy& p) {
             // U+202E reverses the direction of the text after it and has no shape of its own, so
             // the answer still contains all four letters of GATO.
             p.EditEpisode(2, [](json& j) { PackCopy::Answer(j["allLevels"][3], "ES") = "\u202EGATO"; });
         },
         "format character U+202E"},
        {"decomposed accent",
         [](PackCopy& p) {
             // Each É is written as E plus the combining accent U+0301, which makes five code
             // points in place of three. The answer is upper-case, so only its decomposed form can
             // be at fault.
             p.EditEpisode(8, [](json& j) { PackCopy::Answer(j["allLevels"][0], "FR") = "E\u0301TE\u0301"; });
         },
         "is not in display form"},
        {"level number twice",
         [](PackCopy& p) { p.EditEpisode(3, [](json& j) { j["allLevels"].push_back(j["allLevels"][4]); }); },
         "Episode-3.json: more than one level is numbered \"5\""},
        {"episode too large",
         [](PackCopy& p) { Write(p.Root() / "Levels/Episode-6.json", std::string(3 << 20, ' ')); },
         "Levels/Episode-6.json: 3145728 bytes, more than the 2097152 the game reads"},
        {"string table too large",
         [](PackCopy& p) { Write(p.Root() / "Localization/Xmls/strings-it.xml", std::string(3 << 20, ' ')); },
         "strings-it.xml: 3145728 bytes"},
        {"phrase table too large",
         [](PackCopy& p) { Write(p.Root() / "Localization/Phrases.json", std::string(3 << 20, ' ')); },
         "Localization/Phrases.json: 3145728 bytes"},
        {"picture claiming too much",
         [](PackCopy& p) {
             // Just the PNG signature and the IHDR header, 8 + 4 + 4 + 13 = 29 bytes with no image
             // data, so the refusal must rest on the claimed size. Width and height are each
             // 0xffff, or 65535. The explicit length keeps the NUL bytes. The file goes into Flags
             // because that folder is a real copy, while Pictures is a link into the default pack.
             Write(p.Root() / "Flags/BOMB.png",
                   std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff\x08\x06\0\0\0", 29));
             p.EditEpisode(1, [](json& j) { j["allLevels"][0]["allPictures"][1] = "Flags/BOMB"; });
         },
         "picture Flags/BOMB is refused: claims 65535x65535 pixels"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and deleted at the end of the round, so damage never carries
        // over to the next case.
        PackCopy pack;
        c.damage(pack);
        std::string report = Joined(packcheck::CheckPack(pack.Root(), {}, Stubs()));
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.name << ":\n" << report;
    }
}
