// The fault-injecting SQLite file layer of the preferences tests: every call goes to the real
// layer, except the one read that is told to fail.
#include "FaultyVfs.h"

#include <stdexcept>

namespace platform::fixtures {

// SQLite gives each file szOsFile bytes: this header, then the real layer's file.
struct FaultyFile {
    // Must stay the first member: SQLite knows the file by the address of this header, and Of
    // casts that address back to the whole struct.
    sqlite3_file base;
    // Set in Open, so that Read can reach the counter and the failure code with nothing but the
    // file in hand.
    FaultyVfs* owner;
    bool watched;

    static FaultyFile* Of(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }
    // The real layer's file begins right after this struct, so one step past the header in units
    // of FaultyFile lands on it.
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(Of(file) + 1); }
    static const sqlite3_io_methods* Methods(sqlite3_file* file) { return Real(file)->pMethods; }
    // Works for the registered copy alone, whose pAppData the constructor points at the FaultyVfs.
    static sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) { return static_cast<FaultyVfs*>(vfs->pAppData)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
    static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out);
};

namespace {

// The plain forwards all follow one pattern: take the method from the real file's own table and
// pass it the real file. Passing on the outer pointer would make the real layer read this header
// as its own data.
int Close(sqlite3_file* file) { return FaultyFile::Methods(file)->xClose(FaultyFile::Real(file)); }

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    return FaultyFile::Methods(file)->xWrite(FaultyFile::Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return FaultyFile::Methods(file)->xTruncate(FaultyFile::Real(file), size);
}

int Sync(sqlite3_file* file, int flags) { return FaultyFile::Methods(file)->xSync(FaultyFile::Real(file), flags); }

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return FaultyFile::Methods(file)->xFileSize(FaultyFile::Real(file), size);
}

int Lock(sqlite3_file* file, int level) { return FaultyFile::Methods(file)->xLock(FaultyFile::Real(file), level); }

int Unlock(sqlite3_file* file, int level) {
    return FaultyFile::Methods(file)->xUnlock(FaultyFile::Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return FaultyFile::Methods(file)->xCheckReservedLock(FaultyFile::Real(file), out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    return FaultyFile::Methods(file)->xFileControl(FaultyFile::Real(file), op, arg);
}

int SectorSize(sqlite3_file* file) { return FaultyFile::Methods(file)->xSectorSize(FaultyFile::Real(file)); }

int DeviceCharacteristics(sqlite3_file* file) {
    return FaultyFile::Methods(file)->xDeviceCharacteristics(FaultyFile::Real(file));
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return FaultyFile::Methods(file)->xShmMap(FaultyFile::Real(file), region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return FaultyFile::Methods(file)->xShmLock(FaultyFile::Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) { FaultyFile::Methods(file)->xShmBarrier(FaultyFile::Real(file)); }

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return FaultyFile::Methods(file)->xShmUnmap(FaultyFile::Real(file), deleteFlag);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return FaultyFile::Methods(file)->xUnfetch(FaultyFile::Real(file), offset, page);
}

// Version 3 tells SQLite that the shared-memory and fetch entries are present; under a lower
// version it would not call Fetch.
constexpr sqlite3_io_methods faultyMethods{
    .iVersion = 3,
    .xClose = Close,
    .xRead = FaultyFile::Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = FaultyFile::Fetch,
    .xUnfetch = Unfetch,
};

}  // namespace

// Fills in the header, then has the real layer open its file in the space behind it. The outer
// file gets its methods last, and only if the real one did, whatever the result code says.
int FaultyFile::Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile* faulty = Of(file);
    faulty->base.pMethods = nullptr;
    faulty->owner = static_cast<FaultyVfs*>(vfs->pAppData);
    // SQLite passes this flag for the main database file; journals, write-ahead logs and temporary
    // files open without it, so their reads neither count nor fail.
    faulty->watched = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    sqlite3_vfs* real = RealVfs(vfs);
    // The real layer gets its own sqlite3_vfs, because its code may use the pAppData that this
    // copy has replaced.
    const int result = real->xOpen(real, name, Real(file), flags, outFlags);
    // SQLite closes a file only when it has methods; so must this layer.
    if (Real(file)->pMethods != nullptr) faulty->base.pMethods = &faultyMethods;
    return result;
}

int FaultyFile::Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    FaultyFile* faulty = Of(file);
    // The order of the test matters: TakeRead counts as it answers, so it must run for watched
    // files alone. A failing read returns without touching the buffer.
    if (faulty->watched && faulty->owner->TakeRead()) return faulty->owner->failCode;
    return Methods(file)->xRead(Real(file), buffer, amount, offset);
}

// A watched file is never memory-mapped: every read must come through Read.
int FaultyFile::Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    if (Of(file)->watched) {
        *out = nullptr;
        // A null page with SQLITE_OK tells SQLite that no mapping is available, and it falls back
        // to xRead.
        return SQLITE_OK;
    }
    return Methods(file)->xFetch(Real(file), offset, amount, out);
}

// Copies the default layer, then replaces what must differ, and registers the copy as the new
// default. Whoever opens a database by the default layer after this goes through Open.
FaultyVfs::FaultyVfs() : real(sqlite3_vfs_find(nullptr)) {
    if (real == nullptr) throw std::runtime_error("SQLite has no file layer");
    vfs = *real;
    // The link belongs to SQLite's list of registered layers; the copied value would refer to the
    // real layer's neighbour.
    vfs.pNext = nullptr;
    vfs.zName = "wispwhirl-faulty";
    // SQLite allocates this many bytes for each file, so it must cover the header and the real
    // file together.
    vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
    vfs.pAppData = this;
    vfs.xOpen = FaultyFile::Open;
    // The rest is the real layer's own, called with the real layer.
    vfs.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) {
        return FaultyFile::RealVfs(v)->xDelete(FaultyFile::RealVfs(v), name, syncDir);
    };
    vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
        return FaultyFile::RealVfs(v)->xAccess(FaultyFile::RealVfs(v), name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
        return FaultyFile::RealVfs(v)->xFullPathname(FaultyFile::RealVfs(v), name, size, out);
    };
    vfs.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
        return FaultyFile::RealVfs(v)->xRandomness(FaultyFile::RealVfs(v), size, out);
    };
    vfs.xSleep = [](sqlite3_vfs* v, int microseconds) {
        return FaultyFile::RealVfs(v)->xSleep(FaultyFile::RealVfs(v), microseconds);
    };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
        return FaultyFile::RealVfs(v)->xCurrentTimeInt64(FaultyFile::RealVfs(v), out);
    };
    // The 1 makes this layer the default.
    sqlite3_vfs_register(&vfs, 1);
}

// Databases opened through this layer must be closed first, since they still point to the vfs
// member that goes away here. Registering the real layer again with 1 makes it the default once
// more.
FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(real, 1);
}

// Restarts the count, so n is relative to this call: with n = 2 the next watched read succeeds,
// the second fails and the third succeeds again.
void FaultyVfs::FailRead(int n, int code) {
    reads = 0;
    failAt = n;
    failCode = code;
}

// Equality makes the failure a single one. The count is raised before the comparison, so the
// initial failAt of 0 matches no read.
bool FaultyVfs::TakeRead() { return ++reads == failAt; }

}  // namespace platform::fixtures
