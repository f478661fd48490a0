// The settings store: types and defaults, durability across SIGKILL, damaged files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("spellframe-store-" + std::to_string(getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

}  // namespace

TEST(SettingsStore, ReadsEachTypeBackAndGivesDefaultsForMissingOrOtherTypes) {
    SettingsStore store;
    store.SetInt("coinBalance", 250);
    store.SetFloat("volume", 0.75f);
    store.SetString("currentLangCode", "SV");
    store.SetInt("big", -2147483647 - 1);

    EXPECT_EQ(store.GetInt("coinBalance", 100), 250);
    EXPECT_FLOAT_EQ(store.GetFloat("volume", 1), 0.75f);
    EXPECT_EQ(store.GetString("currentLangCode", "EN"), "SV");
    EXPECT_EQ(store.GetInt("big"), -2147483647 - 1);
    // Missing keys and keys of another type read as the default; another type is one warning
    // per key, however often it is read.
    LogCapture log;
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetInt("currentLangCode", 5), 5);
    EXPECT_EQ(store.GetString("coinBalance", "x"), "x");
    EXPECT_FLOAT_EQ(store.GetFloat("coinBalance", 2.5f), 2.5f);
    EXPECT_EQ(log.Count(LogLevel::WARNING, "\"coinBalance\" holds an integer, not a text"), 1u);
    EXPECT_EQ(log.Count(LogLevel::WARNING, "\"currentLangCode\" holds a text, not an integer"), 1u);
    EXPECT_EQ(log.Count(LogLevel::WARNING, "holds"), 2u);
    // Overwriting with another type replaces the type too.
    store.SetString("coinBalance", "many");
    EXPECT_EQ(store.GetInt("coinBalance", 100), 100);
    EXPECT_TRUE(store.HasKey("coinBalance"));
    store.DeleteKey("coinBalance");
    EXPECT_FALSE(store.HasKey("coinBalance"));
}

TEST(SettingsStore, KeysAndValuesAreDataNeverSql) {
    SettingsStore store;
    const std::string nasty = "x'); DROP TABLE settings; --";
    store.SetString(nasty, nasty);
    EXPECT_EQ(store.GetString(nasty), nasty);
    store.SetString("nul", std::string("a\0b", 3));
    EXPECT_EQ(store.GetString("nul").size(), 3u);
    EXPECT_EQ(store.List().size(), 2u);
}

TEST(SettingsStore, ListsEveryEntryWithItsTypeName) {
    SettingsStore store;
    store.SetInt("b", 3);
    store.SetFloat("a", 1.5f);
    store.SetString("c", "text");
    auto list = store.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].key + "=" + list[0].type + ":" + list[0].value, "a=float:1.5");
    EXPECT_EQ(list[1].key + "=" + list[1].type + ":" + list[1].value, "b=int:3");
    EXPECT_EQ(list[2].key + "=" + list[2].type + ":" + list[2].value, "c=string:text");
}

TEST(SettingsStore, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    TempDir dir;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::Open(dir.Path());
        store->SetInt("coinBalance", 4242);
        store->SetString("firstOpenDate", "-8584000000000000000");
        raise(SIGKILL);  // no destructor, no checkpoint, no close
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = SettingsStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("coinBalance"), 4242);
    EXPECT_EQ(store->GetString("firstOpenDate"), "-8584000000000000000");
}

TEST(SettingsStore, ABatchKilledBeforeItEndsKeepsNoneOfItsWrites) {
    TempDir dir;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::Open(dir.Path());
        store->SetInt("currentLevel_EN", 20);
        {
            SettingsStore::Batch outer(*store);
            store->SetInt("currentEpisode_EN", 2);
            {
                SettingsStore::Batch inner(*store);  // an inner batch does not commit
                store->SetInt("coinBalance", 7);
            }
            raise(SIGKILL);  // between the writes of one step
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SettingsStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("currentLevel_EN"), 20);
    EXPECT_FALSE(store->HasKey("currentEpisode_EN"));
    EXPECT_FALSE(store->HasKey("coinBalance"));
    // A batch that ends keeps everything, on file and in memory.
    SettingsStore memory;
    for (SettingsStore* s : {store.get(), &memory}) {
        {
            SettingsStore::Batch batch(*s);
            s->SetInt("currentEpisode_EN", 2);
            s->SetInt("currentLevel_EN", 1);
        }
        EXPECT_EQ(s->GetInt("currentEpisode_EN"), 2);
        EXPECT_EQ(s->GetInt("currentLevel_EN"), 1);
    }
    store.reset();
    auto again = SettingsStore::Open(dir.Path());
    EXPECT_EQ(again->GetInt("currentEpisode_EN"), 2);
}

TEST(SettingsStore, ValuesPersistAcrossReopening) {
    TempDir dir;
    {
        auto store = SettingsStore::Open(dir.Path());
        store->SetFloat("f", 2.25f);
        store->Save();
    }
    auto store = SettingsStore::Open(dir.Path());
    EXPECT_FLOAT_EQ(store->GetFloat("f"), 2.25f);
    EXPECT_EQ(store->FilePath(), dir.Path() / "settings.db");
}

TEST(SettingsStore, ADamagedFileIsMovedAsideWithOneErrorAndPlayGoesOnEmpty) {
    for (const char* content : {"this is not a database at all, just some text padding it out",
                                "SQLite format 3"}) {  // the second: the right magic, then garbage
        TempDir dir;
        {
            std::ofstream out(dir.Path() / "settings.db", std::ios::binary);
            out << std::string(content) << std::string(4096, 'x');
        }
        LogCapture log;
        auto store = SettingsStore::Open(dir.Path());
        EXPECT_EQ(log.Count(LogLevel::ERROR), 1u) << content;
        EXPECT_FALSE(store->HasKey("anything"));
        store->SetInt("coinBalance", 5);
        EXPECT_EQ(store->GetInt("coinBalance"), 5);
        int aside = 0;
        for (auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1) << content;
    }
}

TEST(SettingsStore, AFolderThatCannotHoldTheFileIsOneErrorAndPlayGoesOn) {
    TempDir dir;
    std::ofstream(dir.Path() / "plain-file") << "x";
    LogCapture log;
    auto store = SettingsStore::Open(dir.Path() / "plain-file" / "data");
    EXPECT_EQ(log.Count(LogLevel::ERROR), 1u);
    store->SetInt("coinBalance", 3);
    EXPECT_EQ(store->GetInt("coinBalance"), 3);
}
