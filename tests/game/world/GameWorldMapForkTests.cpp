/*
 * Checks a road of theme30 pieces: which piece lies under a position, where its surface is, when
 * elements bind to a piece and where rivals start. The fixture lays three segments of 60 units at
 * 0, 60 and 120, and Open spawns those within the given near distance. The middle one, mapp7, has
 * no piece id of its own, which leaves a gap in the piece lookup though not in the surface.
 */
#include <gtest/gtest.h>

#include "WorldTestHost.h"
#include "engine/physics/Collider.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/MapElement.h"

namespace {
using json = nlohmann::json;

constexpr const char* sPiece2 = "Entities/Map/Segments/theme30/map02";
constexpr const char* sPieceP7 = "Entities/Map/Segments/theme30/mapp7";
constexpr const char* sPiece4 = "Entities/Map/Segments/theme30/map04";

class ForkedMap : public ::testing::Test {
protected:
    ForkedMap() {
        // Added before any test calls Open, because building the opening loads the templates by
        // these paths.
        host.Add(sPiece2, WorldTestHost::Road("map02", 60));
        host.Add(sPieceP7, WorldTestHost::Road("mapp7", 60));
        host.Add(sPiece4, WorldTestHost::Road("map04", 60));
    }
    void Open(json elements, float near) {
        host.Level(WorldTestHost::Document(
            json::array({WorldTestHost::Segment(sPiece2, 0, 60), WorldTestHost::Segment(sPieceP7, 60, 60),
                         WorldTestHost::Segment(sPiece4, 120, 60)}),
            std::move(elements)));
        host.map->BuildOpening(WorldTestHost::sLevel, near);
    }
    WorldTestHost host;
};

class Builder : public Component {
public:
    // The Ref is taken by value, so the coroutine frame holds its own copy while the build is
    // suspended.
    Routine Run(Ref<GameWorldMap> map) { co_await map->BuildRemaining(); }
};

TEST_F(ForkedMap, PiecesComeOnlyFromMapPathsAndAnEndBelongsToTheNextPiece) {
    Open(json::array(), 1000);
    ASSERT_TRUE(host.map->hasTheme30Road());
    EXPECT_EQ(GameWorldMap::Theme30PieceId(sPiece4), 4);
    EXPECT_EQ(GameWorldMap::Theme30PieceId(sPieceP7), 0);
    EXPECT_EQ(GameWorldMap::Theme30PieceId("Entities/Map/Segments/theme31/map04"), 0);
    struct Case {
        float z;
        bool found;
        int32_t id;
        float localZ;
    };
    // A piece covers its start but not its end: 120 is local 0 of piece 4, 179.9 is local 59.9,
    // and 180 is off the road. 60 and 119.9 fall on mapp7, whose id is 0, so nothing is found
    // there.
    const Case cases[] = {{30, true, 2, 30}, {60, false, 0, 0},        {119.9f, false, 0, 0},
                          {120, true, 4, 0}, {179.9f, true, 4, 59.9f}, {180, false, 0, 0},
                          {-1, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        int32_t id = -1;
        // Starting from -1 shows that a failed lookup writes 0 to its outputs instead of leaving
        // them untouched.
        float localZ = -1, originX = -1;
        EXPECT_EQ(host.map->TryGetTheme30Road(Vec3(1, 0, c.z), id, localZ, originX), c.found);
        EXPECT_EQ(id, c.id);
        EXPECT_NEAR(localZ, c.localZ, 1e-3f);
        EXPECT_EQ(originX, 0.0f);
    }
}

TEST_F(ForkedMap, SurfaceQueryHitsOnlyLiveRoadColliders) {
    Open(json::array(), 1000);
    RaycastHit hit;
    ASSERT_TRUE(host.map->TryGetTheme30Surface(Vec3(1, 0, 30), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_TRUE(host.map->TryGetTheme30Surface(Vec3(1, 0, 90), hit))
        << "a plain piece still has road colliders";
    EXPECT_FALSE(host.map->TryGetTheme30Surface(Vec3(30, 0, 30), hit)) << "beside the road";
    // The segments stay spawned with their colliders off, so the miss below shows that the query
    // goes by enabled colliders and not by the road records.
    for (const auto& record : host.map->mapSegmentBuffer())
        for (const auto& collider : record.roadColliders)
            collider->setEnabled(false);
    EXPECT_FALSE(host.map->TryGetTheme30Surface(Vec3(1, 0, 30), hit));
}

TEST_F(ForkedMap, ElementsBeyondTheOpeningWaitUntilTheirPieceSpawns) {
    Open(json::array({WorldTestHost::At(WorldTestHost::sBoost, 30),
                      WorldTestHost::At(WorldTestHost::sBoost, 150), WorldTestHost::Gem(160)}),
         100);
    // Near 100 spawns the segments at 0 and 60, so the boost at 30 has its piece, while the one at
    // 150 waits for the segment at 120.
    EXPECT_EQ(host.map->pendingTheme30Binds(), 1u) << "the boost at 150 has no piece yet; gems never bind";
    Builder* builder = host.world.CreateObject("Builder")->AddComponent<Builder>();
    builder->StartRoutine(builder->Run(host.map));
    host.Frames(3);
    EXPECT_TRUE(host.map->elementsReady());
    EXPECT_EQ(host.map->pendingTheme30Binds(), 0u);
}

TEST_F(ForkedMap, RivalsStartOnTheRoadSurface) {
    Open(json::array(), 1000);
    auto row = std::make_shared<AITemplate>();
    row->weaponList = {WeaponTemplate::Tem("1001"), WeaponTemplate::Tem("1002")};  // shipped, ready
    // The same row given three times still makes three separate rivals.
    host.map->InitPlayers({row, row, row});
    const auto rivals = host.world.FindObjectsOfType<MotorcycleAI>();
    ASSERT_EQ(rivals.size(), 3u);
    for (const MotorcycleAI* r : rivals) {
        const Vec3 p = r->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
        // The product is zero, so this simply keeps x between -5.8 and 5.8.
        EXPECT_LE(std::fabs(p.x - (-2.4f * 0.0f)), 5.8f) << "inside the piece";
    }
}

}  // namespace
