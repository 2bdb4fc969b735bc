// The executable's own run: a headless start writes the platform's event log into the data
// folder, with the start-up event and its common fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/events/AnalyticsFileReader.h"
#include "support/TempFolder.h"

namespace {

TEST(MotobrawlRun, AHeadlessStartLogsItsInitEventWithTheCommonFields) {
    TempFolder data;
    const std::string command = std::string("\"") + MOTOBRAWL_EXE +
                                "\" --headless --frames 600 --data-dir \"" + data.path().string() +
                                "\" > \"" + (data.path() / "run.log").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto records = AnalyticsFileReader::Read(data.path() / "analytics.jsonl");
    const AnalyticsRecord* init = nullptr;
    for (const AnalyticsRecord& r : records)
        if (r.event == "gt_init_info") init = &r;
    ASSERT_NE(init, nullptr) << "no gt_init_info among " << records.size() << " events";
    ASSERT_TRUE(init->parameters);
    EXPECT_EQ(init->parameters->at("play_lev"), 1);
    EXPECT_EQ(init->parameters->at("ectype_name"), 1);
    EXPECT_EQ(init->parameters->at("AppTag"), "android_share");
    EXPECT_EQ(init->parameters->at("ABT").get<std::string>().rfind("v", 0), 0u);
}

}  // namespace
