/*
 * Pins down the geometry of a road that can fork: centre line, half width, slope and choice of
 * branch. The first tests ask by piece id and local z, and the later ones go through a map lookup
 * by world position, which adds the piece's origin to the same curves. The fixture road is
 * therefore shifted 10 along x, so a query that drops the origin is off by 10. Output variables
 * are often filled with wrong values or reused between calls, so that an expected zero or false
 * has to be written by the query itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/world/Theme30Route.h"

namespace {

// Stands in for the race map's piece lookup: pieces laid end to end along z.
struct PieceRow {
    int32_t id;
    // World z of the piece's start. Rows must be spaced by the piece length, because the lookup
    // returns the first row that contains the position.
    float originZ;
    float originX;
};

struct RoadLookup {
    std::vector<PieceRow> pieces;
    // Mutable because the route functions take the lookup as a const pointer, yet the test counts
    // the calls.
    mutable int surfaceQuestions = 0;

    // The range is half open: world z 120 belongs to piece 9 at local z 0, not to the end of piece
    // 4. A miss writes zero to all three outputs.
    bool TryGetTheme30Road(const Vec3& position, int32_t& id, float& z, float& originX) const {
        for (const PieceRow& piece : pieces) {
            if (piece.originZ <= position.z && position.z < piece.originZ + Theme30Route::sPieceLength) {
                id = piece.id;
                z = position.z - piece.originZ;
                originX = piece.originX;
                return true;
            }
        }
        id = 0;
        z = originX = 0.0f;
        return false;
    }
    // Answers true at any position, even beyond the pieces, so a false from HasSurface cannot come
    // from here.
    bool TryGetTheme30Surface(const Vec3& position, RaycastHit& hit) const {
        ++surfaceQuestions;
        hit.point = Vec3(position.x, 0.0f, position.z);
        return true;
    }
};

// A plain piece, the fork 4 -> 9 -> 10, then piece 3, all shifted 10 to the right.
RoadLookup ForkedRoad() {
    // The fork runs from world z 60 to 240, and world z 150 is its middle: piece 9 at local z 30.
    return {
        {{2, 0.0f, 10.0f}, {4, 60.0f, 10.0f}, {9, 120.0f, 10.0f}, {10, 180.0f, 10.0f}, {3, 240.0f, 10.0f}}};
}

}  // namespace

TEST(Theme30Route, CentreAndHalfWidthFollowThePieceTable) {
    struct Case {
        const char* why;
        int32_t id;
        float z;
        bool inner;
        float center;
        float halfWidth;
    };
    // The opening rows follow from u = pi * z / 180 with z = 12.5: sin^2 u is 0.0468461 and sin 6u
    // is 0.9659258. The outer centre is 21 sin^2 u, the inner one sin^2 u * (3 sin 6u - 8). At the
    // fork's middle sin^2 u is 1 and sin 6u is 0, which leaves 21 and -8.
    const Case cases[] = {
        {"fork middle, outer branch", 9, 30.0f, false, 21.0f, 3.6f},
        {"fork middle, inner branch", 9, 30.0f, true, -8.0f, 2.35f},
        {"half way into the opening, outer", 4, 12.5f, false, 21.0f * 0.0468461f, 4.7f},
        {"half way into the opening, inner", 4, 12.5f, true, 0.0468461f * (3.0f * 0.9659258f - 8.0f), 4.075f},
        {"fork opens as one road", 4, 0.0f, true, 0.0f, 5.8f},
        {"fork closes as one road", 10, 60.0f, false, 0.0f, 5.8f},
        {"piece 2 bends left", 2, 30.0f, false, -2.4f, 4.55f},
        {"piece 3 bends right", 3, 30.0f, false, 2.4f, 4.55f},
        {"the branch is ignored off a fork", 3, 30.0f, true, 2.4f, 4.55f},
        {"piece 5 narrows in place", 5, 30.0f, false, 0.0f, 3.7f},
        {"piece 7", 7, 30.0f, false, -1.6f, 4.2f},
        {"plain piece ends", 2, 0.0f, false, 0.0f, 5.8f},
        {"unknown piece is straight", 1, 30.0f, false, 0.0f, 5.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(Theme30Route::Center(c.id, c.z, c.inner), c.center, 1e-4f);
        // Width answers half the road's width. Half way into the opening the outer value 4.7 lies
        // midway between 5.8 and 3.6, and the inner 4.075 midway between 5.8 and 2.35.
        EXPECT_NEAR(Theme30Route::Width(c.id, c.z, c.inner), c.halfWidth, 1e-5f);
    }
    // Piece 10 is the third of the fork, so its local 15 becomes 2 * 60 + 15. Fork z 90 is piece 9
    // at local 30, hence the same 21 as in the table.
    EXPECT_FLOAT_EQ(Theme30Route::ForkZ(10, 15.0f), 135.0f);
    EXPECT_FLOAT_EQ(Theme30Route::ForkCenter(90.0f, false), 21.0f);
    EXPECT_TRUE(Theme30Route::IsFork(4) && Theme30Route::IsFork(9) && Theme30Route::IsFork(10));
    EXPECT_FALSE(Theme30Route::IsFork(0) || Theme30Route::IsFork(5) || Theme30Route::IsFork(11));
}

// Slope is measured from two Center samples, 0.25 behind and 0.25 ahead, which is why the
// derivative is matched with a tolerance.
TEST(Theme30Route, SlopeIsTheCentreLinesRateClampedAtThePieceEnds) {
    // In the middle of piece 3 the bend is at its widest: the centre line runs straight along z.
    EXPECT_NEAR(Theme30Route::Slope(3, 30.0f, false), 0.0f, 1e-4f);
    // A quarter in, it drifts right: d/dz 2.4 sin^2(pi z / 60) = 2.4 (pi / 60) sin(pi z / 30).
    EXPECT_NEAR(Theme30Route::Slope(3, 15.0f, false), 2.4f * Maths::Pi / 60.0f, 1e-3f);
    // At the start the sample behind the piece is clamped to its start, halving the difference.
    const float ahead = Theme30Route::Center(3, 0.25f, false);
    // Center(3, 0) is 0, so the result is (ahead - 0) / 0.5. The divisor stays at the full 0.5
    // although the clamped samples are only 0.25 apart.
    EXPECT_FLOAT_EQ(Theme30Route::Slope(3, 0.0f, false), ahead * 2.0f);
}

TEST(Theme30Route, SamplesTheBranchUnderAWorldPosition) {
    const RoadLookup road = ForkedRoad();
    // One sample serves all the calls below, so each successful call must overwrite what the
    // previous one left.
    Theme30Route::Sample sample;

    ASSERT_TRUE(Theme30Route::TrySample(&road, Vec3(0.0f, 0.0f, 150.0f), true, sample));
    EXPECT_EQ(sample.id, 9);
    EXPECT_TRUE(sample.inner);
    EXPECT_NEAR(sample.center, 10.0f - 8.0f, 1e-4f) << "measured from the piece's origin x";
    EXPECT_NEAR(sample.halfWidth, 2.35f, 1e-5f);
    // Piece 9 begins at world z 120 and at fork z 60, so the fork began at 120 - 60.
    EXPECT_FLOAT_EQ(sample.forkStart, 60.0f);

    ASSERT_TRUE(Theme30Route::TrySample(&road, Vec3(0.0f, 0.0f, 30.0f), true, sample));
    EXPECT_EQ(sample.id, 2);
    EXPECT_FALSE(sample.inner) << "piece 2 has one centre line";
    EXPECT_NEAR(sample.center, 10.0f - 2.4f, 1e-4f);
    EXPECT_FLOAT_EQ(sample.forkStart, 0.0f) << "off a fork, where the piece begins";

    // The fork starts at one world z wherever on it we stand; a piece's end belongs to the next piece.
    for (float z : {60.0f, 100.0f, 120.0f, 179.5f, 200.0f}) {
        // For z 200 the piece is 10 at local 20, which is fork z 140, and 200 - 140 gives 60
        // again.
        ASSERT_TRUE(Theme30Route::TrySample(&road, Vec3(0.0f, 0.0f, z), false, sample)) << z;
        EXPECT_FLOAT_EQ(sample.forkStart, 60.0f) << z;
    }
    ASSERT_TRUE(Theme30Route::TrySample(&road, Vec3(0.0f, 0.0f, 120.0f), false, sample));
    EXPECT_EQ(sample.id, 9);

    // World z 75 is piece 4 at local 15, where the outer centre is on its way from 0 to 21.
    ASSERT_TRUE(Theme30Route::TrySample(&road, Vec3(0.0f, 0.0f, 75.0f), false, sample));
    EXPECT_GT(sample.slope, 0.0f) << "the outer branch swings right as the fork opens";
    EXPECT_GT((sample.rotation() * Vec3::Forward()).x, 0.0f);
}

TEST(Theme30Route, OffTheRoadEveryQueryAnswersFalseAndZeroed) {
    const RoadLookup road = ForkedRoad();
    const RoadLookup* noMap = nullptr;
    for (const RoadLookup* map : {&road, noMap}) {
        SCOPED_TRACE(map ? "beyond the last piece" : "no map");
        // With a map, z 400 lies past the road's end at 300. Without one, z 150 would be on the
        // fork, so the null map alone causes the failure.
        const Vec3 position(3.0f, 0.0f, map ? 400.0f : 150.0f);
        Theme30Route::Sample sample;
        sample.id = 7;
        sample.center = 1.0f;
        EXPECT_FALSE(Theme30Route::TrySample(map, position, true, sample));
        EXPECT_EQ(sample.id, 0);
        EXPECT_FALSE(sample.inner);
        EXPECT_EQ(sample.center, 0.0f);
        EXPECT_EQ(sample.halfWidth, 0.0f);
        EXPECT_EQ(sample.forkStart, 0.0f);
        EXPECT_FALSE(Theme30Route::Contains(map, position, false, 0.0f));
        float minX = 5.0f, maxX = 5.0f;
        bool connected = true;
        EXPECT_FALSE(Theme30Route::TryBounds(map, position, false, 0.5f, minX, maxX, connected));
        EXPECT_EQ(minX, 0.0f);
        EXPECT_EQ(maxX, 0.0f);
        EXPECT_FALSE(connected);
        // False is also the answer for the outer branch, so off the road a caller gets outer by
        // default.
        EXPECT_FALSE(Theme30Route::NearestBranch(map, position));
    }
    RaycastHit hit;
    hit.distance = 4.0f;
    // A bare nullptr has no type from which the lookup type could be deduced, hence the cast.
    EXPECT_FALSE(Theme30Route::HasSurface(static_cast<const RoadLookup*>(nullptr), Vec3(), hit));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_TRUE(Theme30Route::HasSurface(&road, Vec3(1.0f, 5.0f, 2.0f), hit)) << "the map answers";
    EXPECT_EQ(road.surfaceQuestions, 1);
}

TEST(Theme30Route, ClampsAndContainsWithinTheShrunkBranch) {
    Theme30Route::Sample sample;
    sample.center = 2.0f;
    sample.halfWidth = 3.0f;
    // With no slope the reach is halfWidth - margin: 3 - 0.5 = 2.5 either side of 2, giving -0.5
    // to 4.5.
    EXPECT_FLOAT_EQ(sample.ClampX(10.0f, 0.5f), 4.5f);
    EXPECT_FLOAT_EQ(sample.ClampX(-10.0f, 0.5f), -0.5f);
    EXPECT_FLOAT_EQ(sample.ClampX(3.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(sample.ClampX(10.0f, 4.0f), 2.0f)
        << "a margin beyond the half width leaves the centre line";
    // The margin along x grows by sqrt(1 + slope^2), so at slope 1 a margin of 1 costs sqrt(2) of
    // the half width.
    sample.slope = 1.0f;
    EXPECT_NEAR(sample.ClampX(10.0f, 1.0f), 2.0f + 3.0f - Maths::Sqrt(2.0f), 1e-5f)
        << "a slanted branch takes the margin at right angles";

    const RoadLookup road = ForkedRoad();
    // Piece 9, local z 30: the outer branch spans 31 +- 3.6, the inner 2 +- 2.35.
    EXPECT_TRUE(Theme30Route::Contains(&road, Vec3(31.0f, 0.0f, 150.0f), false, 0.95f));
    // x 34 is inside the bare edge at 34.6 but outside 33.65, the edge less the margin.
    EXPECT_FALSE(Theme30Route::Contains(&road, Vec3(34.0f, 0.0f, 150.0f), false, 0.95f));
    // Only the requested branch counts: the same x is accepted for the outer branch above.
    EXPECT_FALSE(Theme30Route::Contains(&road, Vec3(31.0f, 0.0f, 150.0f), true, 0.95f));
    EXPECT_TRUE(Theme30Route::Contains(&road, Vec3(2.0f, 0.0f, 150.0f), true, 0.95f));
}

TEST(Theme30Route, BoundsJoinTheBranchesOnlyWhereTheyTouch) {
    const RoadLookup road = ForkedRoad();
    float minX = 0.0f, maxX = 0.0f;
    bool connected = true;

    // Here the outer road starts at 27.4 and the inner one ends at 4.35, so the bounds cover just
    // the requested branch.
    ASSERT_TRUE(Theme30Route::TryBounds(&road, Vec3(0.0f, 0.0f, 150.0f), false, 0.5f, minX, maxX, connected));
    EXPECT_FALSE(connected) << "the middle of the fork has two roads";
    EXPECT_NEAR(minX, 31.0f - 3.1f, 1e-4f);
    EXPECT_NEAR(maxX, 31.0f + 3.1f, 1e-4f);
    ASSERT_TRUE(Theme30Route::TryBounds(&road, Vec3(0.0f, 0.0f, 150.0f), true, 0.5f, minX, maxX, connected));
    EXPECT_FALSE(connected);
    // The inner branch weaves (its sin 6u term), so the margin is taken along its slope there.
    const float innerSlope = Theme30Route::Slope(9, 30.0f, true);
    // At the fork's middle sin^2 u is at its peak and contributes no slope. What remains is the
    // derivative of 3 sin 6u, 18 cos(3 pi) = -18 per unit of u, times pi / 180 per unit of z.
    EXPECT_NEAR(innerSlope, -18.0f * Maths::Pi / 180.0f, 1e-3f);
    const float innerHalf = 2.35f - 0.5f * std::sqrt(1.0f + innerSlope * innerSlope);
    EXPECT_NEAR(minX, 2.0f - innerHalf, 1e-4f);
    EXPECT_NEAR(maxX, 2.0f + innerHalf, 1e-4f);

    ASSERT_TRUE(Theme30Route::TryBounds(&road, Vec3(0.0f, 0.0f, 60.0f), true, 0.5f, minX, maxX, connected));
    EXPECT_TRUE(connected) << "where the fork opens both branches are one road";
    EXPECT_NEAR(minX, 10.0f - 5.3f, 1e-4f);
    EXPECT_NEAR(maxX, 10.0f + 5.3f, 1e-4f);

    ASSERT_TRUE(Theme30Route::TryBounds(&road, Vec3(0.0f, 0.0f, 70.0f), true, 0.5f, minX, maxX, connected));
    EXPECT_TRUE(connected) << "the overlap a little into the fork";
    EXPECT_GT(maxX, 10.0f + Theme30Route::Center(4, 10.0f, false)) << "the range covers the outer branch too";

    // The previous call left connected true, so false here shows that a plain piece resets it.
    ASSERT_TRUE(Theme30Route::TryBounds(&road, Vec3(0.0f, 0.0f, 30.0f), true, 0.5f, minX, maxX, connected));
    EXPECT_FALSE(connected) << "a plain piece has no other branch";
    EXPECT_NEAR(maxX - minX, 2.0f * (4.55f - 0.5f), 1e-3f);
}

TEST(Theme30Route, NearestBranchOnTheFork) {
    const RoadLookup road = ForkedRoad();
    // The centres at z 150 are 2 and 31: x 3 is 1 away from the inner one, while x 25 is 6 from
    // the outer and 23 from the inner.
    EXPECT_TRUE(Theme30Route::NearestBranch(&road, Vec3(3.0f, 0.0f, 150.0f)));
    EXPECT_FALSE(Theme30Route::NearestBranch(&road, Vec3(25.0f, 0.0f, 150.0f)));
    EXPECT_FALSE(Theme30Route::NearestBranch(&road, Vec3(10.0f, 0.0f, 60.0f)))
        << "a tie goes to the outer branch";
    EXPECT_FALSE(Theme30Route::NearestBranch(&road, Vec3(0.0f, 0.0f, 30.0f))) << "no branches off a fork";
}
