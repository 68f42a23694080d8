// A disk that misbehaves on purpose, for the store tests: while a FaultyDisk
// lives, every SQLite connection opened goes through it (it is registered as
// SQLite's default file layer) and the faults it is told to show appear there.
// It works for any user, root included, where file modes would not.
//
//   test::FaultyDisk disk;
//   disk.faults.refuseOpen = true;   // the file is there but cannot be opened (mode 000)
//   auto store = SettingsStore::OpenFile(path);
//
// Faults apply to files under `disk.faults.under` (empty: every file).
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace hh::test {

class FaultyDisk {
public:
    struct Faults {
        std::string under;
        /// The database file exists but opening it fails, as for a file the user may not read.
        bool refuseOpen = false;
        /// The file opens read-only and nothing new can be made beside it (no journal, no WAL):
        /// a read-only file in a read-only folder.
        bool readOnlyFolder = false;
        /// Every read of the database file fails with a disk I/O error.
        bool readErrors = false;
        /// The shared-memory index cannot grow, as on a full disk ("disk I/O error" at start).
        bool shmFull = false;
        /// Writes that still reach the disk before it goes dead (a power cut); negative: no limit.
        int writesLeft = -1;
    };

    FaultyDisk() {
        self() = this;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "hh-faulty-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = nullptr;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        self() = nullptr;
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    Faults faults;
    /// How many writes were refused because the disk had gone dead.
    int refusedWrites = 0;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool mainDb;
        bool faulty;
    };

    static FaultyDisk*& self() {
        static FaultyDisk* current = nullptr;
        return current;
    }
    static Faults& F() { return self()->faults; }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool Faulty(sqlite3_file* f) { return reinterpret_cast<File*>(f)->faulty; }
    static bool Applies(const char* name) {
        return name && std::strncmp(name, F().under.c_str(), F().under.size()) == 0;
    }
    // A dead disk takes nothing more.
    static bool Dead(sqlite3_file* f) {
        if (!Faulty(f) || F().writesLeft < 0) return false;
        if (F().writesLeft == 0) {
            ++self()->refusedWrites;
            return true;
        }
        --F().writesLeft;
        return false;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        f->faulty = Applies(name);
        sqlite3_vfs* real = self()->real_;
        if (f->faulty && f->mainDb && F().refuseOpen) return SQLITE_CANTOPEN;
        if (f->faulty && F().readOnlyFolder) {
            if (!f->mainDb) return SQLITE_CANTOPEN;
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = real->xOpen(real, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        f->base.pMethods = &kMethods;
        return SQLITE_OK;
    }

    static int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
    static int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        if (Faulty(f) && reinterpret_cast<File*>(f)->mainDb && F().readErrors) return SQLITE_IOERR_READ;
        return R(f)->pMethods->xRead(R(f), buf, n, at);
    }
    static int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        if (Dead(f)) return SQLITE_IOERR_WRITE;
        return R(f)->pMethods->xWrite(R(f), buf, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Dead(f)) return SQLITE_IOERR_TRUNCATE;
        return R(f)->pMethods->xTruncate(R(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        if (Faulty(f) && F().writesLeft == 0) return SQLITE_IOERR_FSYNC;
        return R(f)->pMethods->xSync(R(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
    static int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        if (Faulty(f) && F().shmFull) return SQLITE_IOERR_SHMSIZE;
        return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
    // No memory-mapped reads: every read goes through Read, where the faults are.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods kMethods = {
        3,        &Close,      &Read,       &Write,      &Truncate,      &Sync,
        &FileSize, &Lock,      &Unlock,     &CheckReservedLock,          &FileControl,
        &SectorSize, &DeviceCharacteristics, &ShmMap,    &ShmLock,       &ShmBarrier,
        &ShmUnmap, &Fetch,     &Unfetch,
    };

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace hh::test
