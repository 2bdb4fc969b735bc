#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/GameManager.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/riders/Rocket.h"
#include "game/riders/Treasure.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "support/GameSceneTestAccess.h"
#include "support/RaceHost.h"

namespace {
using Access = GameSceneTestAccess;

RaceHost::Save AtLevel(int playTimes) {
    RaceHost::Save save;
    save.ints["gamePlayTimes"] = playTimes;
    return save;
}

/// A rocket ramp as the map activates it.
MapElementJumpingPlatform* RocketRamp() {
    SceneObject* ramp = QZUtils::Instantiate("Entities/MapElement/Accelerator/jump_rocket_01");
    ramp->transform().setPosition(Vec3(0.0f, -50.0f, -500.0f));  // out of the vehicle's way
    auto* pad = ramp->GetComponent<MapElementJumpingPlatform>();
    pad->Enter();
    return pad;
}

float SwingOffset(const Treasure& treasure) {
    return treasure.gunSight()->transform().position().x - treasure.aimPoint()->transform().position().x;
}

TEST(GameSceneTreasureShot, ACentredTapPaysTheGemsAndALateOneSendsTheBoxAway) {
    for (bool centred : {true, false}) {
        SCOPED_TRACE(centred ? "centred" : "at a sweep end");
        RaceHost race(AtLevel(1));
        GameScene* scene = race.Load();
        ASSERT_NE(scene, nullptr);
        race.ClosePopups();
        race.Press(RaceHost::Centre());
        race.Frames(30);
        race.Release(RaceHost::Centre());
        MotorcycleHost* host = Access::host(*scene);
        host->HP = 100000;
        Player* rider = host->player.Get();
        MapElementJumpingPlatform* pad = RocketRamp();
        Ref<Rocket> rocket = pad->rocket;
        scene->OnHangTimeEnter(pad);
        EXPECT_EQ(rocket->transform().parent(), &rider->rockectMountPoint()->transform());
        Ref<Treasure> treasure = race.host.world.FindObjectOfType<Treasure>();
        ASSERT_TRUE(treasure);
        Ref<SceneObject> box = treasure->box();
        race.Seconds(0.7);  // the box has dropped in; bullet time sets in
        ASSERT_TRUE(treasure);
        EXPECT_LT(race.host.world.clock().timeScale(), 1.0f);
        // Wait for the moment the tap means: the sight over the box, or at the end of a sweep.
        for (int i = 0; i < 120; ++i) {
            const float offset = std::fabs(SwingOffset(*treasure));
            if (centred ? offset < 0.2f : offset > 3.2f) break;
            race.Frames(1);
        }
        const int gems = GameManager::gem();
        const int counted = Access::gemRewards(*scene);
        race.Press(RaceHost::Centre());
        race.Frames(1);
        race.Release(RaceHost::Centre());
        race.Seconds(3.0);
        const auto config = GameManager::config();
        const int reward = config->constant->BulletTime_GemReward;
        if (centred) {
            EXPECT_EQ(GameManager::gem(), gems + reward);
            EXPECT_EQ(Access::gemRewards(*scene), counted + reward) << "and in the level's gem total";
            EXPECT_FALSE(box) << "blown up";
        } else {
            EXPECT_EQ(GameManager::gem(), gems);
            EXPECT_FALSE(box) << "risen away and gone";
            EXPECT_EQ(race.host.world.FindObjectOfType<Treasure>(), nullptr);
        }
        EXPECT_FLOAT_EQ(race.host.world.clock().timeScale(), 1.0f) << "bullet time ended at the tap";
        scene->OnHangTimeExit();
        race.Frames(1);
        EXPECT_FALSE(rocket) << "the launcher goes with the hang time";
        EXPECT_FALSE(rider->ikTarget);
    }
}

}  // namespace
