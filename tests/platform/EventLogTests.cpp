/*
 * Checks how events reach analytics.jsonl and come back: FileEventLog writes one JSON line per
 * event and AnalyticsFileReader turns the lines into records. Each file test works in its own
 * TempFolder, and the torn-line test writes its damaged file by hand before a log opens it. The
 * last test covers ScriptedEventLog, the double that keeps events in memory and throws when told
 * to.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/core/World.h"
#include "platform/events/AnalyticsFileReader.h"
#include "platform/events/FileEventLog.h"
#include "platform/events/ScriptedEventLog.h"
#include "support/LogCapture.h"

namespace {
// Binary mode shows the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so callers check for that before using back().
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(FileEventLog, WritesOneCompleteLinePerEventBeforeReturning) {
    World world;
    TempFolder folder;
    FileEventLog log(folder.path());
    EventParameters p = EventParameters::object();
    p["time"] = 29.5;
    p["AppTag"] = "android_share";
    log.LogEvent("Event_GameRunTime", p);
    // Read while the log is still open: flushed per event.
    const std::string text = ReadAll(folder.path() / "analytics.jsonl");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    log.LogEvent("gt_plain", std::nullopt);
    log.LogEvent("gt_empty", EventParameters::object());

    const auto records = AnalyticsFileReader::Read(log.filePath());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].event, "Event_GameRunTime");
    // A map sorted by key would print AppTag first, since 'A' sorts before 't'.
    EXPECT_EQ(records[0].parameters->dump(), R"({"time":29.5,"AppTag":"android_share"})") << "order kept";
    EXPECT_FALSE(records[0].time.empty());
    EXPECT_FALSE(records[1].parameters.has_value()) << "no map is not an empty map";
    EXPECT_TRUE(records[2].parameters->empty());
}

TEST(FileEventLog, ReaderSkipsATornLastLineAndWarnsOnBadLinesElsewhere) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    {
        std::ofstream out(file, std::ios::binary);
        // Lines a and b parse, "not json" is complete but bad, and c stops inside a key with no
        // newline. That gives two records and one warning.
        out << R"({"event":"a"})"
            << "\n"
            << "not json\n"
            << R"({"event":"b"})"
            << "\n"
            << R"({"event":"c","param)";
    }
    LogCapture logs;
    const auto records = AnalyticsFileReader::Read(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].event, "a");
    EXPECT_EQ(records[1].event, "b");
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1u) << "the torn tail is expected after a crash; line 2 is not";

    // The next run closes the torn line off before writing, so its own first event is not glued to it.
    World world;
    FileEventLog log(folder.path());
    // Without a newline first, d would continue the torn c line and both would be unreadable. The
    // three records are a, b and d.
    log.LogEvent("d", std::nullopt);
    const auto again = AnalyticsFileReader::Read(file);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2].event, "d");
}

TEST(FileEventLog, ThrowsWhenItCannotWrite) {
    // A log with no folder can be built; the failure shows at the first LogEvent.
    FileEventLog unset;
    EXPECT_THROW(unset.LogEvent("x", std::nullopt), std::runtime_error);
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the blocking file exists before
    // the log tries to write.
    std::ofstream(folder.path() / "blocker") << "a file where the folder should be";
    FileEventLog blocked(folder.path() / "blocker");
    EXPECT_THROW(blocked.LogEvent("x", std::nullopt), std::runtime_error);
}

TEST(ScriptedEventLog, RecordsAndThrowsOnRequest) {
    ScriptedEventLog log;
    log.LogEvent("a", std::nullopt);
    // Only the next call throws: b is lost and the following a is recorded, which leaves two
    // events, both named a.
    log.ThrowOnce("sdk down");
    EXPECT_THROW(log.LogEvent("b", std::nullopt), std::runtime_error);
    log.LogEvent("a", EventParameters{{"value", 1}});
    ASSERT_EQ(log.Named("a").size(), 2u);
    EXPECT_EQ(log.events().size(), 2u) << "a thrown event is lost";
    log.SetThrowing("always");
    EXPECT_THROW(log.LogEvent("c", std::nullopt), std::runtime_error);
    EXPECT_THROW(log.LogEvent("c", std::nullopt), std::runtime_error);
}
