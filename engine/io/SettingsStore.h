// The persistent settings store: integers, floats and strings by key, on SQLite.
//
// Every write is durable when it returns (WAL journal, synchronous=FULL): a process killed right
// after a write keeps it. Save() is a checkpoint. Reading a key stored with another type gives the
// default, with one warning per key. Keys and values only ever travel as bound parameters.
//
// Only a damaged file (not a database, failing its integrity check, or not a whole number of
// pages) is moved aside, with its journal, under a name no file has yet; play goes on with an
// empty store. Any other fault at the start (a lock held elsewhere, no permission, a full disk,
// a read-only folder) leaves the file as it is: play goes on in memory with what could be read,
// nothing is written over the saves, and they are all there at the next start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    enum class Type : int { INT = 0, FLOAT = 1, STRING = 2 };
    struct Entry {
        std::string key;
        std::string type;   ///< "int", "float", "string"
        std::string value;  ///< as text
    };

    /// An in-memory store (tests; nothing persists).
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// What Open found.
    enum class Opened {
        FILE,             ///< the file, read and written (created when missing)
        MOVED_ASIDE,      ///< the file was damaged and moved aside; a new one in its place
        COPY_IN_MEMORY,   ///< the file could not be written: its values, in memory, never saved
        EMPTY_IN_MEMORY,  ///< nothing could be read or written: defaults, in memory, never saved
    };

    /// Opens `<dataDir>/settings.db`, creating the folder and file when missing, and recovers
    /// from what it finds there (above). Always gives a store.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
    /// A copy in memory of `<dataDir>/settings.db`, read without creating, moving or changing any
    /// file (an empty store when there is none); null with `error` when it cannot be read.
    static std::unique_ptr<SettingsStore> OpenReadOnly(const std::filesystem::path& dataDir, std::string& error);
    static constexpr const char* kFileName = "settings.db";
    /// How long an open waits for a lock another process holds.
    static constexpr int kBusyTimeoutMs = 2000;

    Opened HowOpened() const { return opened_; }

    /// Integers are 32-bit here; a stored value outside that range reads as the default (warning).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Checkpoints the journal into the database file.
    void Save();
    /// Every entry, by key.
    std::vector<Entry> List() const;
    /// The stored type of a key, if any.
    bool GetType(std::string_view key, Type& type) const;

    /// Makes the writes done while it lives one change: a process killed before it ends keeps
    /// none of them (for values that only make sense together). Batches may nest; the
    /// outermost one commits.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
        bool began_ = false;
    };

    /// Called after each committed write: a write outside a batch, an outermost batch, and a
    /// checkpoint (Save). The engine passes it on to the platform, which may keep files its own
    /// way. A write that failed commits nothing and calls nothing.
    void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

    /// The database file ("" for an in-memory store).
    const std::filesystem::path& FilePath() const { return path_; }

    struct Statements;  ///< the prepared statements (SettingsStore.cpp)
    struct OpenError;   ///< why a file did not open (SettingsStore.cpp)

private:
    bool OpenFile(const std::filesystem::path& file, OpenError& error);
    /// Reads the file, touching nothing, into a store in memory.
    bool LoadCopy(const std::filesystem::path& file, OpenError& error);
    bool OpenMemory();
    void Close();
    void SetValue(std::string_view key, Type type, int64_t i, double d, std::string_view s);
    bool Exec(const char* sql, std::string& error);
    /// Whether the row just read holds `wanted`; otherwise one warning per key.
    bool OfType(std::string_view key, Type wanted) const;
    /// A change was committed: outside a batch, tells the listener.
    void Committed();

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    int batchDepth_ = 0;
    mutable std::set<std::string, std::less<>> wrongTypeReported_;
    std::filesystem::path path_;
    Opened opened_ = Opened::FILE;
    std::function<void()> commitListener_;
};

}  // namespace engine
