// The executable played by a script, headless, from a fresh data folder: the first level ridden
// into the deadly sign in the middle of the road, the free revive taken, the gap on the left
// taken, the finish, and the result's claim with its video.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/events/AnalyticsFileReader.h"
#include "support/TempFolder.h"

namespace {

/// "event result/method" of every end-of-run event, in the order they were written.
std::vector<std::string> EndOfRunEvents(const std::vector<AnalyticsRecord>& records) {
    std::vector<std::string> out;
    for (const AnalyticsRecord& r : records) {
        if (!r.parameters) continue;
        const EventParameters& p = *r.parameters;
        if (r.event == "gt_end_play")
            out.push_back("gt_end_play " + p.value("result", "") + " " + p.value("behavior", ""));
        else if (r.event == "gt_revive")
            out.push_back("gt_revive " + p.value("method", ""));
        else if (r.event == "gt_get_coins")
            out.push_back("gt_get_coins " + p.value("coin_type", "") + " " + p.value("method", ""));
    }
    return out;
}

TEST(MotobrawlScriptedRun, ACrashTheFreeReviveAndAWonLevelWriteTheirEventsInOrder) {
    TempFolder data;
    const std::string command = std::string("\"") + MOTOBRAWL_EXE +
                                "\" --headless --seed 7 --frames 3000 --input \"" + MOTOBRAWL_FIXTURES_DIR +
                                "/input/end-of-run.json\" --data-dir \"" + data.path().string() + "\" > \"" +
                                (data.path() / "run.log").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto records = AnalyticsFileReader::Read(data.path() / "analytics.jsonl");
    EXPECT_EQ(EndOfRunEvents(records), (std::vector<std::string>{
                                           "gt_end_play fail noads",
                                           "gt_revive noads",
                                           // The opening level's boosts meet its urgent task.
                                           "gt_get_coins diamond UrgentTask",
                                           "gt_get_coins coin normal_result_ad",
                                           "gt_get_coins flag complete_level",
                                           "gt_end_play success none",
                                       }));
    for (const AnalyticsRecord& r : records)
        if (r.event == "gt_end_play" && r.parameters && r.parameters->value("result", "") == "fail") {
            EXPECT_EQ(r.parameters->value("deathType", ""), "obstacle");
        }

    // The claim's second comes and the next level's lobby follows.
    bool nextLevel = false;
    bool won = false;
    for (const AnalyticsRecord& r : records) {
        if (r.event == "gt_end_play" && r.parameters && r.parameters->value("result", "") == "success")
            won = true;
        if (won && r.parameters && r.parameters->value("play_lev", 0) == 2) nextLevel = true;
    }
    EXPECT_TRUE(nextLevel) << "no event of the second level after the win";
}

}  // namespace
