// The settings store on SQLite: one table, prepared statements, bound parameters only.
#include "engine/io/SettingsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct SettingsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* list = nullptr;
    ~Statements() {
        for (sqlite3_stmt* s : {get, set, has, del, delAll, list}) sqlite3_finalize(s);
    }
};

namespace {

/// Resets a statement when the scope ends, whatever happened.
struct StmtScope {
    sqlite3_stmt* s;
    ~StmtScope() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void BindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::string FloatText(double v) {
    char buf[64];
    auto r = FloatToChars(buf, buf + sizeof buf, static_cast<float>(v));
    return std::string(buf, r.ptr);
}

}  // namespace

SettingsStore::SettingsStore() {
    if (!OpenMemory()) LogError("Settings store: could not open an in-memory database");
}

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Close() {
    st_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SettingsStore::Exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

namespace {
bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// Schema and statements on an open connection; false (with `error`) when the file is no
// usable database.
bool Setup(sqlite3* db, SettingsStore::Statements& st, std::string& error, bool file) {
    auto exec = [&](const char* sql) {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
            error = msg ? msg : sqlite3_errmsg(db);
            sqlite3_free(msg);
            return false;
        }
        return true;
    };
    if (file) {
        // Reading the schema fails on a file that is not a database.
        if (!exec("PRAGMA journal_mode=WAL;") || !exec("PRAGMA synchronous=FULL;")) return false;
        sqlite3_stmt* check = nullptr;
        if (!Prepare(db, "PRAGMA quick_check;", &check, error)) return false;
        int rc = sqlite3_step(check);
        std::string result = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                                 ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                 : std::string(sqlite3_errmsg(db));
        sqlite3_finalize(check);
        if (result != "ok") {
            error = "integrity check: " + result;
            return false;
        }
    }
    if (!exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
              "type INTEGER NOT NULL, value) WITHOUT ROWID;"))
        return false;
    return Prepare(db, "SELECT type, value FROM settings WHERE key = ?1;", &st.get, error) &&
           Prepare(db,
                   "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                   &st.set, error) &&
           Prepare(db, "SELECT 1 FROM settings WHERE key = ?1;", &st.has, error) &&
           Prepare(db, "DELETE FROM settings WHERE key = ?1;", &st.del, error) &&
           Prepare(db, "DELETE FROM settings;", &st.delAll, error) &&
           Prepare(db, "SELECT key, type, value FROM settings ORDER BY key;", &st.list, error);
}
}  // namespace

bool SettingsStore::OpenMemory() {
    Close();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    st_ = std::make_unique<Statements>();
    std::string error;
    if (!Setup(db_, *st_, error, false)) {
        LogError("Settings store: " + error);
        return false;
    }
    path_.clear();
    return true;
}

bool SettingsStore::OpenFile(const fs::path& file, std::string& error) {
    Close();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    st_ = std::make_unique<Statements>();
    if (!Setup(db_, *st_, error, true)) {
        Close();
        return false;
    }
    path_ = file;
    return true;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dataDir) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    fs::path file = dataDir / kFileName;
    std::string error;
    bool existed = fs::exists(file, ec);
    if (store->OpenFile(file, error)) return store;
    if (!existed) {
        LogError(Format("Settings store: cannot create {} ({}); settings will not persist", file.string(), error));
        store->OpenMemory();
        return store;
    }

    // Damaged or not a database: move it (and its journal) aside and start empty.
    std::string aside = file.string() + ".damaged-" + Timestamp();
    fs::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        fs::path extra = file.string() + suffix;
        if (fs::exists(extra, ignored)) fs::rename(extra, aside + suffix, ignored);
    }
    LogError(Format("Settings store: {} is damaged or not a database ({}); moved to {} and starting "
                    "with empty settings",
                    file.string(), error, ec ? std::string("(could not move it)") : aside));
    std::string again;
    if (store->OpenFile(file, again)) return store;
    LogError(Format("Settings store: cannot create {} ({}); settings will not persist", file.string(), again));
    store->OpenMemory();
    return store;
}

void SettingsStore::SetValue(std::string_view key, Type type, int64_t i, double d, std::string_view s) {
    if (!st_ || !st_->set) return;
    StmtScope scope{st_->set};
    BindKey(st_->set, key);
    sqlite3_bind_int(st_->set, 2, static_cast<int>(type));
    switch (type) {
        case Type::INT: sqlite3_bind_int64(st_->set, 3, i); break;
        case Type::FLOAT: sqlite3_bind_double(st_->set, 3, d); break;
        case Type::STRING:
            sqlite3_bind_text(st_->set, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
    }
    if (sqlite3_step(st_->set) != SQLITE_DONE)
        LogError(Format("Settings store: writing \"{}\" failed: {}", key, sqlite3_errmsg(db_)));
    else
        Committed();
}

void SettingsStore::Committed() {
    if (batchDepth_ == 0 && commitListener_) commitListener_();
}

bool SettingsStore::GetType(std::string_view key, Type& type) const {
    if (!st_ || !st_->get) return false;
    StmtScope scope{st_->get};
    BindKey(st_->get, key);
    if (sqlite3_step(st_->get) != SQLITE_ROW) return false;
    type = static_cast<Type>(sqlite3_column_int(st_->get, 0));
    return true;
}

bool SettingsStore::OfType(std::string_view key, Type wanted) const {
    // The row is the `get` statement's current one.
    int stored = sqlite3_column_int(st_->get, 0);
    if (stored == static_cast<int>(wanted)) return true;
    static constexpr const char* kNames[] = {"an integer", "a number", "a text"};
    auto name = [](int t) { return t >= 0 && t <= 2 ? kNames[t] : "a value of no known type"; };
    if (wrongTypeReported_.insert(std::string(key)).second)
        LogWarning(Format("Settings store: \"{}\" holds {}, not {}; using the default", key, name(stored),
                          name(static_cast<int>(wanted))));
    return false;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (!st_ || !st_->get) return defaultValue;
    StmtScope scope{st_->get};
    BindKey(st_->get, key);
    if (sqlite3_step(st_->get) != SQLITE_ROW) return defaultValue;
    if (!OfType(key, Type::INT)) return defaultValue;
    int64_t v = sqlite3_column_int64(st_->get, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        LogWarning(Format("Settings store: \"{}\" holds {}, outside the integer range; using {}", key, v,
                          defaultValue));
        return defaultValue;
    }
    return static_cast<int>(v);
}

void SettingsStore::SetInt(std::string_view key, int value) { SetValue(key, Type::INT, value, 0, {}); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!st_ || !st_->get) return defaultValue;
    StmtScope scope{st_->get};
    BindKey(st_->get, key);
    if (sqlite3_step(st_->get) != SQLITE_ROW) return defaultValue;
    if (!OfType(key, Type::FLOAT)) return defaultValue;
    return static_cast<float>(sqlite3_column_double(st_->get, 1));
}

void SettingsStore::SetFloat(std::string_view key, float value) { SetValue(key, Type::FLOAT, 0, value, {}); }

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!st_ || !st_->get) return std::string(defaultValue);
    StmtScope scope{st_->get};
    BindKey(st_->get, key);
    if (sqlite3_step(st_->get) != SQLITE_ROW) return std::string(defaultValue);
    if (!OfType(key, Type::STRING)) return std::string(defaultValue);
    const unsigned char* text = sqlite3_column_text(st_->get, 1);
    int n = sqlite3_column_bytes(st_->get, 1);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n)) : std::string();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    SetValue(key, Type::STRING, 0, 0, value);
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!st_ || !st_->has) return false;
    StmtScope scope{st_->has};
    BindKey(st_->has, key);
    return sqlite3_step(st_->has) == SQLITE_ROW;
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!st_ || !st_->del) return;
    StmtScope scope{st_->del};
    BindKey(st_->del, key);
    if (sqlite3_step(st_->del) != SQLITE_DONE)
        LogError(Format("Settings store: deleting \"{}\" failed: {}", key, sqlite3_errmsg(db_)));
    else
        Committed();
}

void SettingsStore::DeleteAll() {
    if (!st_ || !st_->delAll) return;
    StmtScope scope{st_->delAll};
    if (sqlite3_step(st_->delAll) != SQLITE_DONE)
        LogError(Format("Settings store: clearing failed: {}", sqlite3_errmsg(db_)));
    else
        Committed();
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    if (!store_.db_) return;
    if (store_.batchDepth_ == 0) {
        std::string error;
        if (!store_.Exec("BEGIN IMMEDIATE;", error)) {
            LogWarning("Settings store: could not group writes (" + error + "); each is kept on its own");
            return;
        }
    }
    ++store_.batchDepth_;
    began_ = true;
}

SettingsStore::Batch::~Batch() {
    if (!began_ || --store_.batchDepth_ > 0) return;
    std::string error;
    if (!store_.Exec("COMMIT;", error)) {
        LogError("Settings store: committing grouped writes failed: " + error);
        store_.Exec("ROLLBACK;", error);
        return;
    }
    store_.Committed();
}

void SettingsStore::Save() {
    if (!db_ || path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LogWarning(Format("Settings store: checkpoint failed: {}", sqlite3_errmsg(db_)));
        return;
    }
    Committed();
}

std::vector<SettingsStore::Entry> SettingsStore::List() const {
    std::vector<Entry> out;
    if (!st_ || !st_->list) return out;
    StmtScope scope{st_->list};
    while (sqlite3_step(st_->list) == SQLITE_ROW) {
        Entry e;
        e.key = reinterpret_cast<const char*>(sqlite3_column_text(st_->list, 0));
        switch (static_cast<Type>(sqlite3_column_int(st_->list, 1))) {
            case Type::INT:
                e.type = "int";
                e.value = std::to_string(sqlite3_column_int64(st_->list, 2));
                break;
            case Type::FLOAT:
                e.type = "float";
                e.value = FloatText(sqlite3_column_double(st_->list, 2));
                break;
            default: {
                e.type = "string";
                const unsigned char* t = sqlite3_column_text(st_->list, 2);
                e.value = t ? std::string(reinterpret_cast<const char*>(t),
                                          static_cast<size_t>(sqlite3_column_bytes(st_->list, 2)))
                            : std::string();
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace engine
