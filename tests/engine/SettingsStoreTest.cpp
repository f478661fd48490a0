// The settings store: types and defaults, durability across SIGKILL, damaged files, and faults
// around a good file at the start.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An empty folder that exists as long as the object. Declare it before any store that uses it:
// locals are destroyed in reverse order, so the store closes its file before the folder is
// removed. A child process that is killed runs no destructor, so its copy leaves the folder to the
// parent.
class TempDir {
public:
    TempDir() {
        // The process id separates test processes, the counter separates folders within one.
        path_ = fs::temp_directory_path() /
                ("spellframe-store-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// Returns the bytes unchanged, zero bytes included. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every file of a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Treats each entry as a plain file and drops the folder from its name, so two folders can be
    // compared. Meant for folders without subfolders.
    for (auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

/// Every file of a folder with its size and a hash of its bytes, to compare folders by.
std::map<std::string, std::string> Fingerprint(const fs::path& dir) {
    // Comparing two of these maps notices a file that was added, removed or changed, and a
    // mismatch prints one short entry per file instead of whole databases. The hash has a meaning
    // within one run only, so both sides must come from the same process.
    std::map<std::string, std::string> prints;
    for (const auto& [name, bytes] : Files(dir))
        prints[name] = std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
    return prints;
}

// Lists moved copies together with their "-wal" and "-shm" companions; callers sort those out by
// the ending. The names are sorted because a directory iterator promises no order.
std::vector<std::string> MovedAside(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0)
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// A store with progress in it, closed cleanly (no journal left).
void SaveProgress(const fs::path& dir) {
    // The store closes when this function returns. Later tests look for exactly these values, 12
    // and 4242, to tell whether the progress is still there.
    auto store = SettingsStore::Open(dir);
    store->SetInt("currentLevel_EN", 12);
    store->SetInt("coinBalance", 4242);
}

/// Makes SQLite's file layer fail the way a disk or a folder would, while it lives.
class FileFault {
public:
    enum Kind { JOURNAL_UNWRITABLE, FILE_READ_ONLY, FILE_UNREADABLE };
    // Registers a copy of the default file layer, with its open function replaced, as the new
    // default. Connections opened from now on go through it; those already open keep the one they
    // have.
    explicit FileFault(Kind kind) {
        // Set before the registration, since the open function reads it from then on.
        kind_ = kind;
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the size of the file object and all other functions, so files opened by
        // the real layer fit the memory SQLite sets aside for them.
        vfs_ = *real_;
        // SQLite looks file layers up by name, so the copy needs one of its own.
        vfs_.zName = "spellframe-fault";
        vfs_.xOpen = &FileFault::OpenFile;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FileFault() {
        // Makes the real layer the default again before the copy is taken out. Stores opened
        // through the copy must be closed by then, as their connections still point to it.
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
    }

private:
    // SQLite calls this through a plain C function pointer, so it is static and finds its state in
    // static members. That allows one fault at a time.
    static int OpenFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        // Fails the journal alone; the main file still opens and can be read.
        if (kind_ == JOURNAL_UNWRITABLE && (flags & SQLITE_OPEN_WAL)) return SQLITE_IOERR;  // a full disk
        if (kind_ == FILE_UNREADABLE && (flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        // The open succeeds with write access taken away, so the trouble shows at the first write
        // and not at the open.
        if (kind_ == FILE_READ_ONLY && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        return real_->xOpen(real_, name, file, flags, outFlags);
    }
    static inline Kind kind_;
    static inline sqlite3_vfs* real_;
    static inline sqlite3_vfs vfs_;
};

/// Another program holding the store's lock, while it lives.
class HeldLock {
public:
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, and the exclusive
    // locking mode stops SQLite from giving it back before the connection closes.
    explicit HeldLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    ~HeldLock() {
        // Nothing was written, so ending the transaction this way leaves the file's content alone.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

TEST(SettingsStore, ReadsEachTypeBackAndGivesDefaultsForMissingOrOtherTypes) {
    // A store made without a folder lives in memory and needs no cleaning up.
    SettingsStore store;
    store.SetInt("coinBalance", 250);
    store.SetFloat("volume", 0.75f);
    store.SetString("currentLangCode", "SV");
    // The lowest int. It is written as a subtraction because 2147483648 alone does not fit an int.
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
    // Numbers are not converted between types: the stored integer 250 does not come back as 250.0,
    // the default does.
    EXPECT_FLOAT_EQ(store.GetFloat("coinBalance", 2.5f), 2.5f);
    EXPECT_EQ(log.Count(LogLevel::WARNING, "\"coinBalance\" holds an integer, not a text"), 1u);
    EXPECT_EQ(log.Count(LogLevel::WARNING, "\"currentLangCode\" holds a text, not an integer"), 1u);
    // Two in all: "coinBalance" was misread twice but warned once, "currentLangCode" once, and the
    // missing key not at all.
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
    // Pasted into a statement, this would close the quoted text and drop the table.
    const std::string nasty = "x'); DROP TABLE settings; --";
    store.SetString(nasty, nasty);
    EXPECT_EQ(store.GetString(nasty), nasty);
    // The length is given because the text holds a NUL; code that stopped there would return 1
    // character instead of 3.
    store.SetString("nul", std::string("a\0b", 3));
    EXPECT_EQ(store.GetString("nul").size(), 3u);
    // The table is still there and holds both entries.
    EXPECT_EQ(store.List().size(), 2u);
}

TEST(SettingsStore, ListsEveryEntryWithItsTypeName) {
    SettingsStore store;
    store.SetInt("b", 3);
    store.SetFloat("a", 1.5f);
    store.SetString("c", "text");
    // Sorted by key, not by time of writing: stored as b, a, c and listed as a, b, c.
    auto list = store.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].key + "=" + list[0].type + ":" + list[0].value, "a=float:1.5");
    EXPECT_EQ(list[1].key + "=" + list[1].type + ":" + list[1].value, "b=int:3");
    EXPECT_EQ(list[2].key + "=" + list[2].type + ":" + list[2].value, "c=string:text");
}

TEST(SettingsStore, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    TempDir dir;
    // The child writes and dies while the parent waits and then opens the same folder, so what the
    // parent reads can only have come from the disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::Open(dir.Path());
        store->SetInt("coinBalance", 4242);
        // A text that looks like a number must come back as the same text.
        store->SetString("firstOpenDate", "-8584000000000000000");
        raise(SIGKILL);  // no destructor, no checkpoint, no close
        // Reached only if the signal did not end the process. Leaving this way skips destructors
        // and exit handlers, which belong to the parent's run of the tests.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child died from the signal; a child that left in another way would prove
    // nothing about the writes.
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
        // Written outside any batch, so it is committed by itself and must survive.
        store->SetInt("currentLevel_EN", 20);
        {
            SettingsStore::Batch outer(*store);
            store->SetInt("currentEpisode_EN", 2);
            {
                SettingsStore::Batch inner(*store);  // an inner batch does not commit
                store->SetInt("coinBalance", 7);
            }
            // The inner batch has ended but the outer one is still open, so both values written
            // since the outer one began must be lost, "coinBalance" included.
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
    // The same steps on a store with a file and on one in memory, since batches must work on both.
    for (SettingsStore* s : {store.get(), &memory}) {
        {
            SettingsStore::Batch batch(*s);
            s->SetInt("currentEpisode_EN", 2);
            s->SetInt("currentLevel_EN", 1);
        }
        EXPECT_EQ(s->GetInt("currentEpisode_EN"), 2);
        EXPECT_EQ(s->GetInt("currentLevel_EN"), 1);
    }
    // Closes the file first, so the value read next comes from disk and not from the open store.
    store.reset();
    auto again = SettingsStore::Open(dir.Path());
    EXPECT_EQ(again->GetInt("currentEpisode_EN"), 2);
}

TEST(SettingsStore, ValuesPersistAcrossReopening) {
    TempDir dir;
    {
        auto store = SettingsStore::Open(dir.Path());
        store->SetFloat("f", 2.25f);
        // Writes last without this call too, as the killed process above shows; it must simply do
        // no harm.
        store->Save();
    }
    auto store = SettingsStore::Open(dir.Path());
    EXPECT_FLOAT_EQ(store->GetFloat("f"), 2.25f);
    EXPECT_EQ(store->FilePath(), dir.Path() / "settings.db");
}

TEST(SettingsStore, ADamagedFileIsMovedAsideWithOneErrorAndPlayGoesOnEmpty) {
    struct Case {
        const char* name;
        // Runs on a closed store that already holds progress, so there is something to lose.
        std::function<void(const fs::path& file)> damage;
    };
    // Builds a function that replaces the whole file, since opening the stream empties it first.
    // The bytes are captured by value because they must outlive this call.
    auto write = [](std::string bytes) {
        return [bytes](const fs::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
    };
    // A database file is a whole number of pages long. Taking one byte off the end breaks that
    // while leaving the header and nearly all content intact.
    const Case cases[] = {
        {"text", write("this is not a database at all, just some text padding it out" + std::string(4096, 'x'))},
        {"the right magic, then garbage", write("SQLite format 3" + std::string(4096, 'x'))},
        // SQLite's own check passes this one, and reads a key under another name.
        {"cut short by a byte", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 1); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SaveProgress(dir.Path());
        c.damage(dir.Path() / "settings.db");
        LogCapture log;
        auto store = SettingsStore::Open(dir.Path());
        // Together the two counts say there is one error in all and that it is this one.
        EXPECT_EQ(log.Count(LogLevel::ERROR), 1u) << c.name;
        EXPECT_EQ(log.Count(LogLevel::ERROR, "is damaged or not a database"), 1u) << c.name;
        EXPECT_EQ(store->HowOpened(), SettingsStore::Opened::MOVED_ASIDE) << c.name;
        EXPECT_FALSE(store->HasKey("coinBalance")) << c.name;
        // The store that takes the damaged file's place must accept values like any other.
        store->SetInt("coinBalance", 5);
        EXPECT_EQ(store->GetInt("coinBalance"), 5);
        std::vector<std::string> aside = MovedAside(dir.Path());
        // Counts main copies only; a journal or index moved along with one does not make it two.
        EXPECT_EQ(std::count_if(aside.begin(), aside.end(),
                                [](const std::string& n) { return !n.ends_with("-wal") && !n.ends_with("-shm"); }),
                  1)
            << c.name;
    }
}

TEST(SettingsStore, AMovedAsideCopyNeverReplacesAnotherAndTakesItsJournalWithIt) {
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    // Copies already there under the names of this second and the next two.
    std::map<std::string, std::string> earlier;
    // Three seconds are covered because the clock may move on while the test runs; whichever of
    // these names the store would pick first is already taken.
    for (int s = 0; s < 3; ++s) {
        std::time_t t = std::time(nullptr) + s;
        std::tm tm{};
        localtime_r(&t, &tm);
        char name[64];
        // Has to match the form of the names the store gives, or the planted copies would not
        // stand in its way.
        std::strftime(name, sizeof name, "settings.db.damaged-%Y%m%d-%H%M%S", &tm);
        earlier[name] = "an earlier copy " + std::to_string(s);
        std::ofstream(dir.Path() / name) << earlier[name];
    }
    // Three damaged stores in a row, the last with a journal beside it.
    for (int round = 0; round < 3; ++round) {
        // The round number goes into the content, as the names alone cannot tell later which copy
        // came from which round. In rounds 1 and 2 this also overwrites the fresh store left by
        // the round before.
        std::ofstream(file, std::ios::binary) << "damaged " << round << std::string(5000, 'x');
        if (round == 2) {
            std::ofstream(file.string() + "-wal", std::ios::binary) << "its journal";
            std::ofstream(file.string() + "-shm", std::ios::binary) << "its index";
        }
        LogCapture log;
        auto store = SettingsStore::Open(dir.Path());
        EXPECT_EQ(store->HowOpened(), SettingsStore::Opened::MOVED_ASIDE);
    }
    auto files = Files(dir.Path());
    // The planted copies must keep their bytes; a move onto one of them would show here.
    for (const auto& [name, bytes] : earlier) EXPECT_EQ(files[name], bytes) << name;
    std::vector<std::string> aside = MovedAside(dir.Path());
    std::vector<std::string> damaged, journals;
    // Leaves out the planted copies and splits the rest by ending into main copies and their
    // companions.
    for (const std::string& name : aside) {
        if (earlier.count(name)) continue;
        (name.ends_with("-wal") || name.ends_with("-shm") ? journals : damaged).push_back(name);
    }
    ASSERT_EQ(damaged.size(), 3u);
    for (int round = 0; round < 3; ++round) {
        bool found = false;
        // Looks through all copies for this round's content, so the test does not depend on how
        // names within one second are told apart.
        for (const std::string& name : damaged)
            found |= files[name].rfind("damaged " + std::to_string(round), 0) == 0;
        EXPECT_TRUE(found) << "round " << round;
    }
    // The journal and its index went with the last one, under its name (SQLite rebuilds the index
    // whenever it opens a store, so only the journal's bytes are its own).
    ASSERT_EQ(journals.size(), 2u) << ::testing::PrintToString(aside);
    for (const std::string& journal : journals) {
        // Cuts off the 4 characters of "-wal" or "-shm", which leaves the name of the copy it
        // belongs to. That copy must be the one from round 2.
        std::string owner = journal.substr(0, journal.size() - 4);
        EXPECT_EQ(files[owner].rfind("damaged 2", 0), 0u) << journal;
        if (journal.ends_with("-wal")) {
            EXPECT_EQ(files[journal], "its journal");
        }
    }
}

TEST(SettingsStore, AFaultAroundAGoodFileLeavesItAsItIsAndPlaysOnInMemory) {
    struct Case {
        const char* name;
        // Returns the fault as an untyped pointer so that one table can hold both kinds. A
        // shared_ptr remembers how to destroy the real type, so letting go of it ends the fault
        // properly.
        std::function<std::shared_ptr<void>(const fs::path& file)> provoke;
        // SQLite's own message, which must appear in the logged line next to the folder.
        const char* cause;
        // Whether the old values can still be read while the fault lasts; this decides between a
        // copy in memory and an empty store.
        bool valuesRead;
    };
    const Case cases[] = {
        {"another program holds the lock", [](const fs::path& file) { return std::make_shared<HeldLock>(file); },
         "database is locked", true},
        {"the journal cannot be written (full disk)",
         [](const fs::path&) { return std::make_shared<FileFault>(FileFault::JOURNAL_UNWRITABLE); }, "disk I/O error",
         true},
        {"the file can only be read",
         [](const fs::path&) { return std::make_shared<FileFault>(FileFault::FILE_READ_ONLY); },
         "attempt to write a readonly database", true},
        {"the file cannot be opened at all",
         [](const fs::path&) { return std::make_shared<FileFault>(FileFault::FILE_UNREADABLE); },
         "unable to open database file", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        SaveProgress(dir.Path());
        auto before = Fingerprint(dir.Path());
        {
            // Declared before the store and so destroyed after it: the store also closes under the
            // fault, and the folder is compared once both are gone.
            std::shared_ptr<void> fault = c.provoke(dir.Path() / "settings.db");
            LogCapture log;
            auto store = SettingsStore::Open(dir.Path());
            // Stops the test on a mismatch, because the next line takes the first log entry
            // without asking whether there is one.
            ASSERT_EQ(log.Count(LogLevel::ERROR), 1u) << c.name;
            const std::string& line = log.Lines()[0].text;
            EXPECT_NE(line.find(dir.Path().string()), std::string::npos) << line;
            EXPECT_NE(line.find(c.cause), std::string::npos) << line;
            EXPECT_EQ(store->HowOpened(),
                      c.valuesRead ? SettingsStore::Opened::COPY_IN_MEMORY : SettingsStore::Opened::EMPTY_IN_MEMORY)
                << c.name;
            // 4242 was saved before the fault; 100 is the default given here, seen when nothing
            // could be read.
            EXPECT_EQ(store->GetInt("coinBalance", 100), c.valuesRead ? 4242 : 100) << c.name;
            // Play goes on in memory, and nothing reaches the file.
            store->SetInt("coinBalance", 7);
            store->SetInt("currentLevel_EN", 1);
            {
                // A batch and a save go through other paths than single writes, and they too must
                // add no error and leave the file alone.
                SettingsStore::Batch batch(*store);
                store->SetInt("HelpShown", 1);
            }
            store->Save();
            EXPECT_EQ(store->GetInt("coinBalance"), 7);
            EXPECT_EQ(log.Count(LogLevel::ERROR), 1u) << c.name;
        }
        // Compares names as well as content, so a journal or a moved copy left in the folder would
        // fail this too.
        EXPECT_EQ(Fingerprint(dir.Path()), before) << c.name;
        // The fault cleared, every value is back.
        LogCapture log;
        auto store = SettingsStore::Open(dir.Path());
        EXPECT_EQ(log.Count(LogLevel::ERROR), 0u) << c.name;
        EXPECT_EQ(store->HowOpened(), SettingsStore::Opened::FILE);
        EXPECT_EQ(store->GetInt("coinBalance"), 4242) << c.name;
        // 12 is the saved value, not the 1 set in memory: what was played during the fault is not
        // written back later.
        EXPECT_EQ(store->GetInt("currentLevel_EN"), 12) << c.name;
        EXPECT_FALSE(store->HasKey("HelpShown")) << c.name;
    }
}

TEST(SettingsStore, AReadOnlyOpenCreatesMovesAndChangesNothing) {
    {
        TempDir dir;
        std::string error;
        // A folder that does not exist gives an empty store and not a failure, and it is not
        // created.
        auto store = SettingsStore::OpenReadOnly(dir.Path() / "never-made", error);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->List().empty());
        EXPECT_FALSE(fs::exists(dir.Path() / "never-made"));
    }
    {
        // The newest values in the journal of a game that was killed are read too; and a
        // journal cut off after its header, whose index a reader may not rebuild, still reads.
        TempDir dir;
        SaveProgress(dir.Path());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SettingsStore::Open(dir.Path());
            // The clean close above left 4242 in the main file, so 77 is found in the journal
            // alone.
            store->SetInt("coinBalance", 77);
            raise(SIGKILL);
            _exit(1);
        }
        // The child must be gone before its files are looked at.
        waitpid(child, nullptr, 0);
        // Both rounds below rely on the journal, and cutting it would throw if it were missing.
        ASSERT_TRUE(fs::exists(dir.Path() / "settings.db-wal"));
        for (bool cutOff : {false, true}) {
            // Keeps the 32-byte header and drops all entries, so the value falls back from 77 to
            // 4242.
            if (cutOff) fs::resize_file(dir.Path() / "settings.db-wal", 32);
            // Taken anew in each round, as the cut itself changes the folder.
            auto before = Fingerprint(dir.Path());
            std::string error;
            auto store = SettingsStore::OpenReadOnly(dir.Path(), error);
            ASSERT_TRUE(store) << error;
            EXPECT_EQ(store->GetInt("coinBalance"), cutOff ? 4242 : 77);
            EXPECT_EQ(store->GetInt("currentLevel_EN"), 12);
            // Closed before the comparison, so anything done on closing would be noticed as well.
            store.reset();
            EXPECT_EQ(Fingerprint(dir.Path()), before);
        }
    }
    {
        TempDir dir;
        std::ofstream(dir.Path() / "settings.db", std::ios::binary) << "not a database" << std::string(4096, 'x');
        auto before = Fingerprint(dir.Path());
        std::string error;
        // Unlike Open, this gives no store for a damaged file: it returns null with the reason in
        // `error` and leaves the file where it is.
        EXPECT_FALSE(SettingsStore::OpenReadOnly(dir.Path(), error));
        EXPECT_NE(error.find("not a database"), std::string::npos) << error;
        EXPECT_EQ(Fingerprint(dir.Path()), before);
    }
}

TEST(SettingsStore, AFolderThatCannotHoldTheFileIsOneErrorAndPlayGoesOn) {
    TempDir dir;
    // A plain file stands where a folder is needed, so the path below it cannot be created.
    std::ofstream(dir.Path() / "plain-file") << "x";
    LogCapture log;
    auto store = SettingsStore::Open(dir.Path() / "plain-file" / "data");
    EXPECT_EQ(log.Count(LogLevel::ERROR), 1u);
    // The store is still usable, with its values in memory.
    store->SetInt("coinBalance", 3);
    EXPECT_EQ(store->GetInt("coinBalance"), 3);
}
