// `spellframe store`: reading touches nothing, one line per key whatever the key holds, and no
// write while a game holds the folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/DataFolderLock.h"
#include "app/StoreTool.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

using namespace spellframe;
namespace fs = std::filesystem;

namespace {

// Runs RunStoreTool in process against a temporary data folder and checks its exit status, output
// and error text. StoreToolTest gives each test a folder, Tool makes one call and returns what it
// printed, and Names lists what is left on disk. Where a test fills the store directly through
// SettingsStore, it does so in an inner scope that ends before the tool reads. The statuses pinned
// here are 0 for success, 1 for a missing key or a folder in use, and 2 for an empty key or an
// unreadable store.
struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun Tool(const fs::path& dir, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    engine::LogCapture quiet;
    int status = RunStoreTool(dir.string(), args, out, err);
    return {status, out.str(), err.str()};
}

class StoreToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart when several tests run at once in
        // separate processes.
        dir_ = fs::temp_directory_path() / ("spellframe-tool-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::vector<std::string> Names(const fs::path& dir) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // directory_iterator gives entries in no fixed order, so they are sorted before being
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

}  // namespace

TEST_F(StoreToolTest, ListKeepsOneLinePerKeyByEscapingTabsNewlinesAndBackslashes) {
    {
        auto store = engine::SettingsStore::Open(dir_);
        store->SetString("a\tkey", "two\nlines");
        // The stored text holds real backslashes before "new" and "table" and one real tab at its
        // end. Doubling the backslashes keeps "\new" from reading back as an escaped newline.
        store->SetString("back\\slash", "C:\\new\\table\t");
        store->SetInt("plain", 3);
    }
    ToolRun r = Tool(dir_, {"list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "a\\tkey\tstring\ttwo\\nlines\n"
              "back\\\\slash\tstring\tC:\\\\new\\\\table\\t\n"
              "plain\tint\t3\n");
}

TEST_F(StoreToolTest, ReadingCreatesMovesAndChangesNothing) {
    fs::path missing = dir_ / "no-game-yet";
    EXPECT_EQ(Tool(missing, {"list"}).status, 0);
    EXPECT_EQ(Tool(missing, {"list"}).out, "");
    EXPECT_EQ(Tool(missing, {"get", "coinBalance"}).status, 1);
    EXPECT_FALSE(fs::exists(missing));

    // A damaged store is reported and left where it is, for the game to deal with.
    std::ofstream(dir_ / "settings.db", std::ios::binary) << "not a database" << std::string(4096, 'x');
    ToolRun r = Tool(dir_, {"list"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read the store"), std::string::npos) << r.err;
    // Nothing but the damaged file may be there: no copy moved aside, no journal and no lock file.
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"settings.db"});
}

TEST_F(StoreToolTest, WritesRefuseAnEmptyKeyAndAFolderAGameHolds) {
    ToolRun empty = Tool(dir_, {"set", "", "int", "5"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("a key cannot be empty"), std::string::npos) << empty.err;
    // This 250 is read back below while the lock is held, which shows that the refused set and
    // delete changed nothing.
    EXPECT_EQ(Tool(dir_, {"set", "coinBalance", "int", "250"}).status, 0);
    {
        DataFolderLock game(dir_);
        ASSERT_EQ(game.GetState(), DataFolderLock::State::HELD);
        for (const std::vector<std::string>& write :
             {std::vector<std::string>{"set", "coinBalance", "int", "5"}, {"delete", "coinBalance"}}) {
            ToolRun r = Tool(dir_, write);
            EXPECT_EQ(r.status, 1) << write[0];
            EXPECT_NE(r.err.find("in use by a running game"), std::string::npos) << r.err;
        }
        // Reading goes on while the game plays.
        EXPECT_EQ(Tool(dir_, {"get", "coinBalance"}).out, "250\n");
        // And a second holder is refused, as a second game is.
        EXPECT_EQ(DataFolderLock(dir_).GetState(), DataFolderLock::State::IN_USE);
    }
    // The temporary lock is released at the end of this statement, so the delete that follows can
    // take the folder.
    EXPECT_EQ(DataFolderLock(dir_).GetState(), DataFolderLock::State::HELD);
    EXPECT_EQ(Tool(dir_, {"delete", "coinBalance"}).status, 0);
    EXPECT_EQ(Tool(dir_, {"list"}).out, "");
}
