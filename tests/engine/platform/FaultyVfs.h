#pragma once
// A SQLite file layer for tests: it passes every call to the real one, except the calls it is told to fail the way
// a full disk or a failing drive fails them. While one is alive it is SQLite's default, so every connection opened
// meanwhile goes through it.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace engine::testing {

class FaultyVfs {
public:
    FaultyVfs() : real(sqlite3_vfs_find(nullptr)) {
        vfs = *real;
        vfs.zName = "faulty";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.pAppData = this;
        vfs.xOpen = &Open;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FaultyVfs() { sqlite3_vfs_unregister(&vfs); }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // No write can grow a file: writes answer SQLITE_FULL and the shared-memory file cannot be extended.
    void SetDiskFull(bool full) { diskFull = full; }
    // The next `count` reads of a database file fail with SQLITE_IOERR_READ.
    void FailReads(int count) { failingReads = count; }
    int FailedReads() const { return failedReads; }

private:
    struct File {
        sqlite3_file base;
        FaultyVfs* owner;
        int flags;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return Of(f)->Real(); }

    static int Open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(v->pAppData);
        File* file = Of(f);
        file->base.pMethods = nullptr;
        file->owner = self;
        file->flags = flags;
        const int rc = self->real->xOpen(self->real, name, file->Real(), flags, outFlags);
        if (file->Real()->pMethods) file->base.pMethods = &METHODS;
        return rc;
    }

    static int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        FaultyVfs* self = Of(f)->owner;
        if ((Of(f)->flags & SQLITE_OPEN_MAIN_DB) && self->failingReads > 0) {
            --self->failingReads;
            ++self->failedReads;
            return SQLITE_IOERR_READ;
        }
        return R(f)->pMethods->xRead(R(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (Of(f)->owner->diskFull) return SQLITE_FULL;
        return R(f)->pMethods->xWrite(R(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); }
    static int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        // A full disk cannot take the pages of a new shared-memory file; SQLite reports that as an I/O error.
        if (extend && Of(f)->owner->diskFull) return SQLITE_IOERR_SHMSIZE;
        return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); }
    // No memory-mapped reads, so that every read passes through Read.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods METHODS = {
        3,        &Close,      &Read,       &Write,   &Truncate,   &Sync,     &FileSize,
        &Lock,    &Unlock,     &CheckReservedLock,    &FileControl, &SectorSize, &DeviceCharacteristics,
        &ShmMap,  &ShmLock,    &ShmBarrier, &ShmUnmap, &Fetch,     &Unfetch};

    sqlite3_vfs* real;
    sqlite3_vfs vfs{};
    std::atomic<bool> diskFull{false};
    std::atomic<int> failingReads{0};
    std::atomic<int> failedReads{0};
};

}  // namespace engine::testing
