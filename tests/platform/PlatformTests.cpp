/*
 * Checks that Platform belongs to its World: installed services are found again through
 * Platform::Of, gaps are filled on request, and a new world shares nothing with the last.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "platform/account/ScriptedAccountSdk.h"
#include "platform/common/Platform.h"
#include "platform/events/ScriptedEventLog.h"
#include "support/LogCapture.h"

TEST(Platform, InstalledServicesAreUsedAndMissingOnesFallBackToTheDesktop) {
    World world;
    Platform& platform = Platform::Of(world);
    PlatformServices doubles;
    auto events = std::make_unique<ScriptedEventLog>();
    // The raw pointer must be taken before the move, which leaves events null. The platform then
    // owns the log, so the pointer is good only while that service stays installed.
    ScriptedEventLog* log = events.get();
    doubles.events = std::move(events);
    platform.Install(std::move(doubles));
    Platform::Of(world).events().LogEvent("gt_start", std::nullopt);
    EXPECT_EQ(log->events().size(), 1u);

    // Capture starts before account() is called, because that call fills the gap and logs it.
    LogCapture logs;
    AccountSdk& account = platform.account();
    EXPECT_TRUE(logs.Contains("no account service installed"));
    EXPECT_EQ(account.moduleNames().size(), 3u);
    EXPECT_EQ(&platform.events(), log) << "filling a default keeps what was installed";
}

TEST(Platform, EachWorldStartsClean) {
    {
        World world;
        Platform::Of(world).java().CallStatic("A", "b");
        Platform::Of(world).screen().setQualityLevel(2);
    }
    World world;
    EXPECT_TRUE(Platform::Of(world).java().calls().empty());
    EXPECT_EQ(Platform::Of(world).screen().qualityLevel(), 0);
}
