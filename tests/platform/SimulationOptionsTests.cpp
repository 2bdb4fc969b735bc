/*
 * Checks the command-line flags that choose simulated login, compliance and ad outcomes.
 * ParseArgument takes one argument at a time, writes into the options it is given, and reports
 * Handled, NotHandled or Error, so other flags can pass on to another parser.
 */
#include <gtest/gtest.h>

#include "platform/sim/SimulationOptions.h"

using FlagResult = SimulationOptions::FlagResult;

TEST(SimulationOptions, ParsesEachChoiceAndLeavesOtherFlagsAlone) {
    struct Case {
        const char* arg;
        FlagResult result;
    };
    // The name must match up to the equals sign: --loginx is not ours, while a bare --login is
    // ours but lacks a value. Values are case-sensitive, so OK is refused. A code must be a number
    // to its end, so 5x fails. late may stand alone, but late: with nothing after it is an error.
    const Case cases[] = {
        {"--login=ok", FlagResult::Handled},
        {"--login=timeout", FlagResult::Handled},
        {"--compliance=1050", FlagResult::Handled},
        {"--compliance=timeout", FlagResult::Handled},
        {"--ads=nofill", FlagResult::Handled},
        {"--rewarded=close", FlagResult::Handled},
        {"--headless", FlagResult::NotHandled},
        {"--frames=3", FlagResult::NotHandled},
        {"--loginx=ok", FlagResult::NotHandled},
        {"--login", FlagResult::Error},
        {"--login=OK", FlagResult::Error},
        {"--ads=", FlagResult::Error},
        {"--compliance=5x", FlagResult::Error},
        {"--compliance=", FlagResult::Error},
        {"--rewarded=skip", FlagResult::Error},
        {"--login=initfail", FlagResult::Handled},
        {"--login=noid", FlagResult::Handled},
        {"--compliance=late", FlagResult::Handled},
        {"--compliance=late:9002", FlagResult::Handled},
        {"--compliance=then:1050", FlagResult::Handled},
        {"--compliance=late:", FlagResult::Error},
        {"--compliance=then:x", FlagResult::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        // Fresh options and error text for each case, so no earlier case can affect the next.
        SimulationOptions o;
        std::string error;
        EXPECT_EQ(SimulationOptions::ParseArgument(c.arg, o, error), c.result);
        // The text is filled exactly when the result is Error; a flag that is not ours leaves it
        // empty too.
        EXPECT_EQ(error.empty(), c.result != FlagResult::Error);
    }
}

TEST(SimulationOptions, StoresTheChosenValues) {
    SimulationOptions o;
    std::string error;
    // The four flags share one options object, so each must set its own field and leave the
    // others.
    for (const char* a : {"--login=cancel", "--compliance=9002", "--ads=hang", "--rewarded=fail"})
        ASSERT_EQ(SimulationOptions::ParseArgument(a, o, error), FlagResult::Handled);
    EXPECT_EQ(o.login, LoginChoice::Cancel);
    EXPECT_EQ(o.complianceCode, 9002);
    EXPECT_EQ(o.ads, AdsChoice::Hang);
    EXPECT_EQ(o.rewarded, RewardedChoice::Fail);
    ASSERT_EQ(SimulationOptions::ParseArgument("--compliance=timeout", o, error), FlagResult::Handled);
    // No code stands for a check that is not answered, so the 9002 stored above must be cleared.
    EXPECT_FALSE(o.complianceCode.has_value());
    ASSERT_EQ(SimulationOptions::ParseArgument("--compliance=late:1000", o, error), FlagResult::Handled);
    EXPECT_EQ(o.complianceCode, 1000);
    EXPECT_TRUE(o.complianceLate);
    ASSERT_EQ(SimulationOptions::ParseArgument("--compliance=then:1100", o, error), FlagResult::Handled);
    // then:1100 means 500 first and 1100 after entry. It replaces the 1000 from late:1000 and
    // resets the late flag, so no part of the earlier choice survives.
    EXPECT_EQ(o.complianceCode, 500) << "the last choice wins whole";
    EXPECT_FALSE(o.complianceLate);
    EXPECT_EQ(o.complianceAfterEntry, 1100);
}

TEST(SimulationOptions, UsageListsEveryChoice) {
    const std::string usage = SimulationOptions::Usage();
    // Matched as substrings: the text around them may change, but the spelling and order of the
    // choices may not.
    for (const char* s : {"--login=ok|cancel|error|timeout|initfail|noid",
                          "--compliance=CODE|timeout|late|late:CODE|then:CODE",
                          "--ads=fill|nofill|error|hang", "--rewarded=finish|close|fail"})
        EXPECT_NE(usage.find(s), std::string::npos) << s;
}
