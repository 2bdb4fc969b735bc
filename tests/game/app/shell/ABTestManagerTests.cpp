/*
 * Exercises the drawing, storing and reading of test buckets. A Set call draws a bucket or keeps
 * the one stored in Prefs under "abtest_" plus the test's name, and Get then returns it for the
 * current run. Calls without a name use one built from the app version, such as v1.0.0. Fixed sets
 * a bucket without storing it, and the shell reaches the same draw through GameShell.
 */
#include "game/app/shell/ABTestManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/app/shell/QZApplicationImp.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

TEST(ABTestManager, WeightsTwoOneOneOneGiveTwoFifthsToTheFirstBucket) {
    GameTestWorld t;
    Random::Global().Seed(20240310);
    std::array<int, 5> counts{};
    // Each draw saves the store, so the sample is small; the seed makes it repeat exactly.
    constexpr int sDraws = 300;
    for (int i = 0; i < sDraws; ++i) {
        const std::string name = "t" + std::to_string(i);
        ABTestManager::SetWithWeights(name, {2, 1, 1, 1});
        const int bucket = ABTestManager::Get(name);
        ASSERT_GE(bucket, 0);
        ASSERT_LT(bucket, 4);
        ++counts[size_t(bucket)];
        EXPECT_EQ(Prefs::GetInt("abtest_" + name, -1), bucket);
    }
    // The weights add up to 5, so bucket 0 expects 2/5 of 300 draws, or 120; the tolerance accepts
    // about 90 to 150.
    EXPECT_NEAR(counts[0] / double(sDraws), 0.4, 0.1);
    // One fifth of 300 is 60, and 0.08 allows about 24 draws either way.
    for (size_t b = 1; b < 4; ++b)
        EXPECT_NEAR(counts[b] / double(sDraws), 0.2, 0.08) << "bucket " << b;
}

TEST(ABTestManager, AllZeroWeightsGiveTheBucketPastTheEnd) {
    GameTestWorld t;
    ABTestManager::SetWithWeights("zero", {0, 0});
    // With a total weight of zero no bucket can win, and the result is the number of weights: 2
    // here, one past the last index. Code that indexes by bucket has to allow for it.
    EXPECT_EQ(ABTestManager::Get("zero"), 2);
    EXPECT_EQ(Prefs::GetInt("abtest_zero"), 2);
}

TEST(ABTestManager, StoredBucketIsKeptOnlyWhenItIsOneOfTheWeights) {
    struct Case {
        const char* why;
        int stored;
        bool kept;
    };
    const Case cases[] = {
        {"in range", 3, true},
        {"zero", 0, true},
        {"past the weights", 4, false},
        {"negative", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameTestWorld t;
        Prefs::SetInt("abtest_v1.0.0", c.stored);
        ABTestManager::SetWithWeights({2, 1, 1, 1});
        const int bucket = ABTestManager::Get();
        if (c.kept) {
            EXPECT_EQ(bucket, c.stored);
        } else {
            // The replacement is a random draw, so its range is checked, and that it overwrote the
            // stored value.
            EXPECT_GE(bucket, 0);
            EXPECT_LT(bucket, 4);
            EXPECT_EQ(Prefs::GetInt("abtest_v1.0.0"), bucket);
        }
    }
}

TEST(ABTestManager, ABucketPerVersionSurvivesAFreshHost) {
    // Lives outside the inner scopes so that all three hosts share one data folder.
    TempFolder data;
    int first = -1;
    {
        GameTestWorld t;
        t.UseDataFolder(data.path());
        // With 1000 buckets a second draw would rarely match the first by chance, so an equal
        // value later points to the store.
        ABTestManager::Set(1000);
        first = ABTestManager::Get();
        EXPECT_EQ(ABTestManager::autoName(), "v1.0.0");
        EXPECT_EQ(ABTestManager::abtValue(), "v1.0.0." + std::to_string(first));
    }
    {
        GameTestWorld t;
        t.UseDataFolder(data.path());
        EXPECT_EQ(ABTestManager::Get(), 0);  // nothing until the test is set again
        Random::Global().Seed(first + 1);    // a different draw would show
        ABTestManager::Set(1000);
        EXPECT_EQ(ABTestManager::Get(), first);
    }
    GameTestWorld t;
    t.UseDataFolder(data.path());
    t.device->SetAppVersion("1.1.0");
    ABTestManager::Set(2);
    EXPECT_TRUE(Prefs::HasKey("abtest_v1.1.0"));
    EXPECT_EQ(Prefs::GetInt("abtest_v1.0.0"), first);  // older versions keep theirs
}

TEST(ABTestManager, FixedIsForThisRunOnlyAndTheListReadsInOrder) {
    LogCapture log;
    GameTestWorld t;
    EXPECT_EQ(ABTestManager::ToString(), "");
    ABTestManager::Fixed(3);
    EXPECT_EQ(ABTestManager::abtValue(), "v1.0.0.3");
    EXPECT_FALSE(Prefs::HasKey("abtest_v1.0.0"));
    ABTestManager::Fixed("btest", 1);
    ABTestManager::Fixed("atest", 0);
    // The list follows the order in which tests were first set, not the alphabet: btest stays
    // ahead of atest.
    ABTestManager::Fixed(2);  // an update keeps its place
    EXPECT_EQ(ABTestManager::ToString(), "v1.0.0-2,btest-1,atest-0");
    // A test that was never set reads as 0, the same as a real bucket 0.
    EXPECT_EQ(ABTestManager::Get("never"), 0);
    ABTestManager::Log("bucket drawn");
    EXPECT_TRUE(log.Contains("<color=#FFFF00>bucket drawn</color>"));
}

TEST(ABTestManager, TheShellDrawsTheVersionBucketForTheDataLayer) {
    GameTestWorld t;
    auto* shell = t.world.CreateObject("Shell")->AddComponent<QZApplicationImp>();
    ASSERT_EQ(GameShell::Current(), static_cast<GameShell*>(shell));
    // Bucket 0 has no weight, so bucket 1 is certain and no seed is needed.
    GameShell::Current()->SetABTestWithWeights({0, 1});
    EXPECT_EQ(ABTestManager::Get(), 1);
    EXPECT_EQ(Prefs::GetInt("abtest_v1.0.0"), 1);
    t.world.DestroyImmediate(&shell->object());
    EXPECT_EQ(GameShell::Current(), nullptr);
}

}  // namespace
