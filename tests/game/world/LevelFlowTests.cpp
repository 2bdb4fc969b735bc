/*
 * Plays one full race for each different level path and checks the map's rules while it runs.
 * ShippedLevels first copies what it needs out of the level table; each level then gets a host of
 * its own, so nothing in the world carries over. The rider is not simulated but placed by hand
 * every frame, and the first completion event extends the road and stops the match. After that the
 * frames go on, so the road behind the finish is tested too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "WorldTestHost.h"
#include "engine/physics/RigidBody.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/MapElement.h"
#include "game/world/MapElementGem.h"
#include "support/LogCapture.h"

// Every level of the shipped table, built and raced headless on the real assets the way the
// race scene drives the map: opening, rivals, host, the rest of the build, then a minute of
// racing with the finish handled as the race scene handles it.
namespace {

// A component is needed to run the coroutine. The map is passed as a Ref by value, so the
// coroutine keeps its own copy across its waits, and `built` turns true only after the last of
// them.
class Driver : public Component {
public:
    bool built = false;
    Routine Build(Ref<GameWorldMap> map) {
        co_await map->BuildRemaining();
        built = true;
    }
};

// Holds copies of strings and shared pointers, so it stays valid after the host that loaded the
// table is gone.
struct Level {
    std::string key;
    std::string resPath;
    LevelType type;
    std::vector<std::shared_ptr<AITemplate>> ai;
};

std::vector<Level> ShippedLevels() {
    WorldTestHost host;
    ConfigManager::Initialize();
    std::vector<Level> out;
    std::set<std::string> seen;
    for (const auto& row : LevelTemplate::Dic())
        if (seen.insert(row->resPath).second) out.push_back({row->key, row->resPath, row->type, row->aiList});
    return out;
}

// Gives the far end of the spawned road over authored pieces and copies together. A piece at z 100
// with length 20 gives 120; records without an object are skipped, and with no road the result is
// 0.
float BuiltRoadEnd(const GameWorldMap& map) {
    float end = 0;
    for (const auto* records : {&map.mapSegmentBuffer(), &map.roadExtensions()})
        for (const MapSegmentObject& r : *records)
            if (r.segmentObject)
                end = std::max(end, r.segmentObject->transform().localPosition().z + r.length);
    return end;
}

TEST(ShippedLevels, EveryLevelBuildsStreamsAndFinishes) {
    const std::vector<Level> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 21u);
    for (const Level& level : levels) {
        SCOPED_TRACE(level.resPath);
        WorldTestHost host;
        ConfigManager::Initialize();
        LogCapture log;
        GameWorldMap& map = *host.map;
        int completed = 0;
        map.onGameCompleted.Add([&] {
            // The event is raised in every playing frame, so only the first call acts. The road is
            // extended before Stop, while the match still plays.
            if (completed++ == 0) {
                map.ExtendRoadForFinish();
                map.Stop();
            }
        });
        int gems = 0;
        const EventToken gemToken = MapElementGem::onHostGetted.Add([&] { ++gems; });

        ASSERT_NO_THROW(map.BuildOpening(level.resPath, 120));
        map.InitPlayers(level.ai);
        MotorcycleHost* rider =
            MotorcycleHost::Create(MotorcycleTemplate::Dic()[0], 0, &map, "", false, Vec3(0, 0, 0));
        map.SortPlayerRank();
        Driver* driver = host.world.CreateObject("Driver")->AddComponent<Driver>();
        driver->StartRoutine(driver->Build(host.map));
        // Waits at most 300 frames. If the build is not done by then, the check for elementsReady
        // below fails instead of the test hanging.
        for (int i = 0; i < 300 && !driver->built; ++i)
            host.Frames(1);
        ASSERT_TRUE(map.elementsReady());
        EXPECT_EQ(map.pendingTheme30Binds(), 0u);
        if (map.hasTheme30Road()) {
            const auto rivals = host.world.FindObjectsOfType<MotorcycleAI>();
            EXPECT_EQ(rivals.size(), level.ai.size()) << "every rival finds a lane";
            for (const MotorcycleAI* r : rivals)
                EXPECT_NEAR(r->transform().position().y, 0.05f, 0.06f) << "rivals rest on their wheels";
        }

        // Must come before Play, so the first copies already follow the boss order.
        if (level.type == LevelType::boss) map.UseBossRoadCycle();
        map.Play();
        constexpr float sSpeed = 20.0f;  // m/s
        constexpr double sStep = 1.0 / 30;
        float z = 0;
        size_t appendedAtFinish = 0;
        float playedTo = 0;  // retirement runs only while the match plays
        // 1800 frames of 1/30 s are 60 s, and at 20 m/s the rider ends near z 1200.
        for (int frame = 0; frame < 60 * 30; ++frame) {
            z += sSpeed * float(sStep);
            rider->transform().setPosition(Vec3(0, 0, z));
            rider->body()->setVelocity(Vec3(0, 0, sSpeed));
            host.world.RunFrame(sStep);
            // The stored count is one higher than the real one, so that 0 can mean "not recorded
            // yet" even if no copy exists at the finish. The comparison after the loop adds the
            // same 1.
            if (completed == 1 && appendedAtFinish == 0) appendedAtFinish = map.roadExtensions().size() + 1;
            if (map.isPlaying()) playedTo = z;
            // The first six frames are left out, so streaming has time to get going after Play.
            if (frame > 5 && map.isPlaying()) {
                ASSERT_GE(BuiltRoadEnd(map), z + map.cycleMapViewDistance) << "at z " << z;
            }
        }
        EXPECT_EQ(map.mapElementIndex(), int32_t(map.mapElements().size())) << "every element had its turn";
        for (const auto& e : map.mapElements())
            if (e && e->refz() < playedTo - 30) ADD_FAILURE() << "not retired: " << e->object().name();
        EXPECT_GT(gems, 0) << "the gems on the host's line are collected";
        if (level.type != LevelType::boss) {
            EXPECT_GE(completed, 1) << "a normal level is finished within the minute";
            EXPECT_GT(map.roadExtensions().size() + 1, appendedAtFinish) << "fillers after the finish";
            EXPECT_GE(BuiltRoadEnd(map), z + 200) << "the finish road is kept ahead after Stop";
        } else {
            EXPECT_EQ(completed, 0);
        }
        for (const auto& line : log.lines())
            EXPECT_LT(int(line.level), int(LogLevel::Error)) << line.text;
        // The event is static and outlives this pass, while its listener refers to the local
        // `gems`, so it must be removed before the pass ends.
        MapElementGem::onHostGetted.Remove(gemToken);
    }
}

}  // namespace
