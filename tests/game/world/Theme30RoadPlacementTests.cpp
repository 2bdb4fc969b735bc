#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WorldTestHost.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/world/MapElement.h"
#include "game/world/Theme30RoadPlacement.h"
#include "game/world/Theme30Route.h"
#include "support/LogCapture.h"

namespace {
using json = nlohmann::json;

constexpr const char* sWide = "Entities/MapElement/Obstacle/wide";
constexpr const char* sBlock = "Entities/MapElement/Obstacle/block";

// A road straight through z 0..60, then the fork over pieces 4, 9 and 10 (z 60..240), each piece
// wide enough for the outer branch to have a surface.
class ForkPlacement : public ::testing::Test {
protected:
    ForkPlacement() {
        for (const char* id : {"02", "04", "09", "10"})
            host.Add(Piece(id), WorldTestHost::Road(std::string("map") + id, 60, 60));
        host.Add(sWide, Obstacle("wide", 7));
        host.Add(sBlock, Obstacle("block", 4));
    }
    static std::string Piece(const char* id) { return std::string("Entities/Map/Segments/theme30/map") + id; }
    static json Obstacle(const std::string& name, float width) {
        return {{"name", name},
                {"components", {{{"type", "MapElementObstacle"}}}},
                {"children",
                 {{{"name", "Body"},
                   {"transform", {{"scale", {width, 1, 1}}}},
                   {"components", {{{"type", "BoxCollider"}}}}}}}};
    }
    void Open(json elements) {
        json segments = json::array();
        int z = 0;
        for (const char* id : {"02", "04", "09", "10"}) {
            segments.push_back(WorldTestHost::Segment(Piece(id), z, 60));
            z += 60;
        }
        host.Level(WorldTestHost::Document(segments, std::move(elements)));
        host.map->BuildOpening(WorldTestHost::sLevel, 1000);
    }
    MapElement& Element(size_t i) { return *host.map->mapElements().at(i).Get(); }

    WorldTestHost host;
};

}  // namespace

TEST_F(ForkPlacement, EachElementLandsInItsBranchWindow) {
    // At z 150 (fork coordinate 90) the inner branch is centred at -8 (half width 2.35, sloping, so
    // a turned box is about 1.25 wide) and the outer at 21 (half width 3.6, straight).
    struct Case {
        const char* path;
        float px;
        float centreX;  // of the footprint, after placement
        const char* why;
    };
    const Case cases[] = {
        {WorldTestHost::sMud, -3, -8, "a slow zone is always centred"},
        {WorldTestHost::sBoost, 2, 23, "px is the offset from the outer branch's centre"},
        {WorldTestHost::sBoost, -1, -9, "a negative px tries the inner branch first"},
        {WorldTestHost::sBoost, -9, -9.42f, "the offset is clamped to the branch less its slack"},
        {sWide, 1, 21, "too wide for any offset: the branch centre"},
    };
    json elements = json::array();
    for (const Case& c : cases)
        elements.push_back(WorldTestHost::At(c.path, 150, c.px));
    Open(elements);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        const Bounds f = Theme30RoadPlacement::Footprint(Element(i));
        EXPECT_NEAR(f.center.x, cases[i].centreX, 0.05f);
        EXPECT_NEAR(f.Min().y, 0.02f, 1e-3f) << "set down 0.02 above the road";
    }
    EXPECT_EQ(host.map->pendingTheme30Binds(), 0u);
}

TEST_F(ForkPlacement, ElementsTurnToTheirBranchHeading) {
    Open(json::array(
        {WorldTestHost::At(WorldTestHost::sBoost, 15), WorldTestHost::At(WorldTestHost::sBoost, 75, 1)}));
    for (size_t i = 0; i < 2; ++i) {
        MapElement& element = Element(i);
        Theme30Route::Sample s;
        ASSERT_TRUE(Theme30Route::TrySample(host.map.Get(), element.transform().position(), false, s));
        ASSERT_GT(std::fabs(s.slope), 0.01f);
        const Vec3 forward = element.transform().forward();
        EXPECT_NEAR(forward.x / forward.z, s.slope, 0.02f);
    }
}

TEST_F(ForkPlacement, AnObstacleThatWouldCloseTheBranchMovesAside) {
    // The first block sits in the middle of the outer branch; a second one within 2 along z would
    // leave less than 1.8 of road on either side wherever it stands on that branch, so it goes
    // to the inner branch, where nothing penalises it.
    Open(json::array({WorldTestHost::At(sBlock, 150, 0), WorldTestHost::At(sBlock, 151.5f, 0.5f)}));
    EXPECT_NEAR(Theme30RoadPlacement::Footprint(Element(0)).center.x, 21.0f, 0.05f);
    const Bounds moved = Theme30RoadPlacement::Footprint(Element(1));
    Theme30Route::Sample inner;
    ASSERT_TRUE(Theme30Route::TrySample(host.map.Get(), moved.center, true, inner));
    EXPECT_NEAR(moved.center.x, inner.center, 0.05f);
}

TEST_F(ForkPlacement, SnapKeepsHeightWithoutSurfaceAndGeneralPathWarns) {
    Open(json::array({WorldTestHost::At(WorldTestHost::sBoost, 150, 2), WorldTestHost::Gem(160)}));
    MapElement& boost = Element(0);
    boost.transform().setPosition(Vec3(40, 3, 150));
    Theme30RoadPlacement::SnapToRoad(*host.map.Get(), boost);
    EXPECT_NEAR(boost.transform().position().y, 3, 1e-4f) << "no road below: height kept";

    // A gem does not bind, so only a direct call reaches the general path. Wider than either
    // branch, it fits nowhere it is tried and is skipped.
    MapElement& gem = Element(1);
    gem.object().transform().setLocalScale(Vec3(30, 1, 1));
    gem.transform().setPosition(Vec3(5, 0, 160));
    Physics::SyncTransforms();
    LogCapture log;
    EXPECT_FALSE(Theme30RoadPlacement::Bind(*host.map.Get(), gem));
    EXPECT_FALSE(gem.object().activeSelf());
    EXPECT_TRUE(log.Contains("theme30: no safe road placement for " + gem.name() +
                             " at (5.00, 0.00, 160.00); skipped this runtime instance."));
}
