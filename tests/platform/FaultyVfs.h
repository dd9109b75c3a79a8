#pragma once

#include <sqlite3.h>

#include <string>

namespace platform::fixtures {

// SQLite's own file layer with chosen reads failing, made SQLite's default while it lives, so a
// store can meet a read error without a broken disk. Only main database files are watched.
class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Read number n (counted from 1 from now) of a watched file fails with code.
    void FailRead(int n, int code = SQLITE_IOERR_READ);
    // Reads of watched files since the last FailRead, or since this was made.
    int Reads() const { return reads; }

private:
    friend struct FaultyFile;
    // Counts one read; true when it is the one to fail.
    bool TakeRead();

    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    int reads = 0;
    int failAt = 0;
    int failCode = SQLITE_IOERR_READ;
};

}  // namespace platform::fixtures
