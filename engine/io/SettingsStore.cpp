// The settings store on SQLite: one table, prepared statements, bound parameters only.
#include "engine/io/SettingsStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

/// Why a file could not be opened: SQLite's result code and its words for it.
struct SettingsStore::OpenError {
    int code = SQLITE_OK;
    std::string message;

    /// Only a file that is not a database, or whose pages do not hold together, is damaged;
    /// locks, permissions, full disks and read-only folders are faults around a good file.
    bool Damaged() const {
        int primary = code & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }
};

namespace {

using OpenError = SettingsStore::OpenError;

OpenError ErrorOf(sqlite3* db, int rc) {
    return {db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

bool ExecOn(sqlite3* db, const char* sql, OpenError& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return true;
    error = {rc, msg ? msg : sqlite3_errmsg(db)};
    sqlite3_free(msg);
    return false;
}

/// The text of a one-row pragma's answer; false (with `error`) when it cannot be read.
bool PragmaText(sqlite3* db, const char* sql, std::string& out, OpenError& error) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW;
    if (ok)
        out = sqlite3_column_text(st, 0) ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    else
        error = ErrorOf(db, rc);
    sqlite3_finalize(st);
    return ok;
}

/// Whether the open file is a whole database: its pages check out and its size is a whole
/// number of pages (a file cut short inside its last page still passes SQLite's own check).
bool CheckWhole(sqlite3* db, const fs::path& file, OpenError& error) {
    std::string result;
    if (!PragmaText(db, "PRAGMA quick_check;", result, error)) return false;
    if (result != "ok") {
        error = {SQLITE_CORRUPT, "integrity check: " + result};
        return false;
    }
    std::string pageSize;
    if (!PragmaText(db, "PRAGMA page_size;", pageSize, error)) return false;
    std::error_code ec;
    uintmax_t size = fs::file_size(file, ec);
    uintmax_t page = std::strtoull(pageSize.c_str(), nullptr, 10);
    if (!ec && page > 0 && size % page != 0) {
        error = {SQLITE_CORRUPT, Format("{} bytes is not a whole number of {}-byte pages", size, page)};
        return false;
    }
    return true;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& error) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// The table and the statements on an open connection.
bool Setup(sqlite3* db, SettingsStore::Statements& st, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
                     "type INTEGER NOT NULL, value) WITHOUT ROWID;",
                     nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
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

/// A "file:" name for SQLite, with the characters its names give a meaning escaped.
std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += static_cast<char>(c);
        else
            uri += Format("%{:02X}", static_cast<unsigned>(c));
    }
    return uri + "?" + query;
}

/// Moves `from` to `to` unless `to` already exists (then EEXIST); 0 or the errno.
int MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has no renameat2; the page is its only user, so nothing can
    // make `to` between the look and the move.
    std::error_code ec;
    if (fs::exists(to, ec)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#endif
}

/// Moves a damaged store and its journal aside under a name that no file has yet; the name, or
/// "" with `error` set.
std::string MoveAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".damaged-" + Timestamp();
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? base : Format("{}-{}", base, n);
        if (fs::exists(aside + "-wal", ec) || fs::exists(aside + "-shm", ec)) continue;
        int err = MoveWithoutReplacing(file, aside);
        if (err == EEXIST) continue;
        if (err) {
            error = std::strerror(err);
            return "";
        }
        // The journal goes with it: left here, it would be replayed into the new store.
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path journal = file.string() + suffix;
            if (!fs::exists(journal, ec)) continue;
            if (int jerr = MoveWithoutReplacing(journal, aside + suffix)) {
                error = Format("{} was moved to {}, but not its {}: {}", file.string(), aside, suffix,
                               std::strerror(jerr));
                return "";
            }
        }
        return aside;
    }
    error = "no free name beside it";
    return "";
}

}  // namespace

bool SettingsStore::OpenMemory() {
    Close();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    st_ = std::make_unique<Statements>();
    std::string error;
    if (!Setup(db_, *st_, error)) {
        LogError("Settings store: " + error);
        return false;
    }
    path_.clear();
    return true;
}

bool SettingsStore::OpenFile(const fs::path& file, OpenError& error) {
    Close();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](OpenError e) {
        error = std::move(e);
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return fail(ErrorOf(db_, rc));
    // SQLite opens a file it may not write read-only without a word; asked before anything is
    // read, so not even a journal is made beside it.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail({SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY)});
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file checks out, closing it must not fold the journal into it or delete the
    // journal: a damaged store goes aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!CheckWhole(db_, file, error)) return fail(error);
    std::string mode;
    if (!PragmaText(db_, "PRAGMA journal_mode=WAL;", mode, error)) return fail(error);
#ifdef __EMSCRIPTEN__
    // The browser's SQLite has no WAL (its index would not reach IndexedDB): a rollback journal
    // keeps each commit in the file itself.
    const char* expected = "delete";
#else
    const char* expected = "wal";
#endif
    if (mode != expected) return fail({SQLITE_CANTOPEN, "the write-ahead journal cannot be used (" + mode + ")"});
    // Writing needs the write lock: taking it now finds another writer before play begins.
    if (!ExecOn(db_, "PRAGMA synchronous=FULL;", error) || !ExecOn(db_, "BEGIN IMMEDIATE; ROLLBACK;", error))
        return fail(error);
    st_ = std::make_unique<Statements>();
    std::string setupError;
    if (!Setup(db_, *st_, setupError)) return fail({sqlite3_extended_errcode(db_), setupError});
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    path_ = file;
    return true;
}

namespace {

/// Opens `name` with `flags`, checks it (`file` is where its bytes lie) and copies it into a
/// new database in memory.
bool ReadIntoMemory(const std::string& name, int flags, const fs::path& file, sqlite3*& memory, OpenError& error) {
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &source, flags, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(source, SettingsStore::kBusyTimeoutMs);
        ok = CheckWhole(source, file, error);
    } else {
        error = ErrorOf(source, rc);
    }
    if (ok)
        ok = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* copy = sqlite3_backup_init(memory, "main", source, "main");
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        sqlite3_backup_finish(copy);
        if (!ok) error = ErrorOf(source, sqlite3_errcode(source));
    }
    sqlite3_close_v2(source);
    if (!ok && memory) {
        sqlite3_close_v2(memory);
        memory = nullptr;
    }
    return ok;
}

/// A journal left by a game that was killed needs its index rebuilt before it can be read,
/// which a reader may not do: this reads a private copy of the store and its journal instead.
bool ReadPrivateCopy(const fs::path& file, sqlite3*& memory, OpenError& error) {
    std::error_code ec;
    std::string dir = (fs::temp_directory_path(ec) / "spellframe-read-XXXXXX").string();
    if (!mkdtemp(dir.data())) return false;
    fs::path copy = fs::path(dir) / SettingsStore::kFileName;
    bool ok = fs::copy_file(file, copy, ec) && fs::copy_file(file.string() + "-wal", copy.string() + "-wal", ec);
    OpenError copyError;
    if (ok) ok = ReadIntoMemory(copy.string(), SQLITE_OPEN_READWRITE, copy, memory, copyError);
    if (ok || copyError.Damaged()) error = copyError;
    fs::remove_all(dir, ec);
    return ok;
}

}  // namespace

bool SettingsStore::LoadCopy(const fs::path& file, OpenError& error) {
    Close();
    // Reading creates no file: the journal's index is only read where it exists, and a store
    // without a journal is read as it lies.
    std::error_code ec;
    bool journal = fs::exists(file.string() + "-wal", ec);
    std::string uri = FileUri(file, journal ? "mode=ro&readonly_shm=1" : "mode=ro&immutable=1");
    bool ok = ReadIntoMemory(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file, db_, error);
    if (!ok && journal && !error.Damaged()) ok = ReadPrivateCopy(file, db_, error);
    st_ = std::make_unique<Statements>();
    std::string setupError;
    if (ok && !Setup(db_, *st_, setupError)) {
        error = {SQLITE_ERROR, setupError};
        ok = false;
    }
    if (!ok) Close();
    path_.clear();
    return ok;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dataDir) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    fs::path file = dataDir / kFileName;
    bool existed = fs::exists(file, ec);
    OpenError error;
    if (store->OpenFile(file, error)) return store;
    auto inMemory = [&](Opened how) {
        store->OpenMemory();
        store->opened_ = how;
        return std::move(store);
    };
    if (!existed && !fs::exists(file, ec)) {
        LogError(
            Format("Settings store: cannot create {} ({}); settings will not persist", file.string(), error.message));
        return inMemory(Opened::EMPTY_IN_MEMORY);
    }

    if (error.Damaged()) {
        std::string moveError;
        std::string aside = MoveAside(file, moveError);
        if (aside.empty()) {
            LogError(
                Format("Settings store: {} is damaged or not a database ({}) and cannot be moved aside "
                       "({}); playing on from defaults, and nothing is saved",
                       file.string(), error.message, moveError));
            return inMemory(Opened::EMPTY_IN_MEMORY);
        }
        LogError(
            Format("Settings store: {} is damaged or not a database ({}); moved to {} and starting "
                   "with empty settings",
                   file.string(), error.message, aside));
        OpenError again;
        if (store->OpenFile(file, again)) {
            store->opened_ = Opened::MOVED_ASIDE;
            return store;
        }
        LogError(
            Format("Settings store: cannot create {} ({}); settings will not persist", file.string(), again.message));
        return inMemory(Opened::EMPTY_IN_MEMORY);
    }

    // A fault around a good file: the file stays as it is, and play goes on in memory with what
    // can be read, so the progress is all there again once the fault is cleared.
    OpenError readError;
    if (store->LoadCopy(file, readError)) {
        LogError(
            Format("Settings store: the saves in {} cannot be written ({}); playing on with the saved "
                   "values, and nothing is saved until that is cleared",
                   dataDir.string(), error.message));
        store->opened_ = Opened::COPY_IN_MEMORY;
        return store;
    }
    LogError(
        Format("Settings store: the saves in {} cannot be read ({}); playing on from defaults, the saves "
               "are left as they are, and nothing is saved until that is cleared",
               dataDir.string(), readError.message));
    return inMemory(Opened::EMPTY_IN_MEMORY);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenReadOnly(const fs::path& dataDir, std::string& error) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->opened_ = Opened::COPY_IN_MEMORY;
    fs::path file = dataDir / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return store;  // no saves yet: nothing stored
    OpenError readError;
    if (store->LoadCopy(file, readError)) return store;
    error = readError.message;
    return nullptr;
}

void SettingsStore::SetValue(std::string_view key, Type type, int64_t i, double d, std::string_view s) {
    if (!st_ || !st_->set) return;
    StmtScope scope{st_->set};
    BindKey(st_->set, key);
    sqlite3_bind_int(st_->set, 2, static_cast<int>(type));
    switch (type) {
        case Type::INT:
            sqlite3_bind_int64(st_->set, 3, i);
            break;
        case Type::FLOAT:
            sqlite3_bind_double(st_->set, 3, d);
            break;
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
        LogWarning(
            Format("Settings store: \"{}\" holds {}, outside the integer range; using {}", key, v, defaultValue));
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
