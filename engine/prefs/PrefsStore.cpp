/*
 * Keeps typed values in a map and mirrors changes into one SQLite table. Open empties the map,
 * then TryOpen checks the file, prepares the statements and loads the rows; a broken file goes
 * through MoveAside before a second try. Setters and deletes change the map first, then write
 * inside a transaction that Begin starts on the first change and Save commits. When a write fails,
 * Abandon rolls back and sets mResync, after which changes touch only memory until Save rewrites
 * the whole table from the map. Value reads use the map alone.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Damage that a fresh store cures; anything else (a busy lock, a full disk, no permission)
// leaves the file where it is, since it may be a good store we just cannot use right now.
bool IsDamage(int rc) {
    // Extended codes carry the basic code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff gives 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR:  // a "prefs" table of another shape
        return true;
    default:
        return false;
    }
}

// sqlite3_bind_text binds NULL for a null pointer, which an empty string_view may carry.
const char* TextOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

}  // namespace

void PrefsStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsStore::~PrefsStore() {
    Close();
}

bool PrefsStore::Open(const fs::path& file) {
    // Closing comes before the clear because Close saves, and a pending resync writes the old
    // file's table from mValues.
    Close();
    mValues.clear();
    mFailureReported = false;
    mPath = file;
    std::error_code ignored;  // a folder we cannot make shows up as a file we cannot open
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);

    std::string error;
    Outcome outcome = TryOpen(error);
    if (outcome == Outcome::Broken) {
        fs::path movedTo;
        std::string moveError;
        if (!MoveAside(movedTo, moveError)) {
            Log::Warning("[Prefs] {} is not a usable store ({}) and could not be moved aside ({}); "
                         "settings last for this run only",
                         mPath.string(), error, moveError);
            return false;
        }
        Log::Warning("[Prefs] {} is not a usable store ({}); moved it to {} and starting fresh",
                     mPath.string(), error, movedTo.string());
        outcome = TryOpen(error);
    }
    if (outcome == Outcome::Opened) return true;
    Log::Warning("[Prefs] cannot open {} ({}); settings last for this run only", mPath.string(), error);
    return false;
}

PrefsStore::Outcome PrefsStore::TryOpen(std::string& error) {
    std::error_code ec;
    // Taken before the open, which may create the file: only something that was already there can
    // be called Broken and moved aside. symlink_status looks at the link itself, so a dangling
    // link counts as existing.
    const bool existed = fs::exists(fs::symlink_status(mPath, ec));
    sqlite3* db = nullptr;
    const int openRc =
        sqlite3_open_v2(mPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (openRc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(openRc);
        sqlite3_close_v2(db);
        return existed && IsDamage(openRc) ? Outcome::Broken : Outcome::Unusable;
    }
    mDb = db;
    // Until the file has proved sound, closing must not checkpoint a leftover journal into it:
    // a broken file is moved aside exactly as we found it.
    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(mDb, 2000);  // ms; another copy of the game may be mid-commit

    // Shared exit for failures after the open. The message is copied before Close, since it
    // belongs to the connection, and Close finds no transaction to commit at this stage. `select`
    // may still hold a statement then; sqlite3_close_v2 puts off the real close until that is
    // finalized on return, before Open moves the file.
    auto fail = [&](int rc, std::string why) {
        error = why.empty() ? std::string(sqlite3_errmsg(mDb)) : std::move(why);
        mValues.clear();
        Close();
        return existed && IsDamage(rc) ? Outcome::Broken : Outcome::Unusable;
    };
    // Runs one statement; its first column's text (if any) goes to `text`.
    auto run = [&](const char* sql, std::string* text = nullptr) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(mDb, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW && text) {
                const auto* first = sqlite3_column_text(statement, 0);
                *text = first ? reinterpret_cast<const char*>(first) : "";
            }
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc;
    };

    // Reads only, so that nothing is written to a file we may yet move aside.
    std::string check;
    // Opening does not read the file's header, so a file that is no database first shows up here,
    // as SQLITE_NOTADB.
    if (int rc = run("PRAGMA quick_check", &check); rc != SQLITE_OK) return fail(rc, "");
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check.substr(0, check.find('\n')));
    std::string hasTable;
    if (int rc = run("SELECT 'yes' FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &hasTable);
        rc != SQLITE_OK)
        return fail(rc, "");

    // Preparing against an existing table proves its shape, still before anything is written.
    Statement select;
    // ON CONFLICT (key) compiles only when key is unique, so a table with the right columns but no
    // such constraint is refused as well. The statements on prefs cannot compile without the
    // table, so a new store calls this after CREATE TABLE.
    auto prepareAll = [&] {
        return Prepare("SELECT key, kind, value FROM prefs", select) &&
               Prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       mUpsert) &&
               Prepare("DELETE FROM prefs WHERE key = ?1", mDelete) &&
               Prepare("DELETE FROM prefs", mDeleteAll) && Prepare("BEGIN IMMEDIATE", mBegin) &&
               Prepare("COMMIT", mCommit) && Prepare("ROLLBACK", mRollback);
    };
    if (!hasTable.empty() && !prepareAll()) return fail(sqlite3_errcode(mDb), "");

    // Durable on commit: WAL appends each commit and FULL syncs it before COMMIT returns.
    std::string mode;
    if (int rc = run("PRAGMA journal_mode = WAL", &mode); rc != SQLITE_OK) return fail(rc, "");
    if (mode != "wal") return fail(SQLITE_OK, "journal mode stays " + mode);
    if (int rc = run("PRAGMA synchronous = FULL"); rc != SQLITE_OK) return fail(rc, "");
    if (hasTable.empty()) {
        // The value column has no declared type, so SQLite converts nothing: the float 3.0 stays a
        // REAL and passes the SQLITE_FLOAT test when loaded, rather than coming back as an
        // integer.
        if (int rc = run("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                         "WITHOUT ROWID");
            rc != SQLITE_OK)
            return fail(rc, "");
        if (!prepareAll()) return fail(sqlite3_errcode(mDb), "");
    }

    size_t ignoredRows = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            ++ignoredRows;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        size_t(sqlite3_column_bytes(row, 0)));
        const int64_t kind = sqlite3_column_int64(row, 1);
        const int valueType = sqlite3_column_type(row, 2);
        if (kind == int64_t(Kind::Int) && valueType == SQLITE_INTEGER) {
            const int64_t v = sqlite3_column_int64(row, 2);
            // SQLite integers have 64 bits: 3000000000 fails this test and is counted as ignored
            // instead of wrapping to a negative int.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                mValues.emplace(std::move(key), int32_t(v));
                continue;
            }
        } else if (kind == int64_t(Kind::Float) && valueType == SQLITE_NULL) {
            mValues.emplace(std::move(key),
                            std::numeric_limits<float>::quiet_NaN());  // SQLite keeps NaN as NULL
            continue;
        } else if (kind == int64_t(Kind::Float) && valueType == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(row, 2);
            // Infinities pass and convert to float as they are. A finite double beyond float
            // range, such as 1e300, is ignored, because converting it would be undefined
            // behaviour.
            if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) {
                mValues.emplace(std::move(key), float(v));
                continue;
            }
        } else if (kind == int64_t(Kind::String) && valueType == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            mValues.emplace(std::move(key), std::string(text, size_t(sqlite3_column_bytes(row, 2))));
            continue;
        }
        ++ignoredRows;
    }
    // The loop also ends on a read error, and a half-loaded map must not pass for the store.
    if (rc != SQLITE_DONE) return fail(rc, "");
    if (ignoredRows > 0)
        Log::Warning("[Prefs] {} entries of {} hold no int, float or string value; ignored", ignoredRows,
                     mPath.string());

    sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Outcome::Opened;
}

bool PrefsStore::Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return rc == SQLITE_OK;
}

bool PrefsStore::MoveAside(fs::path& movedTo, std::string& error) const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = mPath;
    base += ".broken-";
    base += stamp;
    movedTo = base;
    std::error_code ec;
    // The first clash gives "-2", then "-3", until a free name is found; on POSIX, rename would
    // otherwise replace an earlier broken file.
    for (int n = 2; fs::exists(fs::symlink_status(movedTo, ec)); ++n) {  // two breakages in one second
        movedTo = base;
        movedTo += "-";
        movedTo += std::to_string(n);
    }
    fs::rename(mPath, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal files travel with it: a stale WAL left behind would be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // The suffix goes after the full new name, so a database moved to X has its journal at
        // X-wal, where SQLite looks for it.
        fs::path side = mPath;
        side += suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::path sideTo = movedTo;
        sideTo += suffix;
        fs::rename(side, sideTo, ec);
        if (ec) {
            error = side.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

void PrefsStore::Close() {
    if (!mDb) return;
    // Save steps the prepared statements, so it runs before they are released; they in turn are
    // finalized before the connection closes.
    Save();
    mBegin.reset();
    mCommit.reset();
    mRollback.reset();
    mUpsert.reset();
    mDelete.reset();
    mDeleteAll.reset();
    sqlite3_close_v2(mDb);
    mDb = nullptr;
    mInTransaction = false;
    mResync = false;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    // get_if gives null for another type; nothing is converted, so a key holding the float 3.0
    // yields defaultValue here.
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const {
    return mValues.find(key) != mValues.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return;
    // The map loses the key first, so a delete that fails in the file is still honoured by the
    // next resync, which rewrites the table without it.
    mValues.erase(it);
    if (!mDb || mResync || !Begin()) return;  // a resync rewrites from memory anyway
    sqlite3_bind_text(mDelete.get(), 1, TextOf(key), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(mDelete.get());
    sqlite3_reset(mDelete.get());
    if (rc != SQLITE_DONE) Abandon("writing to");
}

void PrefsStore::DeleteAll() {
    mValues.clear();
    if (!mDb || mResync || !Begin()) return;
    const int rc = sqlite3_step(mDeleteAll.get());
    sqlite3_reset(mDeleteAll.get());
    if (rc != SQLITE_DONE) Abandon("writing to");
}

bool PrefsStore::Save() {
    if (!mDb) return false;
    // After a failure the table may lack any number of changes, so everything is replaced within
    // one transaction: a crash before COMMIT leaves the last committed contents.
    if (mResync) {
        if (!Begin()) return false;
        int rc = sqlite3_step(mDeleteAll.get());
        sqlite3_reset(mDeleteAll.get());
        if (rc != SQLITE_DONE) {
            Abandon("saving");
            return false;
        }
        for (const auto& [key, value] : mValues)
            if (!Write(key, value)) {
                Abandon("saving");
                return false;
            }
    }
    if (!mInTransaction) return true;
    const int rc = sqlite3_step(mCommit.get());
    sqlite3_reset(mCommit.get());
    if (rc != SQLITE_DONE) {
        Abandon("saving");
        return false;
    }
    mInTransaction = false;
    mResync = false;
    mFailureReported = false;
    return true;
}

void PrefsStore::Put(std::string_view key, Value value) {
    auto it = mValues.find(key);
    if (it == mValues.end())
        it = mValues.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    // While a resync is pending the file is left alone, so a locked file costs a busy wait at the
    // first failure and at each Save rather than on every set.
    if (!mDb || mResync || !Begin()) return;
    if (!Write(it->first, it->second)) Abandon("writing to");
}

// IMMEDIATE takes the write lock here, at the first change, and it is held until Save commits or
// Abandon rolls back; another copy of the game that wants to write waits meanwhile, up to its busy
// timeout.
bool PrefsStore::Begin() {
    if (mInTransaction) return true;
    const int rc = sqlite3_step(mBegin.get());
    sqlite3_reset(mBegin.get());
    if (rc != SQLITE_DONE) {
        Abandon("starting a save of");
        return false;
    }
    mInTransaction = true;
    return true;
}

bool PrefsStore::Write(std::string_view key, const Value& value) {
    sqlite3_stmt* s = mUpsert.get();
    // SQLITE_STATIC means SQLite reads the caller's bytes without a copy; they need to live only
    // until the step below, and each later use binds all three parameters again.
    sqlite3_bind_text(s, 1, TextOf(key), int(key.size()), SQLITE_STATIC);
    static_assert(std::variant_size_v<Value> == 3 && int(Kind::String) == 2);
    sqlite3_bind_int(s, 2, int(value.index()));  // the variant's order is the Kind order
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(s, 3, double(*f));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), int(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(s);
    // Reset after a failure too, since a statement that was stepped and not reset cannot be bound
    // again.
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

void PrefsStore::Abandon(const char* what) {
    if (!mFailureReported) {
        // Logged before the rollback, which would replace the connection's error message.
        Log::Warning("[Prefs] {} {} failed ({}); the values stay in memory and the next save retries", what,
                     mPath.string(), sqlite3_errmsg(mDb));
        mFailureReported = true;
    }
    // SQLite rolls back by itself on some errors, such as a full disk; autocommit is then already
    // back on and a second ROLLBACK would fail.
    if (!sqlite3_get_autocommit(mDb)) {
        sqlite3_step(mRollback.get());
        sqlite3_reset(mRollback.get());
    }
    mInTransaction = false;
    // The rollback also dropped the writes that had succeeded since the last Save, so retrying the
    // failed one alone would not be enough.
    mResync = true;
}

std::string PrefsStore::journalMode() const {
    if (!mDb) return {};
    sqlite3_stmt* s = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(mDb, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return mode;
}

// The level belongs to this connection and is not stored in the file, so it has to be asked of mDb
// itself.
int PrefsStore::synchronousLevel() const {
    if (!mDb) return -1;
    sqlite3_stmt* s = nullptr;
    int level = -1;
    if (sqlite3_prepare_v2(mDb, "PRAGMA synchronous", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        level = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return level;
}
