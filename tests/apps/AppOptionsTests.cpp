#include "apps/motobrawl/cli/AppOptions.h"

#include <gtest/gtest.h>

TEST(AppOptions, ReadsEveryFlagInBothSpellings) {
    std::string error;
    const auto o = AppOptions::Parse({"--headless", "--frames", "600", "--seed=42", "--data-dir", "/tmp/d",
                                      "--assets=/a", "--screenshot", "out.png"},
                                     error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 600);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->assetsDir, "/a");
    EXPECT_EQ(o->screenshot, "out.png");
}

TEST(AppOptions, RejectsBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option"},    {{"--frames"}, "needs a value"},
        {{"--frames", "0"}, "positive"},    {{"--frames", "12x"}, "positive"},
        {{"--seed", "-3"}, "non-negative"}, {{"--headless=yes"}, "unknown option"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(AppOptions, PassesThePlatformSimulationFlagsThrough) {
    std::string error;
    const auto o =
        AppOptions::Parse({"--headless", "--login=cancel", "--compliance=timeout", "--ads=nofill"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->simulation.login, LoginChoice::Cancel);
    EXPECT_FALSE(o->simulation.complianceCode.has_value());
    EXPECT_EQ(o->simulation.ads, AdsChoice::NoFill);
    EXPECT_TRUE(o->simulation.headless);
    EXPECT_FALSE(AppOptions::Parse({"--rewarded=sometimes"}, error));
    EXPECT_NE(AppOptions::Usage().find("--rewarded"), std::string::npos);
}
