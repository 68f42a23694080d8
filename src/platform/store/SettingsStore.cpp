#include "platform/store/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Utf8.h"

namespace hh {

namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 250;
constexpr const char* kMemoryOnly = "Settings will be kept only until the game closes.";

// Keys are outside input; messages quote them made safe to print.
std::string Quoted(const std::string& key) {
    return "\"" + SanitizeUtf8(key) + "\"";
}

int ClampToInt(double v) {
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);  // truncates toward zero
}

float ClampToFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Collects what the player must be told while a file is opened.
class Notes {
public:
    explicit Notes(std::string* out) : out_(out) {
        if (out_) out_->clear();
    }
    void Warn(const std::string& text) {
        Log::Warning(text);
        if (!out_) return;
        if (!out_->empty()) *out_ += ' ';
        *out_ += text;
    }

private:
    std::string* out_;
};

class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepare(sqlite3* db, const char* sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* get() const { return stmt_; }
    void BindKey(int index, const std::string& key) {
        sqlite3_bind_text(stmt_, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    // Runs a statement that returns no rows; the statement is reset for reuse.
    int Run() {
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool IsBusy(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The content itself is not a database. Every other failure (no permission,
// a disk I/O error, a full disk, a read-only place, no memory) is about the
// moment: the file is kept for when the cause is gone.
bool IsDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// A WAL that holds no frames: reading the database file alone misses nothing.
bool NoWalContent(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path + "-wal", ec);
    return ec || size == 0;
}

// `path` as an SQLite URI file name ("file:" and the path, percent-encoded).
std::string FileUri(const std::string& path, const char* query) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?" + query;
}

// SQLite's companions of a database file. A journal or WAL left beside a fresh
// file would be replayed into it, so they move with the damaged file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string stem = path + ".broken-" + TimeStamp();
    std::string target = stem;
    for (int n = 2; Exists(target) || Exists(target + "-wal"); ++n) {
        if (n > 1000) {
            error = "no free name beside it";
            return std::nullopt;
        }
        target = stem + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanions) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            error = "moved it to " + target + " but not its " + suffix + " file: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace

// Members are destroyed in reverse order: the statements are finalized before
// the connection closes.
struct SettingsStore::Database {
    struct Connection {
        sqlite3* db = nullptr;
        ~Connection() { sqlite3_close_v2(db); }
    } connection;
    sqlite3*& db = connection.db;
    Statement upsert;
    Statement remove;
    Statement removeAll;

    const char* error() const { return sqlite3_errmsg(db); }
};

namespace {

// Ok: ready for writing. Broken: the content is not a settings database.
// ReadOnly: read, cannot be written now. Busy: read, another program holds it.
// Unreadable: there, but cannot be read now. Unavailable: no file can be made.
enum class Outcome { Ok, Broken, ReadOnly, Busy, Unreadable, Unavailable };

struct Probe {
    Outcome outcome = Outcome::Unavailable;
    std::string detail;
    std::unique_ptr<SettingsStore::Database> db;
    std::vector<std::pair<std::string, std::variant<int, float>>> rows;
    bool read = false;  // the rows were loaded
};

Probe Fail(Outcome outcome, std::string detail) {
    Probe p;
    p.outcome = outcome;
    p.detail = std::move(detail);
    return p;
}

// Runs SQL text of our own (never outside input); collects the first column.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    auto collect = [](void* out, int n, char** values, char**) {
        if (out && n > 0) static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
        return 0;
    };
    return sqlite3_exec(db, sql, collect, rows, nullptr);
}

Outcome ClassifyReadError(int rc) {
    if (IsBusy(rc)) return Outcome::Busy;
    return IsDamage(rc) ? Outcome::Broken : Outcome::Unreadable;
}

// Reads every row. A row of a kind the game never writes (text, blobs: the
// file was edited by hand) is skipped.
int LoadRows(sqlite3* db, Probe& p) {
    Statement select;
    if (!select.Prepare(db, "SELECT key, value FROM settings")) return sqlite3_errcode(db);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 1);
                p.rows.emplace_back(std::move(key), ClampToInt(static_cast<double>(v)));
                break;
            }
            case SQLITE_FLOAT:
                p.rows.emplace_back(std::move(key), ClampToFloat(sqlite3_column_double(s, 1)));
                break;
            default:
                Log::Warning("ignoring the setting " + Quoted(key) + ": its stored value is not a number");
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Nothing is written before we know the file is ours: a damaged file, or a
// sound database of some other program (a wrong --settings), is moved aside
// exactly as it was found. Returns the failure, or nullopt when all is well.
std::optional<Probe> CheckIsOurs(SettingsStore::Database& d) {
    std::vector<std::string> check;
    if (const int rc = Exec(d.db, "PRAGMA quick_check", &check); rc != SQLITE_OK)
        return Fail(ClassifyReadError(rc), d.error());
    if (check.size() != 1 || check[0] != "ok")
        return Fail(Outcome::Broken, "damaged: " + (check.empty() ? std::string("no answer") : check[0]));

    std::vector<std::string> tables;
    if (const int rc = Exec(d.db, "SELECT name FROM sqlite_master WHERE type = 'table'", &tables); rc != SQLITE_OK)
        return Fail(ClassifyReadError(rc), d.error());
    Statement shape;
    if (!tables.empty() && !shape.Prepare(d.db, "SELECT key, value FROM settings")) {
        const int rc = sqlite3_errcode(d.db);
        if ((rc & 0xFF) != SQLITE_ERROR) return Fail(ClassifyReadError(rc), d.error());
        return Fail(Outcome::Broken, "not a settings file: " + std::string(d.error()));
    }
    return std::nullopt;
}

// Switches to the WAL journal and makes sure the table exists. Taking the
// write lock once here tells a file that works from one we can only read or
// one another program holds locked. Ok, ReadOnly, Busy, or Broken with `why`.
Outcome PrepareForWriting(SettingsStore::Database& d, const std::string& path, std::string& why) {
    if (sqlite3_db_readonly(d.db, "main") == 1) {
        why = "it is read-only";
        return Outcome::ReadOnly;
    }
    std::vector<std::string> mode;
    if (const int rc = Exec(d.db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) {
        why = d.error();
        return IsBusy(rc) ? Outcome::Busy : IsDamage(rc) ? Outcome::Broken : Outcome::ReadOnly;
    }
    if (mode.empty() || mode[0] != "wal")
        Log::Info("settings file " + path + " keeps its " + (mode.empty() ? "" : mode[0]) + " journal");
    Exec(d.db, "PRAGMA synchronous=FULL");
    const int rc = Exec(d.db,
                        "BEGIN IMMEDIATE;"
                        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
                        " WITHOUT ROWID;"
                        "COMMIT;");
    if (rc == SQLITE_OK) return Outcome::Ok;
    why = d.error();
    Exec(d.db, "ROLLBACK");
    if (IsBusy(rc)) return Outcome::Busy;
    return IsDamage(rc) ? Outcome::Broken : Outcome::ReadOnly;
}

std::unique_ptr<SettingsStore::Database> Connect(const std::string& name, int flags, int& rc) {
    auto database = std::make_unique<SettingsStore::Database>();
    rc = sqlite3_open_v2(name.c_str(), &database->db, flags, nullptr);
    if (database->db) {
        sqlite3_extended_result_codes(database->db, 1);
        sqlite3_db_config(database->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(database->db, kBusyTimeoutMs);
    }
    return database;
}

// Opens `path` and decides what it is. On Ok the connection is ready and its
// rows are loaded; on ReadOnly and Busy only the rows are kept, so the player
// has their settings for this run. The connection does not checkpoint on close
// until the file has passed every check.
Probe ProbeFile(const std::string& path) {
    if (IsFolder(path)) return Fail(Outcome::Broken, "it is a folder");
    int openRc = SQLITE_OK;
    auto database = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, openRc);
    if (openRc != SQLITE_OK) {
        std::string why = database->db ? database->error() : "out of memory";
        return Fail(Exists(path) ? Outcome::Unreadable : Outcome::Unavailable, std::move(why));
    }
    sqlite3* db = database->db;

    if (auto failed = CheckIsOurs(*database)) return std::move(*failed);
    std::string why;
    const Outcome access = PrepareForWriting(*database, path, why);
    if (access == Outcome::Broken) return Fail(Outcome::Broken, why);

    Probe p;
    if (const int rc = LoadRows(db, p); rc != SQLITE_OK) {
        const bool noTable = access != Outcome::Ok && (rc & 0xFF) == SQLITE_ERROR;
        if (!noTable) return Fail(ClassifyReadError(rc), database->error());
    }
    p.read = true;
    if (access != Outcome::Ok) {
        p.outcome = access;
        p.detail = why;
        return p;
    }
    if (!database->upsert.Prepare(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)") ||
        !database->remove.Prepare(db, "DELETE FROM settings WHERE key = ?1") ||
        !database->removeAll.Prepare(db, "DELETE FROM settings"))
        return Fail(ClassifyReadError(sqlite3_errcode(db)), database->error());

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    p.outcome = Outcome::Ok;
    p.db = std::move(database);
    return p;
}

// Reads a file that cannot be opened for writing now, without writing
// anything. In a read-only folder a WAL file cannot even be set up for
// reading; then the database file is read as it stands ("immutable"), which
// misses nothing as long as no WAL with content lies beside it.
Probe ReadWithoutWriting(const std::string& path, const std::string& whyNotWritable) {
    Probe last = Fail(Outcome::Unreadable, whyNotWritable);
    const bool immutableIsWhole = NoWalContent(path);
    for (const bool immutable : {false, true}) {
        if (immutable && !immutableIsWhole) break;
        int rc = SQLITE_OK;
        auto database = immutable ? Connect(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc)
                                  : Connect(path, SQLITE_OPEN_READONLY, rc);
        if (rc != SQLITE_OK) continue;
        if (auto failed = CheckIsOurs(*database)) {
            if (failed->outcome == Outcome::Broken) return Fail(Outcome::Unreadable, failed->detail);
            continue;
        }
        Probe p;
        rc = LoadRows(database->db, p);
        if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_ERROR) continue;  // SQLITE_ERROR: no table yet, no settings
        p.read = true;
        p.outcome = Outcome::ReadOnly;
        p.detail = whyNotWritable;
        return p;
    }
    return last;
}

}  // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

namespace {
std::unique_ptr<SettingsStore>& CurrentSlot() {
    static std::unique_ptr<SettingsStore> current;
    return current;
}
}  // namespace

SettingsStore& SettingsStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = OpenInMemory();
    return *slot;
}

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
    CurrentSlot() = std::move(store);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::string SettingsStore::DefaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        if (const char* env = std::getenv("HOME"); env && *env) {
            home = env;
        } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
            home = pw->pw_dir;
        }
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    const std::string folder = base + "/hushhouse";
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows when the file is opened
    return folder + "/settings.db";
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::string& path, std::string* message) {
    Notes notes(message);
    if (path.empty()) {
        notes.Warn(std::string("No settings file was given. ") + kMemoryOnly);
        return OpenInMemory();
    }
    std::error_code ec;
    const std::string file = fs::absolute(path, ec).lexically_normal().string();
    if (ec) {
        notes.Warn("Cannot use the settings file " + path + ": " + ec.message() + ". " + kMemoryOnly);
        return OpenInMemory();
    }
    fs::create_directories(fs::path(file).parent_path(), ec);

    Probe probe = ProbeFile(file);
    if (probe.outcome == Outcome::Broken) {
        const std::string why = probe.detail;
        probe = {};  // closes the damaged file before it is moved
        std::string moveError;
        const auto moved = MoveAside(file, moveError);
        if (!moved) {
            notes.Warn("The settings file " + file + " cannot be read (" + why + ") and could not be moved aside (" +
                       moveError + "); it is left as it is. " + kMemoryOnly);
            return OpenInMemory();
        }
        notes.Warn("The settings file " + file + " could not be read (" + why + "). It was moved to " + *moved +
                   " and fresh settings were started.");
        probe = ProbeFile(file);
        if (probe.outcome == Outcome::Broken) probe.outcome = Outcome::Unavailable;
    } else if (probe.outcome == Outcome::Unreadable) {
        const std::string why = probe.detail;
        probe = {};
        probe = ReadWithoutWriting(file, why);
    }

    std::unique_ptr<SettingsStore> store(new SettingsStore());
    for (auto& [key, value] : probe.rows) store->values_[key] = value;
    switch (probe.outcome) {
        case Outcome::Ok:
            store->db_ = std::move(probe.db);
            store->path_ = file;
            return store;
        case Outcome::ReadOnly:
            notes.Warn("The settings file " + file + " cannot be written now (" + probe.detail +
                       "); its settings were read and it is left as it is. " + kMemoryOnly);
            return store;
        case Outcome::Busy:
            // A lock that keeps out writers still lets us read; one that keeps out readers too does not.
            notes.Warn("The settings file " + file +
                       " is held locked by another program (another copy of the game?); its settings " +
                       (probe.read ? "were read. " : "could not be read. ") + kMemoryOnly);
            return store;
        case Outcome::Unreadable:
            notes.Warn("The settings file " + file + " cannot be read now (" + probe.detail +
                       "); it is left as it is, and the game starts from the default settings. " + kMemoryOnly);
            return store;
        case Outcome::Broken:
        case Outcome::Unavailable:
            break;
    }
    notes.Warn("Cannot open the settings file " + file + " (" + probe.detail + "). " + kMemoryOnly);
    return store;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return ClampToInt(std::get<float>(it->second));
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return static_cast<float>(std::get<int>(it->second));
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Store(key, value);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::Warning("refused to store NaN in the setting " + Quoted(key) + "; it keeps its value");
        return;
    }
    Store(key, value);
}

// Bit-exact, so a write that changes only the sign of zero is still written.
bool SettingsStore::Unchanged(const std::string& key, const Value& value) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.index() != value.index()) return false;
    if (const int* i = std::get_if<int>(&value)) return std::get<int>(it->second) == *i;
    const float a = std::get<float>(it->second), b = std::get<float>(value);
    return a == b && std::signbit(a) == std::signbit(b);
}

void SettingsStore::Store(const std::string& key, const Value& value) {
    // Option rows write on every change of a slider; a write that changes
    // nothing costs no disk flush. After a failed save we write anyway, so the
    // value reaches the disk once it works again.
    if (Unchanged(key, value) && !saveFailing_) return;
    values_[key] = value;
    if (!Writing()) return;
    Statement& s = db_->upsert;
    s.BindKey(1, key);
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(s.get(), 2, *i);
    else
        sqlite3_bind_double(s.get(), 2, std::get<float>(value));
    Wrote(s.Run() == SQLITE_DONE, "the setting " + Quoted(key));
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0 && !saveFailing_) return;
    if (!Writing()) return;
    db_->remove.BindKey(1, key);
    Wrote(db_->remove.Run() == SQLITE_DONE, "the removal of the setting " + Quoted(key));
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (!Writing()) return;
    Wrote(db_->removeAll.Run() == SQLITE_DONE, "the removal of all settings");
}

void SettingsStore::WriteTogether(const std::function<void()>& writes) {
    if (!db_ || batchDepth_ > 0) {
        ++batchDepth_;
        writes();
        --batchDepth_;
        return;
    }
    const bool begun = Exec(db_->db, "BEGIN IMMEDIATE") == SQLITE_OK;
    if (!begun) Saved(false, "these settings");
    batchFailed_ = !begun;  // then the values live in memory only, like any unsaved write
    ++batchDepth_;
    writes();
    --batchDepth_;
    const bool failed = batchFailed_;
    batchFailed_ = false;
    if (!begun) return;
    if (failed) {
        // One write failed: none of them may reach the disk.
        Exec(db_->db, "ROLLBACK");
        return;
    }
    const int rc = Exec(db_->db, "COMMIT");
    Saved(rc == SQLITE_OK, "these settings");
    if (rc != SQLITE_OK) Exec(db_->db, "ROLLBACK");
}

// Inside WriteTogether a write is only done once the whole transaction is.
void SettingsStore::Wrote(bool ok, const std::string& what) {
    if (batchDepth_ == 0) {
        Saved(ok, what);
        return;
    }
    if (ok) return;
    Saved(false, what);
    batchFailed_ = true;
}

// Reports the first failure of a run of failures, and the recovery: a slider
// dragged on a full disk must not flood the log.
void SettingsStore::Saved(bool ok, const std::string& what) {
    if (ok) {
        if (saveFailing_) Log::Info("settings are saved to " + path_ + " again");
        saveFailing_ = false;
        return;
    }
    if (!saveFailing_)
        Log::Warning("Cannot save " + what + " to " + path_ + " (" + db_->error() +
                     "). It holds until the game closes.");
    saveFailing_ = true;
}

}  // namespace hh
