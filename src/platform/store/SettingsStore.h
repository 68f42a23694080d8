// The settings store: every choice the player makes and every reward the game
// grants, as 32-bit integers and floats by text key, kept in a SQLite file.
//
// Rules the game relies on:
// - Keys are case-sensitive and stored byte for byte ("Diff" and "diff" are two
//   keys; quotes, SQL-looking text, NUL bytes are just text). A key never
//   written reads 0, or the default the caller gives.
// - Each key holds one value of one kind, the kind of its last write. Reading
//   the other kind converts: an int key read as a float gives the nearest
//   float; a float key read as an int gives the float truncated toward zero
//   (as a cast does), clamped to the 32-bit range.
// - Write-through: every Set, DeleteKey and DeleteAll is its own transaction,
//   committed and flushed to disk (WAL journal, synchronous=FULL) before the
//   call returns; the writes made inside WriteTogether are one transaction. A
//   kill or a power cut at any moment leaves the file readable with every value
//   as it was before or after each transaction.
// - A written value is visible to every later read even if saving it failed
//   (disk full, file gone read-only): the failure is logged once, and the value
//   lasts until the game closes.
// - Reads come from a copy held in memory, so reading every frame is cheap.
// - A file whose content is not a settings database (damaged, not a database,
//   another program's database, a folder) is never overwritten: it is moved
//   aside under a time-stamped name (with its -wal/-shm/-journal), the player is
//   told where it went, and a fresh file is started.
// - A file that cannot be used now for any other reason (no permission to read
//   it, a disk I/O error, a full disk, a read-only folder, another program
//   holding it locked) stays where it is, untouched. Its settings are read
//   read-only where that works, and the store keeps this run's changes in
//   memory. When no file can be used at all the store lives in memory for this
//   run. Either way the player is told once.
//
// One thread: the store is used from the game's main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

namespace hh {

class SettingsStore {
public:
    /// The store the game reads. There is always one: until SetCurrent is
    /// called it is an empty in-memory store. A reference stays valid until the
    /// next SetCurrent.
    static SettingsStore& Current();
    /// Makes `store` the current one and closes the previous one; null leaves a
    /// fresh in-memory store in its place.
    static void SetCurrent(std::unique_ptr<SettingsStore> store);

    /// Opens (or creates) the settings file at `path`, creating its folder.
    /// Never fails: when the file cannot be used the result is an in-memory
    /// store. Whatever the player should know (a damaged file moved aside, the
    /// fallback to memory) is logged as a warning and, when `message` is given,
    /// put there too; `message` is left empty when all went well.
    static std::unique_ptr<SettingsStore> OpenFile(const std::string& path, std::string* message = nullptr);
    /// A store that lives in memory only (tests, scenario scripts).
    static std::unique_ptr<SettingsStore> OpenInMemory();
    /// $XDG_DATA_HOME/hushhouse/settings.db when XDG_DATA_HOME is an absolute
    /// path, else ~/.local/share/hushhouse/settings.db; the folder is created.
    /// Empty when there is no home folder to put it in.
    static std::string DefaultPath();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0) const;
    /// A NaN is refused with a warning (the key keeps its value): no setting of
    /// the game means "not a number", so it can only be a fault upstream.
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Runs `writes` (Set, DeleteKey and DeleteAll calls on this store) as one
    /// transaction: after a kill, a power cut or a failed save, the file holds
    /// all of them or none. The values are visible to reads at once, as for
    /// single writes. Nested calls join the outer transaction.
    void WriteTogether(const std::function<void()>& writes);

    /// True when nothing is saved to disk.
    bool isInMemory() const { return db_ == nullptr; }
    /// The settings file, absolute; empty for an in-memory store.
    const std::string& path() const { return path_; }

    /// The SQLite side, defined where it is used.
    struct Database;

private:
    using Value = std::variant<int, float>;

    SettingsStore();
    bool Unchanged(const std::string& key, const Value& value) const;
    void Store(const std::string& key, const Value& value);
    bool Writing() const { return db_ && !batchFailed_; }
    void Wrote(bool ok, const std::string& what);
    void Saved(bool ok, const std::string& what);

    std::unordered_map<std::string, Value> values_;
    std::unique_ptr<Database> db_;
    std::string path_;
    bool saveFailing_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
};

/// Shortcuts to SettingsStore::Current(), as the game's components call them.
class Settings {
public:
    static int GetInt(const std::string& key, int def = 0) { return SettingsStore::Current().GetInt(key, def); }
    static void SetInt(const std::string& key, int value) { SettingsStore::Current().SetInt(key, value); }
    static float GetFloat(const std::string& key, float def = 0) { return SettingsStore::Current().GetFloat(key, def); }
    static void SetFloat(const std::string& key, float value) { SettingsStore::Current().SetFloat(key, value); }
    static bool HasKey(const std::string& key) { return SettingsStore::Current().HasKey(key); }
};

}  // namespace hh
