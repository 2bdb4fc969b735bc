/*
 * Checks Random as a repeatable generator: equal seeds must give equal draws, and the ranges,
 * shapes, shuffles and GUIDs built on those draws must keep their promises. Seeds are fixed, so
 * the sampling loops give the same outcome on each run instead of failing by chance. Order matters
 * within a test, because a draw advances the generator and an added call shifts the values after
 * it.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

TEST(Random, SequenceIsFixedForASeedOnEveryPlatform) {
    // Reference values of xoshiro128** seeded through SplitMix64; a change here breaks saved replays.
    Random r(42);
    EXPECT_EQ(r.NextUInt(), 0x69e85a2au);
    EXPECT_EQ(r.NextUInt(), 0xf843fad0u);
    EXPECT_EQ(r.NextUInt(), 0x0105185fu);
    EXPECT_EQ(r.NextUInt(), 0x8a1f1ea6u);
    Random zero(0);
    EXPECT_EQ(zero.NextUInt(), 0xdec9045du);

    Random ranged(7);
    // Pins the mapping from raw bits to a range as well; changing that alone would also alter
    // seeded results.
    const int expected[] = {-1, -2, 1, 3, -1, -3, 2, -5};
    for (int e : expected)
        EXPECT_EQ(ranged.Range(-5, 5), e);
}

TEST(Random, SameSeedRepeatsAndReseedingRestarts) {
    Random a(123);
    Random b(123);
    Random other(124);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        EXPECT_EQ(a.Range(-100, 100), b.Range(-100, 100));
        EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
        // a and b stay in step because they make the same calls in the same order. The other
        // generator just has to differ from them at some point.
        differs |= va != other.Value();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.NewGuid(), b.NewGuid());

    a.Seed(9);
    const uint32_t first = a.NextUInt();
    // Moves the state on before reseeding, so a match below shows that Seed replaces the old state
    // entirely.
    a.NextUInt();
    a.Seed(9);
    EXPECT_EQ(a.NextUInt(), first);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(r.Range(0, 1), 0);
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);  // span overflows int
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random r(2);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        // Reversed float bounds still span the interval between them, unlike the integer overload.
        const float swapped = r.Range(1.0f, -1.0f);
        ASSERT_GE(swapped, -1.0f);
        ASSERT_LE(swapped, 1.0f);
    }
    // With 20000 draws over a span of 5, about 40 fall within 0.01 of either end, so both ends
    // must be approached.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
    EXPECT_EQ(r.Range(0.25f, 0.25f), 0.25f);
}

TEST(Random, GeometricSamplesLieWhereTheySay) {
    Random r(3);
    for (int i = 0; i < 500; ++i) {
        // The filled shapes get no tolerance: a sample may touch the boundary but not leave it.
        // Points on the sphere are allowed rounding error.
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(Random, ShuffleIsAPermutationAndChooseStaysInTheList) {
    Random r(4);
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items;
    r.Shuffle(shuffled);
    EXPECT_NE(shuffled, items);  // 1 in 20! chance of a false failure, fixed by the seed anyway
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, items);

    std::vector<int> empty;
    r.Shuffle(empty);
    std::vector<int> one{7};
    r.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    std::set<int> chosen;
    for (int i = 0; i < 200; ++i)
        chosen.insert(r.Choose(items));
    // Two hundred draws give each of the 20 items about ten chances, so a missing one would point
    // to an index that can't be reached.
    EXPECT_EQ(chosen.size(), items.size());
    // For a count of zero the answer is 0, which is no valid element, so callers must check for an
    // empty list themselves.
    EXPECT_EQ(r.Index(0), 0u);
}

TEST(Random, GuidsAreVersion4LowercaseHex) {
    Random r(5);
    const std::string g = r.NewGuid();
    ASSERT_EQ(g.size(), 36u);
    for (size_t i = 0; i < g.size(); ++i) {
        SCOPED_TRACE(i);
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at these positions.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(g[i], '-');
        } else {
            EXPECT_TRUE((g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f'));
        }
    }
    EXPECT_EQ(g[14], '4');
    // The variant digit starts with the bits 10, which leaves 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos);

    const std::string plain = r.NewGuid(false);
    EXPECT_EQ(plain.size(), 32u);
    EXPECT_EQ(plain.find('-'), std::string::npos);
    // Two dashes precede the version digit in the long form, so it moves from 14 to 12 here.
    EXPECT_EQ(plain[12], '4');
    EXPECT_NE(r.NewGuid(), g);
}

TEST(Random, GlobalIsOneSharedSource) {
    // Seeding through this reference affects all users of the global generator, and the test
    // leaves it seeded for whatever runs next.
    Random& global = Random::Global();
    EXPECT_EQ(&global, &Random::Global());
    global.Seed(77);
    const int first = Random::Global().Range(0, 1000000);
    global.Seed(77);
    EXPECT_EQ(global.Range(0, 1000000), first);
}
