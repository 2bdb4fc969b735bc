/*
 * Checks how the executable's arguments become AppOptions. The tests feed argument lists to
 * AppOptions::Parse and compare the resulting fields, or look for a telling part of the error
 * message when the list must be refused. Two of them go beyond parsing: one asks CanRun about a
 * combination of options that each parse well, the other follows how ChooseSeed picks a seed and
 * logs it.
 */
#include "apps/motobrawl/cli/AppOptions.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

TEST(AppOptions, ReadsEveryFlagInBothSpellings) {
    std::string error;
    // Both spellings are mixed in one list, so an option that took too many or too few words would
    // upset the ones after it. --headless comes first because it takes no value and must leave
    // --frames alone.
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
    // Each fragment is only a part of the message, which leaves the rest of the wording free.
    // "12x" makes sure trailing characters are not dropped from a number, and "--headless=yes"
    // that a flag without a value is refused when given one.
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
    // The app's own flag must reach the simulation options too, where it brings AnswerDelaySeconds
    // from 0.5 down to 0.
    EXPECT_TRUE(o->simulation.headless);
    EXPECT_FALSE(AppOptions::Parse({"--rewarded=sometimes"}, error));
    EXPECT_NE(AppOptions::Usage().find("--rewarded"), std::string::npos);
}

TEST(AppOptions, ReadsTheScreenAndItsSafeArea) {
    std::string error;
    const auto o = AppOptions::Parse({"--size", "1080x1920", "--safe-area=notch"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_EQ(o->safeArea, *SafeAreaInsets::Parse("notch", error));
    const auto d = AppOptions::Parse({}, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->width, 540) << "the window's size unless asked";
    EXPECT_EQ(d->height, 960);
    EXPECT_EQ(d->safeArea, SafeAreaInsets());

    // "0x960" is meant as width 0 by height 960, so it checks that a zero dimension is refused.
    for (const char* bad :
         {"--size=540", "--size=0x960", "--size=axb", "--safe-area=1,2", "--safe-area=moon"}) {
        EXPECT_FALSE(AppOptions::Parse({bad}, error)) << bad;
        // The fragment looked for is the text before the equals sign, so "--size=540" has to
        // produce a message that names "--size".
        EXPECT_NE(error.find(std::string(bad).substr(0, std::string(bad).find('='))), std::string::npos)
            << error;
    }
}

TEST(AppOptions, RefusesAScreenshotOfAHeadlessRun) {
    std::string error;
    const auto headless =
        AppOptions::Parse({"--headless", "--frames", "5", "--screenshot", "out.png"}, error);
    // Parsing succeeds although the options conflict; the refusal and its message come from
    // CanRun.
    ASSERT_TRUE(headless) << error;
    EXPECT_FALSE(headless->CanRun(error));
    EXPECT_NE(error.find("--screenshot needs a window"), std::string::npos) << error;
    const auto windowed = AppOptions::Parse({"--frames", "5", "--screenshot", "out.png"}, error);
    ASSERT_TRUE(windowed) << error;
    EXPECT_TRUE(windowed->CanRun(error));
}

TEST(AppOptions, SeedsFromEntropyUnlessGivenAndLogsTheSeed) {
    std::string error;
    const auto drawn = AppOptions::Parse({"--headless"}, error);
    const auto given = AppOptions::Parse({"--seed", "77"}, error);
    ASSERT_TRUE(drawn && given) << error;
    // A counter in place of real entropy makes the draws predictable, 1000 and then 1001, and
    // `draws` shows whether a given seed caused one.
    uint64_t next = 1000;
    int draws = 0;
    const auto entropy = [&] {
        ++draws;
        return next++;
    };
    LogCapture capture;
    EXPECT_EQ(drawn->ChooseSeed(entropy), 1000u);
    EXPECT_EQ(drawn->ChooseSeed(entropy), 1001u) << "each start draws afresh";
    EXPECT_EQ(given->ChooseSeed(entropy), 77u);
    EXPECT_EQ(draws, 2) << "--seed is kept exactly, without a draw";
    EXPECT_TRUE(capture.Contains("--seed 1001"));
    EXPECT_TRUE(capture.Contains("--seed 77"));
    EXPECT_NE(AppOptions::SystemEntropy(), AppOptions::SystemEntropy()) << "64 bits colliding by chance";
}
