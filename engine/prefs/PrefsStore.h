#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

/// The player's saved values: typed keys (32-bit int, float, string) in one SQLite table.
///
/// Every key is loaded into memory when the store opens, so reads never touch the file. A set
/// writes through into a pending transaction and Save commits it; once Save returns true the
/// values survive a crash or a power cut (WAL journal, synchronous FULL). A file that is not a
/// usable store is moved aside with a warning and a fresh store starts: the game never crashes
/// on a bad save and never overwrites one. Main thread only.
class PrefsStore {
public:
    PrefsStore() = default;
    /// Commits whatever was set since the last Save.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Opens the file (making its folder and the file as needed) and loads every key; a store
    /// already open is committed and closed first. A file that is not a valid store is renamed
    /// to "<file>.broken-<local date>-<time>" and a fresh one starts. False (with a warning) when
    /// no file could be used at all: the values then last for this run only.
    bool Open(const std::filesystem::path& file);
    /// True while the values are backed by a file.
    bool isOpen() const { return mDb != nullptr; }
    const std::filesystem::path& path() const { return mPath; }

    /// The stored value, or defaultValue when the key is absent or holds another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores or replaces the key's value, whatever type it held before. Durable after Save.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Commits every change since the last Save in one transaction. True once it is on disk;
    /// false (with a warning) when the file refused it: the values stay in memory and the next
    /// Save tries again with all of them.
    bool Save();

    /// The connection's journal mode ("wal") and synchronous level (2 = FULL), read back from
    /// SQLite; empty and -1 when no file is open.
    std::string journalMode() const;
    int synchronousLevel() const;

private:
    using Value = std::variant<int32_t, float, std::string>;
    enum class Kind : int { Int = 0, Float = 1, String = 2 };  // stored in the kind column
    enum class Outcome { Opened, Broken, Unusable };

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    Outcome TryOpen(std::string& error);
    bool MoveAside(std::filesystem::path& movedTo, std::string& error) const;
    void Close();
    void Put(std::string_view key, Value value);
    bool Begin();
    bool Write(std::string_view key, const Value& value);
    void Abandon(const char* what);
    bool Prepare(const char* sql, Statement& out);

    std::filesystem::path mPath;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> mValues;
    sqlite3* mDb = nullptr;
    Statement mBegin, mCommit, mRollback, mUpsert, mDelete, mDeleteAll;
    bool mInTransaction = false;
    bool mResync = false;           // the file lost changes: the next Save rewrites every key
    bool mFailureReported = false;  // one warning per run of failures, not one per set
};
