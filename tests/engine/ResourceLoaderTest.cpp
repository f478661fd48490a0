// The resource loader: refused paths, extensions per kind, the shared cache and unloading.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/ArrivingContent.h"
#include "engine/io/ResourceLoader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders first, so a nested path works in one call. The stream is a
// temporary that closes at the end of its statement, so the text is on disk when the function
// returns.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class ResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        base = fs::temp_directory_path() / ("spellframe-res-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left behind; creating the
        // links below would throw if they already existed.
        fs::remove_all(base);
        root = base / "content";
        Write(root / "Levels/Episode-1.json", R"({"episodeNumber": 1})");
        Write(root / "Localization/Xmls/strings-en.xml", "<Resources/>");
        Write(root / "Notes/readme.txt", "plain");
        Write(root / "Notes/readme.json", "{}");
        Write(root / "UI/tile.svg", "<svg/>");
        Write(root / "Bad/broken.json", "{ not json");
        // Lies beside the root with an extension the text loader tries, so "../secret" names a
        // file that is really there. A null result then means refusal, not a missing file.
        Write(base / "secret.txt", "outside");
        fs::create_directories(base / "outside-dir");
        Write(base / "outside-dir/file.txt", "outside");
        fs::create_symlink(base / "secret.txt", root / "Notes/link.txt");
        fs::create_directory_symlink(base / "outside-dir", root / "Escape");
        fs::create_symlink(root / "Notes/readme.txt", root / "Notes/inner.txt");
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base, root;
};

}  // namespace

TEST_F(ResourceLoaderTest, RefusesEveryPathThatCouldLeaveTheRoot) {
    ResourceLoader loader(root);
    // Paths are given without an extension, as the loader adds its own. The explicit lengths carry
    // a NUL into the string: 17 is 12 characters of "Notes/readme", the NUL and 4 of ".txt".
    // Without the length the string would end at the NUL and name a file that loads.
    const std::string bad[] = {
        "",
        "/etc/passwd",
        (base / "secret").string(),
        "..",
        "../secret",
        "Notes/../../secret",
        "Notes/..",
        "Notes\\readme",
        "..\\secret",
        std::string("Notes/readme\0.txt", 17),
        std::string("\0", 1),
        "C:/Windows/win",
        "Notes/link",   // a symlink to a file outside
        "Escape/file",  // through a symlinked folder outside
    };
    for (const std::string& path : bad) {
        // A fresh capture per path, so the count below belongs to this path alone.
        LogCapture log;
        EXPECT_EQ(loader.LoadText(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogLevel::ERROR), 1u) << path;
    }
}

TEST_F(ResourceLoaderTest, EachKindTriesItsOwnExtensionsInOrder) {
    ResourceLoader loader(root);
    EXPECT_EQ(loader.LoadText("Notes/readme")->text, "plain");  // .txt before .json
    EXPECT_EQ(loader.LoadText("Localization/Xmls/strings-en")->text, "<Resources/>");
    EXPECT_EQ(loader.LoadJson("Levels/Episode-1")->json["episodeNumber"], 1);
    EXPECT_EQ(loader.LoadJson("Notes/readme")->json, nlohmann::json::object());  // .json only
    EXPECT_NE(loader.LoadSprite("UI/tile"), nullptr);
    EXPECT_EQ(loader.LoadText("Notes/inner")->text, "plain");  // a symlink inside the root is fine

    // Starts after the good loads and counts the two failures that follow: no file with a fitting
    // extension, and a file that does not parse.
    LogCapture log;
    EXPECT_EQ(loader.LoadSprite("Notes/readme"), nullptr);  // no .png or .svg
    EXPECT_EQ(loader.LoadJson("Bad/broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 2u);
    EXPECT_TRUE(log.Contains("broken.json"));
}

TEST_F(ResourceLoaderTest, AFileOnItsWayResolvesWithoutAnErrorAndOnlyThatOne) {
    ResourceLoader loader(root);
    // Announces the full normalised path, extension included, while no such file exists yet.
    arriving::Expect({(root / "Pictures/late.svg").lexically_normal().string()});
    LogCapture log;
    auto sprite = loader.LoadSprite("Pictures/late");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->file, root / "Pictures/late.svg");
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
    // A missing file that was not announced is still an error, so the count goes from 0 to 1.
    EXPECT_EQ(loader.LoadSprite("Pictures/never"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 1u);

    // Once the file exists it no longer counts as on its way, even before the reset.
    Write(root / "Pictures/late.svg", "<svg/>");
    EXPECT_FALSE(arriving::IsOnTheWay((root / "Pictures/late.svg").string()));
    // The announcements are not tied to this loader, so they are cleared for the tests that
    // follow.
    arriving::Reset();
}

TEST_F(ResourceLoaderTest, TextsLargerThanTheBoundAreNotRead) {
    // Trailing spaces keep the JSON valid, so size alone decides the outcome. The size asked for
    // must be at least that of the JSON text, or the unsigned subtraction wraps around.
    auto padded = [](size_t bytes) {
        std::string json = R"({"episodeNumber": 2})";
        return json + std::string(bytes - json.size(), ' ');
    };
    // The bound itself is allowed: 2097152 bytes load, and 2097153 are refused.
    Write(root / "Levels/Episode-2.json", padded(ResourceLoader::kMaxTextBytes));
    Write(root / "Levels/Episode-3.json", padded(ResourceLoader::kMaxTextBytes + 1));
    Write(root / "Localization/Xmls/strings-fr.xml", "<Resources>" + std::string(ResourceLoader::kMaxTextBytes, ' '));
    ResourceLoader loader(root);
    LogCapture log;
    EXPECT_NE(loader.LoadJson("Levels/Episode-2"), nullptr);
    EXPECT_EQ(loader.LoadJson("Levels/Episode-3"), nullptr);
    EXPECT_EQ(loader.LoadText("Localization/Xmls/strings-fr"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 2u);
    EXPECT_EQ(log.Count(LogLevel::ERROR, "Episode-3.json is 2097153 bytes"), 1u);
    // A refused file does not count as a load.
    EXPECT_EQ(loader.LoadCount("Levels/Episode-3"), 0);
}

TEST_F(ResourceLoaderTest, CachedResourcesAreSharedUntilNothingHoldsThem) {
    ResourceLoader loader(root);
    JsonRef held = loader.LoadJson("Levels/Episode-1");
    EXPECT_EQ(loader.LoadJson("Levels/Episode-1"), held);
    // After this line nothing but the cache holds the text, which makes it the one asset the
    // unload below reports.
    loader.LoadText("Notes/readme");  // dropped at once
    EXPECT_EQ(loader.LoadCount("Levels/Episode-1"), 1);

    int released = 0;
    loader.SetUnloadListener([&] { ++released; });
    EXPECT_EQ(loader.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(released, 1);
    // The held JSON stays cached through the unload: same pointer, and still one load.
    EXPECT_EQ(loader.LoadJson("Levels/Episode-1"), held);
    EXPECT_EQ(loader.LoadCount("Levels/Episode-1"), 1);

    // With the last outside holder gone the next unload drops the JSON, so loading it again reads
    // the file a second time.
    held.reset();
    loader.UnloadUnusedAssets();
    loader.LoadJson("Levels/Episode-1");
    EXPECT_EQ(loader.LoadCount("Levels/Episode-1"), 2);
}
