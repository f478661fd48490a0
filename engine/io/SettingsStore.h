// The persistent settings store: integers, floats and strings by key, on SQLite.
//
// Every write is durable when it returns (WAL journal, synchronous=FULL): a process killed right
// after a write keeps it. Save() is a checkpoint. Reading a key stored with another type gives the
// default, with one warning per key. A damaged or non-database file is renamed aside with a
// timestamp, one error is logged, and play goes on with an empty store. Keys and values only ever
// travel as bound parameters.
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

    /// Opens `<dataDir>/settings.db`, creating the folder and file when missing.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
    static constexpr const char* kFileName = "settings.db";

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

private:
    bool OpenFile(const std::filesystem::path& file, std::string& error);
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
    std::function<void()> commitListener_;
};

}  // namespace engine
