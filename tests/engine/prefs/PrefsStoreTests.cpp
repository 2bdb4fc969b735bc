/*
 * Exercises PrefsStore on real SQLite files: typed values across reopening, defaults on a type
 * mismatch, what Save commits, and recovery from damaged or unusable files. Many tests write with
 * one store in an inner scope, let it close, and open the same path again to see what reached the
 * disk. RawDb looks at the file through a connection of its own and so sees committed data only,
 * while LogCapture counts the warnings that opening gives. The fixture provides a folder per test,
 * so files do not carry over between tests.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so
// callers that need content must check the size.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so the file holds exactly these bytes. The temporary stream closes at the end
// of the statement, and the file can be read right after it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Files next to `file` that a move-aside produced.
std::vector<fs::path> BrokenCopies(const fs::path& file) {
    // The result follows the directory listing, whose order is unspecified, so copies[0] need not
    // be the oldest.
    std::vector<fs::path> out;
    const std::string prefix = file.filename().string() + ".broken-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Journals are moved under the same prefix and are skipped here, so that one broken store
        // counts as one copy.
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(entry.path());
    }
    return out;
}

/// Another connection to the same file, as a second process would see it.
class RawDb {
public:
    // SQLite creates a missing file when it is first written, which one of the broken-file cases
    // relies on to make a foreign database.
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &mDb); }
    ~RawDb() { sqlite3_close(mDb); }
    void Exec(const char* sql) {
        // A failed ASSERT returns from Exec only, and the calling test carries on with the failure
        // recorded.
        ASSERT_EQ(sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    /// The committed value of the key as an integer, or nullopt when absent.
    std::optional<int64_t> Committed(const std::string& key) {
        // The statement is finalized before returning, which ends its read transaction. Left open,
        // it would pin an old snapshot, and later calls could miss newer commits.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(mDb, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        // The key is bound with its length, so quotes or NUL characters in it are plain data.
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        std::optional<int64_t> out;
        if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* mDb = nullptr;
};

// Gives each test a fresh folder. File() only names a path in it, and nothing exists there until a
// store or WriteBytes creates it.
class PrefsStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return mFolder.path() / "prefs.db"; }
    TempFolder mFolder;
};

TEST_F(PrefsStoreTest, ValuesSurviveReopenWithTheirTypes) {
    using Value = std::variant<int32_t, float, std::string>;
    struct Case {
        const char* why;
        std::string key;
        Value value;
    };
    // The values sit where a careless conversion would show. The int limits need all 32 bits,
    // negative zero equals zero under ==, and SQLite turns a bound NaN into NULL. The string has
    // an explicit length of 10, four single bytes and two characters of three bytes each, because
    // the NUL would otherwise end it after the first letter.
    const Case cases[] = {
        {"largest int", "coin", std::numeric_limits<int32_t>::max()},
        {"smallest int", "gem", std::numeric_limits<int32_t>::min()},
        {"float keeps its exact bits", "SensitivityFactor", 0.1f},
        {"negative zero", "negZero", -0.0f},
        {"infinity", "inf", -std::numeric_limits<float>::infinity()},
        {"NaN", "nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty string", "firstLaunchTicks", std::string()},
        {"string with a NUL and CJK text", "name", std::string("a\0b 中文", 10)},
        {"key that looks like SQL", "'; DROP TABLE prefs; --", 7},
        {"key built from player text", "__RedeemCodeGetted" + std::string("x'\"%_?1"), 1},
        {"empty key", "", 5},
    };
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("retyped", 3);
        store.SetString("retyped", "three");  // a set replaces the type too
        for (const Case& c : cases) {
            if (const auto* i = std::get_if<int32_t>(&c.value)) store.SetInt(c.key, *i);
            if (const auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
            if (const auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
        }
        ASSERT_TRUE(store.Save());
    }
    // Created before the store, so that warnings given while opening are counted.
    LogCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(store.GetString("retyped"), "three");
    // The key now holds a string, so reading it as an int has to return the default and not the
    // earlier 3.
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(store.HasKey(c.key));
        if (const auto* i = std::get_if<int32_t>(&c.value)) {
            // 42 is not among the stored ints, so a value that was lost cannot pass by returning
            // the default.
            EXPECT_EQ(store.GetInt(c.key, 42), *i);
        } else if (const auto* f = std::get_if<float>(&c.value)) {
            const float got = store.GetFloat(c.key, 42.0f);
            // Bits are compared because == would accept 0.0 for -0.0. A NaN may come back with
            // different bits, so for that case it is enough that both are NaN.
            EXPECT_TRUE(std::memcmp(&got, f, sizeof got) == 0 || (std::isnan(got) && std::isnan(*f)))
                << got << " vs " << *f;
        } else {
            EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
        }
    }
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeOrAnAbsentKeyGivesTheDefault) {
    struct Case {
        const char* why;
        // Returns true when the read gave the default. The defaults passed in differ from the
        // stored 5, 2.0 and "7", so a silent conversion would be noticed.
        std::function<bool(const PrefsStore&)> readsDefault;
    };
    const Case cases[] = {
        {"int read as float", [](const PrefsStore& s) { return s.GetFloat("i", -1.5f) == -1.5f; }},
        {"int read as string", [](const PrefsStore& s) { return s.GetString("i", "d") == "d"; }},
        {"float read as int", [](const PrefsStore& s) { return s.GetInt("f", -1) == -1; }},
        {"float read as string", [](const PrefsStore& s) { return s.GetString("f", "d") == "d"; }},
        {"numeric string read as int", [](const PrefsStore& s) { return s.GetInt("s", -1) == -1; }},
        {"numeric string read as float", [](const PrefsStore& s) { return s.GetFloat("s", -1.5f) == -1.5f; }},
        {"absent key", [](const PrefsStore& s) { return s.GetInt("none", -1) == -1; }},
        {"deleted key", [](const PrefsStore& s) { return s.GetInt("gone", -1) == -1 && !s.HasKey("gone"); }},
        {"defaults of the plain calls",
         [](const PrefsStore& s) {
             return s.GetInt("none") == 0 && s.GetFloat("none") == 0.0f && s.GetString("none").empty();
         }},
    };
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("i", 5);
        store.SetFloat("f", 2.0f);
        store.SetString("s", "7");
        // Set and deleted before the first Save, so the key must be absent both in memory and in
        // the file.
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
        // The same checks run before and after reopening, as the first pass reads from the live
        // store and the second from what was loaded.
        for (const Case& c : cases)
            EXPECT_TRUE(c.readsDefault(store)) << c.why << " (before reopening)";
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));
    for (const Case& c : cases)
        EXPECT_TRUE(c.readsDefault(store)) << c.why << " (after reopening)";
}

TEST_F(PrefsStoreTest, SaveIsWhereChangesReachTheFile) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // Opened after the store has created the file and kept open for the whole test. In WAL mode a
    // reader does not block the writer, so both connections can work side by side.
    RawDb other(File());

    store.SetInt("coin", 10);
    EXPECT_EQ(other.Committed("coin"), std::nullopt) << "a set alone is not committed";
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(other.Committed("coin"), 10);

    store.DeleteKey("coin");
    // A delete waits for Save just as a set does, so the other connection still finds the old
    // value.
    EXPECT_EQ(other.Committed("coin"), 10);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(other.Committed("coin"), std::nullopt);

    store.SetInt("gem", 1);
    store.SetInt("flag", 2);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    store.SetInt("game_save_epoch", 4);  // the epoch reset: erase, then write, in one save
    // DeleteAll is pending as well. Until Save, the rows of the previous commit stay visible to
    // others.
    EXPECT_EQ(other.Committed("gem"), 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(other.Committed("gem"), std::nullopt);
    EXPECT_EQ(other.Committed("flag"), std::nullopt);
    // The new key survives only if the erase is applied before the set. In the opposite order it
    // would be deleted along with the rest.
    EXPECT_EQ(other.Committed("game_save_epoch"), 4);
    EXPECT_FALSE(store.HasKey("gem"));
}

TEST_F(PrefsStoreTest, ClosingCommitsUnsavedSets) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        // No Save follows, so the commit has to come from the store's destructor at the end of
        // this scope.
        store.SetInt("unsaved", 1);
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("unsaved"), 1);
}

TEST_F(PrefsStoreTest, CommitsAreDurableWalWithFullSync) {
    for (int open = 0; open < 2; ++open) {  // a new file, then the existing one
        SCOPED_TRACE(open);
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_EQ(store.journalMode(), "wal");
        // SQLite records WAL mode in the file, but the synchronous level belongs to the connection
        // and has to be set on each open. The second pass covers that.
        EXPECT_EQ(store.synchronousLevel(), 2);  // FULL
    }
}

TEST_F(PrefsStoreTest, BrokenFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
    // A real store with enough rows to span many pages, for the truncation cases.
    std::string realStore;
    {
        TempFolder scratch;
        PrefsStore store;
        ASSERT_TRUE(store.Open(scratch.path() / "prefs.db"));
        // 400 values of 200 characters make 80,000 bytes, which is about 20 pages of 4096 bytes.
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
        ASSERT_TRUE(store.Save());
        store.Open(scratch.path() / "other.db");  // closes and checkpoints the first file
        // Read only after the first file was closed. Before the checkpoint, rows could still be in
        // the -wal file and be missing from these bytes.
        realStore = ReadBytes(scratch.path() / "prefs.db");
        // The cases below cut and overwrite this copy by offset, up to 16384, so it has to be
        // clearly longer than that.
        ASSERT_GT(realStore.size(), 40'000u);
    }
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise(8192, '\0');
    for (char& c : noise)
        c = char(rng());

    struct Case {
        const char* why;
        // Puts the broken file or folder at the given path, which does not exist yet when this is
        // called.
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"text junk", [](const fs::path& f) { WriteBytes(f, "not a database\n"); }},
        {"random bytes", [&](const fs::path& f) { WriteBytes(f, noise); }},
        {"store cut in half",
         [&](const fs::path& f) { WriteBytes(f, realStore.substr(0, realStore.size() / 2)); }},
        {"store cut inside its header", [&](const fs::path& f) { WriteBytes(f, realStore.substr(0, 60)); }},
        {"store with a page overwritten by junk",
         [&](const fs::path& f) {
             // Replaces bytes 8192 to 16383 with noise of the same length. The size and the header
             // stay valid, so the damage shows only when the pages behind them are examined.
             WriteBytes(f, realStore.substr(0, 8192) + noise + realStore.substr(16384));
         }},
        {"another program's table called prefs",
         [](const fs::path& f) {
             RawDb db(f);
             // This is a healthy SQLite file with the wrong columns. It opens without an error, so
             // the store has to notice the shape of the table.
             db.Exec("CREATE TABLE prefs (x); INSERT INTO prefs VALUES (1)");
         }},
        {"a folder where the file should be", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        const fs::path file = folder.path() / "prefs.db";
        c.make(file);
        // Taken before Open, because afterwards the path holds the fresh store.
        const bool wasFolder = fs::is_directory(file);
        const std::string before = wasFolder ? "" : ReadBytes(file);
        {
            LogCapture log;
            PrefsStore store;
            EXPECT_TRUE(store.Open(file));
            EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
            EXPECT_TRUE(log.Contains("[Prefs]") && log.Contains("moved it to"));
            // The cut and overwritten copies come from a store that had key0. The new store starts
            // empty and takes over no rows from them.
            EXPECT_FALSE(store.HasKey("key0"));
            store.SetInt("coin", 3);
            EXPECT_TRUE(store.Save());
        }
        const auto copies = BrokenCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        // The contents are compared inside EXPECT_TRUE, so a mismatch prints the short message and
        // not tens of kilobytes of binary data.
        if (wasFolder)
            EXPECT_TRUE(fs::is_directory(copies[0]));
        else
            EXPECT_TRUE(ReadBytes(copies[0]) == before) << "the broken file must be kept as it was";

        LogCapture log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        // The replacement is a valid store, so opening it again must neither warn nor move
        // anything.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        EXPECT_EQ(store.GetInt("coin"), 3);
    }
}

TEST_F(PrefsStoreTest, RepeatedBreakageNeverOverwritesAnEarlierCopy) {
    // Each pass closes its store before the next one writes junk over the fresh file. The two
    // moves follow each other closely, so the names of the copies must differ even then.
    for (const char* junk : {"first junk", "second junk"}) {
        WriteBytes(File(), junk);
        PrefsStore store;
        store.Open(File());
    }
    const auto copies = BrokenCopies(File());
    ASSERT_EQ(copies.size(), 2u);
    // The copies are compared with each other and not with the junk texts, since the listing does
    // not tell which came first.
    EXPECT_TRUE(ReadBytes(copies[0]) != ReadBytes(copies[1]));
}

TEST_F(PrefsStoreTest, JournalOfABrokenFileMovesWithItAndIsNotReplayed) {
    // A damaged main file whose WAL still holds a committed save.
    const fs::path wal = fs::path(File()) += "-wal";
    std::string damagedMain;
    {
        TempFolder scratch;
        const fs::path file = scratch.path() / "prefs.db";
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'k'));
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Open(file));  // checkpointed: the rows are in the main file now
        store.SetInt("old", 1);
        ASSERT_TRUE(store.Save());  // this save is only in the WAL
        // Both files are copied while the store is still open. Closing it would checkpoint the
        // last save into the main file and remove the journal.
        damagedMain = ReadBytes(file);
        // The replacement is as long as the page it covers, so the file size and the offsets of
        // the other pages stay the same.
        damagedMain.replace(8192, 4096, std::string(4096, '\x5a'));  // a leaf page
        WriteBytes(File(), damagedMain);
        fs::copy_file(fs::path(file) += "-wal", wal);
    }
    // Taken before Open, which is the call that moves the journal.
    const std::string walBefore = ReadBytes(wal);

    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // "old" exists only in the journal and "key1" only in the main file. Finding either would mean
    // that the fresh store had taken in data from the broken one.
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_FALSE(store.HasKey("key1"));
    const auto copies = BrokenCopies(File());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadBytes(copies[0]) == damagedMain) << "no checkpoint may reach the broken file";
    EXPECT_TRUE(ReadBytes(fs::path(copies[0]) += "-wal") == walBefore) << "the journal moves with its file";
}

TEST_F(PrefsStoreTest, UnusableFolderKeepsValuesForTheRunWithoutCrashing) {
    // A regular file stands where the parent folder should be, so opening fails whatever
    // permissions the tests run with.
    WriteBytes(mFolder.path() / "notAFolder", "a file");
    const fs::path file = mFolder.path() / "notAFolder" / "prefs.db";
    LogCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(log.Contains("[Prefs] cannot open"));
    // Without a database, values are still held in memory for reading back. Only the result of
    // Save tells the caller that nothing was stored.
    store.SetInt("coin", 9);
    EXPECT_EQ(store.GetInt("coin"), 9);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(mFolder.path() / "notAFolder"), "a file");
}

TEST_F(PrefsStoreTest, RowsOfNoKnownTypeAreIgnoredWithOneWarning) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        store.SetInt("ok", 3);
        ASSERT_TRUE(store.Save());
    }
    {
        RawDb db(File());
        // The table accepts all four rows, so the store has to reject them when it loads. One
        // holds a blob, 5000000000 is beyond the int32 limit of 2147483647, 9 is no known type,
        // and 1e300 is beyond the float limit of about 3.4e38.
        db.Exec("INSERT INTO prefs VALUES ('blob', 2, x'00'), ('big', 0, 5000000000), ('kind9', 9, 1), "
                "('huge', 1, 1e300)");
    }
    LogCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // The bad rows are summed up in one message with their count, and the good row beside them
    // still loads.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("4 entries"));
    EXPECT_EQ(store.GetInt("ok"), 3);
    // The row is still in the file at this point, but the store treats its key as absent.
    EXPECT_FALSE(store.HasKey("big"));
    store.SetInt("big", 1);  // the game's own write replaces the unreadable row
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(RawDb(File()).Committed("big"), 1);
}

}  // namespace
