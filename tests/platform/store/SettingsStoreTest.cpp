/*
 * Drives a key-value settings store through its public calls, in memory and on an SQLite file in a
 * scratch folder. Many cases write through one store, close it and read through a second one
 * opened on the same path, so the assertions see what the disk holds. Trouble is brought in from
 * outside: bytes planted at the path, a second SQLite connection holding a lock, file modes, or a
 * FaultyDisk that lives for one block. The returned message, the count of logged warnings and the
 * names starting "settings.db.broken" then tell a file moved aside from one left in place. The
 * current store is shared by the process, so the case that sets it puts nullptr back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/FaultyDisk.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::ScratchFolder;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Keys come from scene data and option rows: whatever the text, it is a key.
const std::vector<std::string> kOddKeys = {
    "Diff",
    "diff",
    "",
    "'; DROP TABLE settings; --",
    "Robert\"); DELETE FROM settings WHERE (\"1\"=\"1",
    "?1",
    "%s%n",
    "日本語のキー",
    std::string("nul\0byte", 8),
    std::string(2000, 'K'),
};

// Runs `check` on a store, and for a file store again after closing and
// reopening it, so what is checked is what reached the disk.
void OnEveryKindOfStore(const std::function<void(SettingsStore&)>& write,
                        const std::function<void(SettingsStore&)>& check) {
    {
        // This half never closes the store, so it checks the answers of the same object that took
        // the writes.
        SCOPED_TRACE("in memory");
        auto store = SettingsStore::OpenInMemory();
        write(*store);
        check(*store);
    }
    SCOPED_TRACE("on file, reopened");
    ScratchFolder folder;
    const std::string path = folder / "settings.db";
    // The returned store is a temporary that dies at the end of this statement, so the file is
    // closed before it is opened again. Kept in a variable, it would leave two stores open on one
    // file.
    write(*SettingsStore::OpenFile(path));
    std::string message;
    auto reopened = SettingsStore::OpenFile(path, &message);
    // A failed ASSERT returns from this helper only: `check` is skipped, but the calling test goes
    // on with its next case.
    ASSERT_FALSE(reopened->isInMemory());
    EXPECT_EQ(message, "");
    check(*reopened);
}

// Key number i gets the value i * 7 - 3, from -3 for "Diff" to 60 for the 2000-letter key. The
// values all differ and none is the fallback 999, so two keys folded into one, or one key lost,
// shows up as a wrong number.
TEST(SettingsStore, keys_of_any_text_are_stored_verbatim_and_kept_apart) {
    OnEveryKindOfStore(
        [](SettingsStore& s) {
            for (size_t i = 0; i < kOddKeys.size(); ++i) s.SetInt(kOddKeys[i], static_cast<int>(i) * 7 - 3);
        },
        [](SettingsStore& s) {
            for (size_t i = 0; i < kOddKeys.size(); ++i)
                EXPECT_EQ(s.GetInt(kOddKeys[i], 999), static_cast<int>(i) * 7 - 3) << "key #" << i;
            EXPECT_FALSE(s.HasKey("nul")) << "a key was cut at its NUL byte";
            // Both "Diff" and "diff" were written but this spelling was not, so a lookup that
            // ignores case would find it. The next line does the same for the name of the SQL
            // table.
            EXPECT_FALSE(s.HasKey("DIFF"));
            EXPECT_FALSE(s.HasKey("settings"));
        });
}

TEST(SettingsStore, integers_and_floats_come_back_bit_for_bit) {
    const std::vector<int> ints = {0, 1, -1, 1000000, kIntMax, kIntMin};
    const std::vector<float> floats = {0.3f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), -kInf, kInf, 35.0f};
    OnEveryKindOfStore(
        [&](SettingsStore& s) {
            for (size_t i = 0; i < ints.size(); ++i) s.SetInt("i" + std::to_string(i), ints[i]);
            for (size_t i = 0; i < floats.size(); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
        },
        [&](SettingsStore& s) {
            for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(s.GetInt("i" + std::to_string(i)), ints[i]);
            // The bits are compared because == cannot tell -0.0f from 0.0f; a store that dropped
            // the sign would pass an ordinary comparison.
            for (size_t i = 0; i < floats.size(); ++i)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(s.GetFloat("f" + std::to_string(i))),
                          std::bit_cast<std::uint32_t>(floats[i]))
                    << floats[i];
        });
}

// One key is written as one kind and read back as both, in memory and after a reopen, where the
// kind itself has to have been saved with the value.
TEST(SettingsStore, a_key_read_as_the_other_kind_is_converted) {
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> write;
        int asInt;
        float asFloat;
    };
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it lies halfway between
    // two floats and rounds to 16777216. The int read must still give 16777217, so the stored
    // value may not pass through a float. Out of int range, 1e20f reads as the largest int and
    // minus infinity as the smallest.
    const std::vector<Case> cases = {
        {"int as float", [](SettingsStore& s) { s.SetInt("k", 7); }, 7, 7.0f},
        {"large int as nearest float", [](SettingsStore& s) { s.SetInt("k", 16777217); }, 16777217, 16777216.0f},
        {"float truncated toward zero", [](SettingsStore& s) { s.SetFloat("k", 2.7f); }, 2, 2.7f},
        {"negative float truncated toward zero", [](SettingsStore& s) { s.SetFloat("k", -2.7f); }, -2, -2.7f},
        {"float above the int range clamped", [](SettingsStore& s) { s.SetFloat("k", 1e20f); }, kIntMax, 1e20f},
        {"minus infinity clamped", [](SettingsStore& s) { s.SetFloat("k", -kInf); }, kIntMin, -kInf},
        {"the last write decides the kind",
         [](SettingsStore& s) {
             // The order matters: the float goes first, so a store that kept kinds apart could
             // still answer 0.5 for the key after the int 3 replaced it.
             s.SetFloat("k", 0.5f);
             s.SetInt("k", 3);
         },
         3, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnEveryKindOfStore(c.write, [&](SettingsStore& s) {
            // The int read comes first on purpose of the pair: after 2.7f has been read as 2, the
            // float read must still give 2.7f, so reading converts a copy and leaves the stored
            // value alone.
            EXPECT_EQ(s.GetInt("k"), c.asInt);
            EXPECT_EQ(s.GetFloat("k"), c.asFloat);
        });
    }
}

TEST(SettingsStore, a_missing_key_reads_zero_or_the_given_default) {
    auto s = SettingsStore::OpenInMemory();
    EXPECT_EQ(s->GetInt("2"), 0);
    EXPECT_EQ(s->GetFloat("MouseSen"), 0.0f);
    EXPECT_EQ(s->GetInt("Fov", 1), 1);
    EXPECT_EQ(s->GetFloat("Size", 35.0f), 35.0f);
    EXPECT_FALSE(s->HasKey("2"));
    // Zero is also what a missing key reads as, so only HasKey and a non-zero default can show
    // that this write took place.
    s->SetInt("2", 0);
    EXPECT_TRUE(s->HasKey("2")) << "a key written as 0 exists";
    EXPECT_EQ(s->GetInt("2", 5), 0);
}

TEST(SettingsStore, deleting_one_key_or_all_of_them_is_saved) {
    OnEveryKindOfStore(
        [](SettingsStore& s) {
            s.SetInt("a", 1);
            s.SetInt("b", 2);
            s.SetFloat("c", 3.5f);
            s.DeleteKey("b");
            // Deleting a key that does not exist must be harmless; the values of "a" and "c" are
            // checked after it.
            s.DeleteKey("never written");
        },
        [](SettingsStore& s) {
            EXPECT_EQ(s.GetInt("a"), 1);
            EXPECT_FALSE(s.HasKey("b"));
            EXPECT_EQ(s.GetFloat("c"), 3.5f);
        });
    // The second run writes once more after DeleteAll, so it also shows that an emptied store
    // still accepts and saves values.
    OnEveryKindOfStore(
        [](SettingsStore& s) {
            s.SetInt("a", 1);
            s.SetFloat("c", 3.5f);
            s.DeleteAll();
            s.SetInt("after", 4);
        },
        [](SettingsStore& s) {
            EXPECT_FALSE(s.HasKey("a"));
            EXPECT_FALSE(s.HasKey("c"));
            EXPECT_EQ(s.GetInt("after"), 4);
        });
}

TEST(SettingsStore, a_nan_is_refused_with_a_warning_and_the_key_keeps_its_value) {
    OnEveryKindOfStore(
        [](SettingsStore& s) {
            s.SetFloat("MouseSen", 0.3f);
            // The capture starts after the valid write, so the two warnings counted below belong
            // to the two NaN writes. It sits inside the lambda and so counts afresh for each kind
            // of store.
            LogCapture log;
            s.SetFloat("MouseSen", std::nanf(""));
            // The minus sign flips the NaN's sign bit, so both signs are tried. This key had no
            // value before, and a refused write must not create it.
            s.SetFloat("Fresh", -std::nanf(""));
            EXPECT_EQ(log.Count(LogLevel::Warning), 2);
        },
        [](SettingsStore& s) {
            EXPECT_EQ(s.GetFloat("MouseSen"), 0.3f);
            EXPECT_FALSE(s.HasKey("Fresh"));
        });
}

// ---- Damaged files ----------------------------------------------------------

std::string GarbageBytes() {
    // The bytes follow from the index, so each run plants the same file: the first is 13, the
    // second (7919 + 13) & 0xFF = 252. An SQLite file starts with the letter "S", so this can
    // never pass for one.
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xFF);
    return bytes;
}

// A real settings file, cut in half: its header promises pages that are gone.
std::string TruncatedDatabase(const ScratchFolder& folder) {
    // The donor sits in the same folder as the file under test, so its name must not look like a
    // moved-aside "settings.db.broken-" file, or the count of those would be off.
    const std::string donor = folder / "donor.db";
    {
        // The inner block closes the store before the bytes are read; rows still waiting in a WAL
        // would not be in the main file. The 400 keys are over 100 characters long, more than
        // 40,000 bytes of text, so the cut removes whole pages.
        auto s = SettingsStore::OpenFile(donor);
        for (int i = 0; i < 400; ++i) s->SetInt(std::string(100, 'x') + std::to_string(i), i);
    }
    std::string bytes = test::ReadBytes(donor);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A sound SQLite database that is some other program's, not ours.
void OtherProgramsDatabase(const std::string& path, const std::string& schema) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // SQLite fills a new file only when a statement changes the database, so running the schema is
    // also what puts a valid header and pages on disk.
    sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each case plants something at the path, opens the store there, and then checks three things: the
// old content sits unchanged under a new name, the message and the log both say so, and the path
// itself holds a store that saves.
TEST(SettingsStore, a_file_that_is_not_a_settings_database_is_moved_aside_untouched_and_a_fresh_one_started) {
    struct Case {
        const char* what;
        std::function<void(const ScratchFolder&, const std::string&)> make;
        // False for the folder, which has no bytes of its own to compare; the file inside it is
        // checked instead.
        bool compareBytes;
    };
    const std::vector<Case> cases = {
        {"garbage bytes with a garbage WAL",
         [](const ScratchFolder&, const std::string& path) {
             test::WriteBytes(path, GarbageBytes());
             test::WriteBytes(path + "-wal", "not a WAL either");
         },
         true},
        {"a truncated database",
         [](const ScratchFolder& f, const std::string& path) { test::WriteBytes(path, TruncatedDatabase(f)); }, true},
        {"a folder",
         [](const ScratchFolder&, const std::string& path) {
             fs::create_directory(path);
             test::WriteBytes(path + "/inside", "kept");
         },
         false},
        {"another program's database with a settings table",
         [](const ScratchFolder&, const std::string& path) {
             // The table has the store's own table name but other columns, so finding a table
             // called "settings" is not enough to accept a file.
             OtherProgramsDatabase(path, "CREATE TABLE settings(name TEXT, colour TEXT);");
         },
         true},
        {"another program's database without one",
         [](const ScratchFolder&, const std::string& path) {
             OtherProgramsDatabase(path, "CREATE TABLE scores(name TEXT, points INTEGER);");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder / "settings.db";
        c.make(folder, path);
        // Both copies are taken before the open, because afterwards the path and its "-wal" name
        // belong to the fresh database.
        const std::string before = c.compareBytes ? test::ReadBytes(path) : "";
        const std::string walBefore = fs::exists(path + "-wal") ? test::ReadBytes(path + "-wal") : "";

        LogCapture log;
        std::string message;
        auto store = SettingsStore::OpenFile(path, &message);

        ASSERT_FALSE(store->isInMemory()) << message;
        // The damaged file, its companions beside it under the same new name.
        std::vector<std::string> moved;
        for (const auto& name : folder.Entries("settings.db.broken-"))
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) moved.push_back(name);
        // This has to be an ASSERT: `moved.front()` below is undefined on an empty vector.
        ASSERT_EQ(moved.size(), 1u) << message;
        const std::string movedPath = folder / moved.front();
        EXPECT_NE(message.find("moved to " + movedPath), std::string::npos) << message;
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.entries.back().text, message);
        if (c.compareBytes) {
            EXPECT_TRUE(test::ReadBytes(movedPath) == before) << "the damaged file was changed";
        } else {
            EXPECT_EQ(test::ReadBytes(movedPath + "/inside"), "kept");
        }
        if (!walBefore.empty()) {
            EXPECT_EQ(test::ReadBytes(movedPath + "-wal"), walBefore);
            EXPECT_NE(test::ReadBytes(path + "-wal"), walBefore) << "the old WAL was left beside the fresh file";
        }

        // A fresh file must also be usable, so a value is written, the store closed, and the value
        // read by another store.
        store->SetInt("Diff", 2);
        store.reset();
        // `message` still holds the "moved to" text from the first open, so finding it empty
        // afterwards shows that a clean open overwrites what the caller passed in.
        EXPECT_EQ(SettingsStore::OpenFile(path, &message)->GetInt("Diff"), 2);
        EXPECT_EQ(message, "");
    }
}

TEST(SettingsStore, a_second_damaged_file_in_the_same_second_gets_its_own_name) {
    ScratchFolder folder;
    const std::string path = folder / "settings.db";
    test::WriteBytes(path, "first garbage, long enough to be looked at as a database header....................");
    // The first garbage has been moved aside by now and a fresh database stands at the path. The
    // reset closes it, so the second garbage is written over a file that no store has open.
    SettingsStore::OpenFile(path).reset();
    test::WriteBytes(path, "second garbage, long enough to be looked at as a database header...................");
    auto store = SettingsStore::OpenFile(path);
    // Names differ by a counter, or by the clock when it ticked in between.
    std::vector<std::string> contents;
    for (const auto& name : folder.Entries("settings.db.broken-"))
        if (!name.ends_with("-wal") && !name.ends_with("-shm"))
            contents.push_back(test::ReadBytes(folder / name).substr(0, 6));
    // The first six bytes identify each file ("first " keeps its space). Sorting frees the
    // comparison from the order of the generated names.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first ", "second"}));
}

TEST(SettingsStore, a_place_where_no_file_can_be_made_leaves_settings_in_memory_with_a_message) {
    ScratchFolder folder;
    test::WriteBytes(folder / "plain-file", "not a folder");
    // The first path treats a plain file as a folder, so the system cannot create anything below
    // it; the second is empty.
    for (const std::string& path : {folder / "plain-file/settings.db", std::string()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        std::string message;
        auto store = SettingsStore::OpenFile(path, &message);
        EXPECT_TRUE(store->isInMemory());
        EXPECT_NE(message.find("only until the game closes"), std::string::npos) << message;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        store->SetInt("Lan", 2);
        EXPECT_EQ(store->GetInt("Lan"), 2);
    }
    EXPECT_EQ(test::ReadBytes(folder / "plain-file"), "not a folder");
}

TEST(SettingsStore, a_file_another_program_holds_locked_is_read_but_left_alone) {
    ScratchFolder folder;
    const std::string path = folder / "settings.db";
    // This temporary store closes at once, leaving Snow = 3 on disk before the second connection
    // takes its lock.
    SettingsStore::OpenFile(path)->SetInt("Snow", 3);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO settings VALUES('held', 1);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::string message;
    // BEGIN IMMEDIATE holds the write lock but lets others read. The store therefore falls back to
    // memory, yet starts with the saved Snow = 3, and the locked file is not mistaken for a
    // damaged one.
    auto store = SettingsStore::OpenFile(path, &message);
    EXPECT_TRUE(store->isInMemory());
    EXPECT_NE(message.find("locked"), std::string::npos) << message;
    EXPECT_EQ(store->GetInt("Snow"), 3);
    EXPECT_TRUE(folder.Entries("settings.db.broken").empty());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);

    // A lock that keeps readers out as well: nothing is read, and the message does not claim otherwise.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still admits readers, which is why the exclusive locking
    // mode was set as well. Snow must now be absent, not carried over from the store opened
    // before.
    store = SettingsStore::OpenFile(path, &message);
    EXPECT_TRUE(store->isInMemory());
    EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
    EXPECT_FALSE(store->HasKey("Snow"));
    EXPECT_TRUE(folder.Entries("settings.db.broken").empty());
    // In exclusive locking mode a connection keeps its file locks after the transaction ends, so
    // it takes the close below, not just the rollback, to free the file for the last open.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(SettingsStore::OpenFile(path)->GetInt("Snow"), 3);
}

// ---- Files that cannot be used now ------------------------------------------

// A settings file with the player's choices in it, closed.
void GoodFile(const std::string& path) {
    // Both values differ from the 0 that a missing key reads as, so a lost setting cannot pass for
    // a saved one. The store closes on return.
    auto s = SettingsStore::OpenFile(path);
    s->SetInt("Diff", 3);
    s->SetFloat("MouseSen", 0.7f);
}

// The cause is gone: the file opens for writing with the player's settings, and nothing was moved aside.
void ExpectIntactOnceTheCauseIsGone(const ScratchFolder& folder, const std::string& path) {
    // The folder is looked at before the file is opened again, so a failure here points at the
    // earlier open and not at this one.
    EXPECT_TRUE(folder.Entries("settings.db.broken").empty()) << "a good file was moved aside";
    std::string message;
    auto store = SettingsStore::OpenFile(path, &message);
    EXPECT_FALSE(store->isInMemory());
    EXPECT_EQ(message, "");
    EXPECT_EQ(store->GetInt("Diff"), 3);
    EXPECT_EQ(store->GetFloat("MouseSen"), 0.7f);
}

TEST(SettingsStore, a_good_file_that_cannot_be_used_now_is_left_untouched_read_where_it_can_be_and_reported_once) {
    using Faults = test::FaultyDisk::Faults;
    struct Case {
        const char* what;
        // A pointer to the flag that the case switches on, so one loop body serves all four
        // faults.
        bool Faults::*fault;
        bool settingsRead;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"the user may not read it (mode 000)", &Faults::refuseOpen, false, "cannot be read now"},
        {"a disk I/O error on every read", &Faults::readErrors, false, "cannot be read now"},
        {"a full disk at start", &Faults::shmFull, true, "cannot be written now"},
        {"a read-only file in a read-only folder", &Faults::readOnlyFolder, true, "cannot be written now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const std::string path = folder / "settings.db";
        GoodFile(path);
        const std::string before = test::ReadBytes(path);
        {
            // The disk is declared before the store and so outlives it: closing the store also
            // happens under the fault. Both are gone when the block ends, so the checks after it
            // see the real file.
            test::FaultyDisk disk;
            // `c.fault` binds first, so this sets the flag it points to inside `disk.faults`. It
            // has to be set before OpenFile, which is the call that must meet the fault.
            disk.faults.*c.fault = true;
            disk.faults.under = path;
            LogCapture log;
            std::string message;
            auto store = SettingsStore::OpenFile(path, &message);
            EXPECT_TRUE(store->isInMemory());
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
            EXPECT_EQ(log.Count(LogLevel::Warning), 1) << message;
            // Where the file could be read, the saved 3 is expected; otherwise the key is missing
            // and reads as 0.
            EXPECT_EQ(store->GetInt("Diff"), c.settingsRead ? 3 : 0);
            store->SetInt("Diff", 1);  // this run's change stays in memory
            EXPECT_EQ(store->GetInt("Diff"), 1);
        }
        // Compared after the store has closed, so neither the open, the write of Diff = 1 nor the
        // close may have touched the file.
        EXPECT_TRUE(test::ReadBytes(path) == before) << "the file was changed";
        ExpectIntactOnceTheCauseIsGone(folder, path);
    }
}

// The same causes made with file modes, which root is not held back by.
TEST(SettingsStore, a_file_without_read_permission_or_in_a_read_only_folder_is_kept_for_the_next_start) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads and writes whatever the modes say; the faulty-disk test covers these";
    {
        SCOPED_TRACE("mode 000");
        ScratchFolder folder;
        const std::string path = folder / "settings.db";
        GoodFile(path);
        fs::permissions(path, fs::perms::none);
        std::string message;
        // The checks here and in the next block are EXPECTs, so a failure still reaches the lines
        // that give the permissions back.
        EXPECT_TRUE(SettingsStore::OpenFile(path, &message)->isInMemory());
        EXPECT_NE(message.find("cannot be read now"), std::string::npos) << message;
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        ExpectIntactOnceTheCauseIsGone(folder, path);
    }
    {
        SCOPED_TRACE("read-only file in a read-only folder");
        ScratchFolder folder;
        const std::string path = folder / "settings.db";
        GoodFile(path);
        fs::permissions(path, fs::perms::owner_read);
        // Read and execute let the folder be listed and entered, but no file can be created in it,
        // so SQLite cannot add its "-wal" and "-shm" companions. The file's mode is changed first,
        // and write permission must return before anything in the folder can be removed.
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        std::string message;
        auto store = SettingsStore::OpenFile(path, &message);
        EXPECT_TRUE(store->isInMemory());
        EXPECT_EQ(store->GetInt("Diff"), 3) << message;
        fs::permissions(folder.path(), fs::perms::owner_all);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        store.reset();
        ExpectIntactOnceTheCauseIsGone(folder, path);
    }
}

// The blocks build on one file: the first saves a = 1 and b = 2.5, and the later ones try to
// change it under a refusing disk and then under another program's lock. Each result is read by a
// store opened afterwards.
TEST(SettingsStore, writes_made_together_reach_the_disk_together_or_not_at_all) {
    ScratchFolder folder;
    const std::string path = folder / "settings.db";
    {
        auto store = SettingsStore::OpenFile(path);
        store->SetInt("gone", 1);
        store->WriteTogether([&] {
            store->SetInt("a", 1);
            store->WriteTogether([&] { store->SetFloat("b", 2.5f); });  // joins the outer one
            store->DeleteKey("gone");
            EXPECT_EQ(store->GetInt("a"), 1) << "a value is visible before the whole is saved";
        });
    }
    {
        auto store = SettingsStore::OpenFile(path);
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_EQ(store->GetFloat("b"), 2.5f);
        EXPECT_FALSE(store->HasKey("gone"));
    }
    {
        test::FaultyDisk disk;
        disk.faults.under = path;
        LogCapture log;
        auto store = SettingsStore::OpenFile(path);
        // Set only after the open, so the store starts on a working file and the refusal falls on
        // the transaction.
        disk.faults.writesLeft = 0;
        store->WriteTogether([&] {
            store->SetInt("a", 10);
            store->SetInt("c", 30);
        });
        // Two values failed to be saved, but as one transaction they give one warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(store->GetInt("a"), 10) << "an unsaved value still holds for this run";
        EXPECT_EQ(store->GetInt("c"), 30);
    }
    {
        auto store = SettingsStore::OpenFile(path);
        // The previous store answered 10 from memory; the file still has the 1 from the first
        // block, and "c" never reached it.
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_FALSE(store->HasKey("c"));

        // Another program holds the write lock: the writes stay in memory, and once it lets go
        // the next write is saved again.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        LogCapture log;
        store->WriteTogether([&] { store->SetInt("d", 4); });
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(store->GetInt("d"), 4);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The lock is gone, so this write goes to disk. It saves only itself: "d", refused
        // earlier, is expected to be missing after the reopen.
        store->SetInt("e", 5);
    }
    auto store = SettingsStore::OpenFile(path);
    EXPECT_FALSE(store->HasKey("d"));
    EXPECT_EQ(store->GetInt("e"), 5) << "a refused transaction kept later writes from the disk";

    // A store without a file has no transaction to commit, but WriteTogether must still run the
    // function it is given.
    auto memory = SettingsStore::OpenInMemory();
    memory->WriteTogether([&] { memory->SetInt("a", 4); });
    EXPECT_EQ(memory->GetInt("a"), 4);
}

TEST(SettingsStore, values_edited_into_the_file_by_hand_are_clamped_or_skipped) {
    ScratchFolder folder;
    const std::string path = folder / "settings.db";
    // Opening and closing once creates the file with its table, which the INSERT below fills
    // behind the store's back.
    SettingsStore::OpenFile(path).reset();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "INSERT INTO settings VALUES('big', 99999999999), ('small', -99999999999),"
                 " ('huge', 1e300), ('text', 'five'), ('Diff', 3);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    LogCapture log;
    auto store = SettingsStore::OpenFile(path);
    // 99999999999 is above the largest int, 2147483647, and its negative is below the smallest, so
    // both stop at the limits. 1e300 is beyond a float and becomes infinity, while the text row is
    // dropped.
    EXPECT_EQ(store->GetInt("big"), kIntMax);
    EXPECT_EQ(store->GetInt("small"), kIntMin);
    EXPECT_EQ(store->GetFloat("huge"), kInf);
    EXPECT_FALSE(store->HasKey("text"));
    EXPECT_EQ(store->GetInt("Diff"), 3);
    // Four of the five rows do not fit, yet loading them gives one warning in all. "Diff" is sound
    // and must survive its neighbours.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// ---- The current store and the default place --------------------------------

TEST(SettingsStore, the_game_reads_an_in_memory_store_until_a_file_is_set_current) {
    // Other tests in the process may have set a current store, so the starting point is made
    // explicit.
    SettingsStore::SetCurrent(nullptr);
    EXPECT_TRUE(SettingsStore::Current().isInMemory());
    Settings::SetInt("Diff", 4);
    EXPECT_EQ(Settings::GetInt("Diff"), 4);

    ScratchFolder folder;
    const std::string path = folder / "settings.db";
    SettingsStore::SetCurrent(SettingsStore::OpenFile(path));
    // The 4 written above went to the in-memory store and must not be copied into the file when
    // the store is exchanged.
    EXPECT_FALSE(Settings::HasKey("Diff")) << "the file store starts from its own values";
    Settings::SetFloat("MouseSen", 0.3f);
    EXPECT_EQ(Settings::GetFloat("MouseSen"), 0.3f);
    // The store reports an absolute path with "." and ".." resolved, so the expected value is put
    // in the same form.
    EXPECT_EQ(SettingsStore::Current().path(), fs::absolute(path).lexically_normal().string());

    // Replacing the file store is expected to let go of it, and the value must then be found by a
    // new store on the same path.
    SettingsStore::SetCurrent(nullptr);
    EXPECT_FALSE(Settings::HasKey("MouseSen"));
    EXPECT_EQ(SettingsStore::OpenFile(path)->GetFloat("MouseSen"), 0.3f);
}

TEST(SettingsStore, the_default_file_is_under_xdg_data_home_else_under_the_home_folder) {
    ScratchFolder folder;
    {
        test::ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
        EXPECT_EQ(SettingsStore::DefaultPath(), folder / "xdg/hushhouse/settings.db");
        // Nothing made the "xdg" folder beforehand, so asking for the default path must also
        // create the folders leading to it.
        EXPECT_TRUE(fs::is_directory(folder / "xdg/hushhouse"));
    }
    // The cast gives the three items one type, without which the list would not compile. In each
    // case the home folder must be used; from the second pass on its subfolders already exist,
    // which DefaultPath has to accept.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/ignored"}) {
        test::ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        test::ScopedEnv home("HOME", (folder / "home").c_str());
        EXPECT_EQ(SettingsStore::DefaultPath(), folder / "home/.local/share/hushhouse/settings.db");
        EXPECT_TRUE(fs::is_directory(folder / "home/.local/share/hushhouse"));
    }
}

}  // namespace
}  // namespace hh
