#include "platform/PreferencesFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace platform {

namespace {

// Long enough to wait out another copy of the game committing to the same store.
constexpr int busyTimeoutMilliseconds = 2000;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement);
}

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// What a failure says about the store: only a file that is itself bad may be moved aside; one
// that cannot be written is still read; anything else (an I/O error, a full disk, no file
// handles, no memory, another copy holding a lock) says nothing about the file, which is left
// exactly as it is.
enum class Outcome {
    Ready,
    Bad,
    ReadOnly,
    Unusable,
};

Outcome OutcomeOf(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Outcome::Bad;
        case SQLITE_READONLY:
            return Outcome::ReadOnly;
        default:
            return Outcome::Unusable;
    }
}

struct Problem {
    std::string reason;
    Outcome outcome = Outcome::Bad;
};

Problem SqliteProblem(sqlite3* db) { return {sqlite3_errmsg(db), OutcomeOf(sqlite3_extended_errcode(db))}; }

// The check does not fail on a page it cannot read: it names the page in its verdict with the
// read's error code. Only a page found corrupt makes the store bad; a read that failed for any
// other reason says nothing about the file.
Outcome PageReadOutcome(std::string_view verdict) {
    constexpr std::string_view mark = "error code";
    Outcome outcome = Outcome::Bad;
    for (std::size_t at = verdict.find(mark); at != std::string_view::npos; at = verdict.find(mark, at + 1)) {
        std::size_t digits = at + mark.size();
        while (digits < verdict.size() && (verdict[digits] == '=' || verdict[digits] == ' ')) ++digits;
        int code = 0;
        const auto [end, error] = std::from_chars(verdict.data() + digits, verdict.data() + verdict.size(), code);
        if (error == std::errc{} && OutcomeOf(code) != Outcome::Bad) outcome = Outcome::Unusable;
    }
    return outcome;
}

std::optional<Problem> CheckIntegrity(sqlite3* db) {
    Statement check = Prepare(db, "PRAGMA quick_check");
    if (!check) return SqliteProblem(db);
    const int step = sqlite3_step(check.get());
    if (step == SQLITE_DONE) return Problem{"the integrity check gave no verdict"};
    if (step != SQLITE_ROW) return SqliteProblem(db);
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict == "ok") return std::nullopt;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return Problem{"integrity check: " + verdict, PageReadOutcome(verdict)};
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The schema holds the prefs table and its key index and nothing else; an empty database is a
// fresh store (hasTable false).
std::optional<Problem> CheckSchema(sqlite3* db, bool& hasTable) {
    hasTable = false;
    Statement objects = Prepare(db, "SELECT type, name, tbl_name FROM sqlite_master");
    if (!objects) return SqliteProblem(db);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = ColumnText(objects.get(), 0);
        const std::string name = ColumnText(objects.get(), 1);
        const std::string table = ColumnText(objects.get(), 2);
        if (type == "table" && name == "prefs") {
            hasTable = true;
        } else if (type != "index" || table != "prefs" || !name.starts_with("sqlite_autoindex_prefs_")) {
            return Problem{"unexpected " + type + " \"" + name + "\" in the schema"};
        }
    }
    if (step != SQLITE_DONE) return SqliteProblem(db);
    if (!hasTable) return std::nullopt;

    // A declared type on value would give it an affinity that converts between our types.
    struct Column {
        std::string_view name;
        std::string_view type;
        int primaryKey;
    };
    constexpr Column expected[] = {{"key", "TEXT", 1}, {"value", "", 0}};
    Statement columns = Prepare(db, "PRAGMA table_info(prefs)");
    if (!columns) return SqliteProblem(db);
    std::size_t count = 0;
    while ((step = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const bool matches = count < std::size(expected) &&
                             ColumnText(columns.get(), 1) == expected[count].name &&
                             SameWord(ColumnText(columns.get(), 2), expected[count].type) &&
                             sqlite3_column_int(columns.get(), 5) == expected[count].primaryKey;
        if (!matches) return Problem{"the prefs table is not (key TEXT PRIMARY KEY, value)"};
        ++count;
    }
    if (step != SQLITE_DONE) return SqliteProblem(db);
    if (count != std::size(expected)) return Problem{"the prefs table is not (key TEXT PRIMARY KEY, value)"};
    return std::nullopt;
}

std::optional<Problem> ReadValues(sqlite3* db, PreferenceValues& values) {
    Statement rows = Prepare(db, "SELECT key, value FROM prefs");
    if (!rows) return SqliteProblem(db);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) return Problem{"a key that is not text"};
        std::string key = ColumnText(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
                if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                    return Problem{"\"" + key + "\" holds an integer out of range"};
                }
                values.emplace(std::move(key), static_cast<int>(value));
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(rows.get(), 1);
                if (std::isnan(value) || (std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
                    return Problem{"\"" + key + "\" holds a real out of range"};
                }
                values.emplace(std::move(key), static_cast<float>(value));
                break;
            }
            case SQLITE_TEXT:
                values.emplace(std::move(key), ColumnText(rows.get(), 1));
                break;
            default:
                return Problem{"\"" + key + "\" holds a value that is neither integer, real nor text"};
        }
    }
    if (step != SQLITE_DONE) return SqliteProblem(db);
    return std::nullopt;
}

struct Attempt {
    Outcome outcome = Outcome::Bad;
    std::string reason;
    Database db;
    PreferenceValues values;
};

Attempt Failed(Problem problem) {
    Attempt attempt;
    attempt.outcome = problem.outcome;
    attempt.reason = std::move(problem.reason);
    return attempt;
}

// Checks the whole store and reads every value; hasTable is false for a fresh, empty store.
std::optional<Problem> ReadStore(sqlite3* db, PreferenceValues& values, bool& hasTable) {
    std::optional<Problem> problem = CheckIntegrity(db);
    if (!problem) problem = CheckSchema(db, hasTable);
    if (!problem && hasTable) problem = ReadValues(db, values);
    return problem;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// An absolute file: URI, so that no character of the path can be read as part of the query.
std::string FileUri(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string uri = "file://";
    for (const char c : (error ? path : absolute).string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* digits = "0123456789ABCDEF";
            uri += '%';
            uri += digits[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += digits[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Reads a store this process may not write. Without a log to replay, the file is read as it
// stands, so that SQLite makes no -wal or -shm file next to it.
Attempt ReadOnlyStore(const std::filesystem::path& path, std::string whyReadOnly) {
    const std::string original = path.string();
    const bool journalled = Exists(original + "-wal") || Exists(original + "-journal");
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2((FileUri(path) + (journalled ? "?mode=ro" : "?immutable=1")).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) {
        return Failed(raw != nullptr ? SqliteProblem(raw) : Problem{sqlite3_errstr(opened), OutcomeOf(opened)});
    }
    sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);
    Attempt attempt;
    bool hasTable = false;
    if (std::optional<Problem> problem = ReadStore(raw, attempt.values, hasTable)) {
        // Read-only here means this connection: it says no more than that the file cannot be read.
        if (problem->outcome == Outcome::ReadOnly) problem->outcome = Outcome::Unusable;
        return Failed(std::move(*problem));
    }
    attempt.outcome = Outcome::ReadOnly;
    attempt.reason = std::move(whyReadOnly);
    return attempt;
}

// Changing the journal mode takes the lock without waiting for it, so a second copy of the game
// starting at the same moment retries for as long as it would wait for a lock.
void UseWriteAheadLog(sqlite3* db, const std::filesystem::path& path) {
    constexpr int retryMilliseconds = 10;
    for (int waited = 0;; waited += retryMilliseconds) {
        Statement journal = Prepare(db, "PRAGMA journal_mode=WAL");
        const int step = journal ? sqlite3_step(journal.get()) : sqlite3_errcode(db);
        if (step == SQLITE_ROW && ColumnText(journal.get(), 0) == "wal") return;
        if ((step & 0xff) != SQLITE_BUSY || waited >= busyTimeoutMilliseconds) break;
        journal.reset();
        sqlite3_sleep(retryMilliseconds);
    }
    LogWarning("Preferences: " + path.string() + " could not be put in WAL mode (" + sqlite3_errmsg(db) + ")");
}

// Another copy of the game may have made the table since it was looked for: inside the
// transaction it is looked for again and, when there, read instead.
std::optional<Problem> CreateTable(sqlite3* db, PreferenceValues& values) {
    if (!Execute(db, "BEGIN IMMEDIATE")) return SqliteProblem(db);
    bool hasTable = false;
    std::optional<Problem> problem = CheckSchema(db, hasTable);
    if (!problem && hasTable) problem = ReadValues(db, values);
    if (!problem && !hasTable && !Execute(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)")) {
        problem = SqliteProblem(db);
    }
    if (!problem && !Execute(db, "COMMIT")) problem = SqliteProblem(db);
    if (problem && sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
    return problem;
}

Attempt TryOpen(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) {
        return Failed(raw != nullptr ? SqliteProblem(raw) : Problem{sqlite3_errstr(opened), OutcomeOf(opened)});
    }
    // SQLite falls back to reading a file it may not write; nothing has touched it yet.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        db.reset();
        return ReadOnlyStore(path, "the file is read-only");
    }
    // Until the store has proved readable, closing must not checkpoint a WAL into it: what gets
    // moved aside is what was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);

    Attempt attempt;
    bool hasTable = false;
    if (std::optional<Problem> problem = ReadStore(raw, attempt.values, hasTable)) {
        if (problem->outcome != Outcome::ReadOnly) return Failed(std::move(*problem));
        db.reset();
        return ReadOnlyStore(path, problem->reason);
    }

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    UseWriteAheadLog(raw, path);
    if (!Execute(raw, "PRAGMA synchronous=FULL")) {
        LogWarning("Preferences: " + path.string() + " could not be set to synchronous FULL (" + sqlite3_errmsg(raw) +
                   ")");
    }
    if (!hasTable) {
        if (std::optional<Problem> problem = CreateTable(raw, attempt.values)) return Failed(std::move(*problem));
    }
    attempt.outcome = Outcome::Ready;
    attempt.db = std::move(db);
    return attempt;
}

// Renames prefs.db to prefs.db.corrupt-<n>, its side files first. Their names keep SQLite's
// pattern, so the copy set aside still opens together with its WAL.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    constexpr const char* sideSuffixes[] = {"-wal", "-shm"};
    const std::string original = path.string();
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = original + ".corrupt-" + std::to_string(n);
        if (Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm")) continue;
        for (const char* suffix : sideSuffixes) {
            if (!Exists(original + suffix)) continue;
            std::error_code error;
            std::filesystem::rename(original + suffix, aside + suffix, error);
            if (error) {
                LogError("Preferences: cannot move " + original + suffix + " aside (" + error.message() + ")");
                return std::nullopt;
            }
        }
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        if (error) {
            LogError("Preferences: cannot move " + original + " aside (" + error.message() + ")");
            return std::nullopt;
        }
        return std::filesystem::path(aside);
    }
    LogError("Preferences: too many stores already set aside next to " + original);
    return std::nullopt;
}

int Bind(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
    struct Binder {
        sqlite3_stmt* statement;
        int index;
        int operator()(int v) const { return sqlite3_bind_int64(statement, index, v); }
        int operator()(float v) const { return sqlite3_bind_double(statement, index, static_cast<double>(v)); }
        int operator()(const std::string& v) const {
            return sqlite3_bind_text64(statement, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    };
    return std::visit(Binder{statement, index}, value);
}

}  // namespace

std::unique_ptr<PreferencesFile> PreferencesFile::Open(const std::filesystem::path& directory,
                                                       PreferenceValues& values) {
    values.clear();
    if (directory.empty()) {
        // Never fall back to the working directory: a store there would be found by chance only.
        LogError("Preferences: no data directory; starting from defaults, changes will not be saved");
        return nullptr;
    }
    const std::filesystem::path path = directory / fileName;
    Attempt attempt = TryOpen(path);
    if (attempt.outcome == Outcome::Bad && Exists(path)) {
        attempt.db.reset();
        const std::optional<std::filesystem::path> aside = MoveAside(path);
        if (!aside) {
            LogError("Preferences: " + path.string() + " cannot be read (" + attempt.reason +
                     ") and stays where it is; starting from defaults, changes will not be saved");
            return nullptr;
        }
        LogError("Preferences: " + path.string() + " cannot be read (" + attempt.reason + "); moved aside to " +
                 aside->filename().string() + ", starting from defaults");
        attempt = TryOpen(path);
    }
    switch (attempt.outcome) {
        case Outcome::Ready:
            values = std::move(attempt.values);
            return std::unique_ptr<PreferencesFile>(new PreferencesFile(attempt.db.release(), path));
        case Outcome::ReadOnly:
            values = std::move(attempt.values);
            LogError("Preferences: " + path.string() + " cannot be written (" + attempt.reason +
                     "); the player's state is read from it, but changes will not be saved");
            return nullptr;
        case Outcome::Bad:
        case Outcome::Unusable:
            break;
    }
    LogError("Preferences: cannot open " + path.string() + " (" + attempt.reason +
             "); it is left as it is, starting from defaults, changes will not be saved");
    return nullptr;
}

PreferencesFile::PreferencesFile(sqlite3* db, std::filesystem::path path) : db(db), path(std::move(path)) {}

PreferencesFile::~PreferencesFile() { sqlite3_close_v2(db); }

bool PreferencesFile::Commit(const std::set<std::string, std::less<>>& keys, const PreferenceValues& values) {
    const auto failed = [this](std::string_view step) {
        LogError("Preferences: cannot save to " + path.string() + " (" + std::string(step) + ": " +
                 sqlite3_errmsg(db) + "); nothing of this save was written");
        if (sqlite3_get_autocommit(db) == 0) Execute(db, "ROLLBACK");
        return false;
    };
    if (!Execute(db, "BEGIN IMMEDIATE")) return failed("begin");
    Statement upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    Statement remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove) return failed("prepare");
    for (const std::string& key : keys) {
        const auto found = values.find(key);
        sqlite3_stmt* statement = found == values.end() ? remove.get() : upsert.get();
        sqlite3_reset(statement);
        int result = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (result == SQLITE_OK && found != values.end()) result = Bind(statement, 2, found->second);
        if (result != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) return failed("write");
    }
    if (!Execute(db, "COMMIT")) return failed("commit");
    return true;
}

}  // namespace platform
