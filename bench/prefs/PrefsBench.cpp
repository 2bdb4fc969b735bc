// The game saves after almost every set, so the cost that matters is a set followed by Save.
// The floor is plain SQLite doing the same durable upsert-and-commit on the same table with the
// same pragmas; the ratio is our cost over it. Files go to the temporary folder (TMPDIR), so
// point TMPDIR at the disk you care about: the numbers are mostly fsync.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "engine/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int sPairs = 1000;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "motobrawl-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) mPath = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }
    const fs::path& path() const { return mPath; }

private:
    fs::path mPath;
};

void SetAndSave1000(benchmark::State& state) {
    ScratchFolder folder;
    PrefsStore store;
    if (!store.Open(folder.path() / "prefs.db")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int32_t coin = 0;
    for (auto _ : state) {
        for (int i = 0; i < sPairs; ++i) {
            store.SetInt("coin", ++coin);
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * sPairs);
}
BENCHMARK(SetAndSave1000)->Unit(benchmark::kMillisecond);

void SqliteFloor1000(benchmark::State& state) {
    ScratchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "floor.db").c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, kind, value) VALUES (?1, 0, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    int coin = 0;
    for (auto _ : state) {
        for (int i = 0; i < sPairs; ++i) {
            sqlite3_step(begin);
            sqlite3_reset(begin);
            sqlite3_bind_text(upsert, 1, "coin", 4, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, ++coin);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
            if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
            sqlite3_reset(commit);
        }
    }
    state.SetItemsProcessed(state.iterations() * sPairs);
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(SqliteFloor1000)->Unit(benchmark::kMillisecond);

// Reads come from memory: no SQL once the store is open.
void GetInt(benchmark::State& state) {
    ScratchFolder folder;
    PrefsStore store;
    store.Open(folder.path() / "prefs.db");
    for (int i = 0; i < 200; ++i)
        store.SetInt("key" + std::to_string(i), i);
    store.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("key150"));
}
BENCHMARK(GetInt);

/// Prints as usual and keeps each benchmark's fastest real time per iteration for the ratio
/// line: with --benchmark_repetitions the fastest run is the one an fsync stall did not hit.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            auto [it, added] = mSeconds.emplace(run.benchmark_name(), seconds);
            if (!added && seconds < it->second) it->second = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> mSeconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.mSeconds.find("SetAndSave1000");
    const auto floor = reporter.mSeconds.find("SqliteFloor1000");
    if (ours != reporter.mSeconds.end() && floor != reporter.mSeconds.end() && floor->second > 0)
        std::printf("ratio prefs_set_and_save %.3f\n", ours->second / floor->second);
    return 0;
}
