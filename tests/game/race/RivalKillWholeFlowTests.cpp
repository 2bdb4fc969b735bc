// A kill from the start-up on, headless over the shipped assets: the player rides with a rival
// beside it, the rider strikes by itself, the rival falls, and the combo banner shows the first
// row while time slows for a moment.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameManager.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "support/GameHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {
using Access = GameSceneTestAccess;

/// The living rival nearest the player's vehicle, or null.
MotorcycleAI* NearestRival(GameScene& scene, const MotorcycleHost& host) {
    MotorcycleAI* nearest = nullptr;
    float best = 0.0f;
    for (const Ref<Motorcycle>& rider : scene.ccMapRoot_GameWorldMap()->players()) {
        auto* rival = dynamic_cast<MotorcycleAI*>(rider.Get());
        if (!rival || rival->HP < 1) continue;
        const float d = (rival->transform().position() - host.transform().position()).SqrMagnitude();
        if (!nearest || d < best) {
            nearest = rival;
            best = d;
        }
    }
    return nearest;
}
}  // namespace

TEST(RivalKillWholeFlow, ARivalBesideThePlayerFallsToTheRidersOwnBlowAndTheComboBannerShows) {
    TempFolder data;
    GameHost race(data.path());
    race.UsePhoneScreen();
    GameScene* scene = race.StartToLobby();
    ASSERT_NE(scene, nullptr);
    const int coins = GameManager::coin();

    const Screen& screen = race.world.Service<Screen>();
    Touch::Push(race.world, InputEventType::PointerDown, Vec2(screen.width() / 2.0f, screen.height() / 3.0f));
    race.Frames(2);
    const Ref<MotorcycleHost> host(Access::host(*scene));
    ASSERT_TRUE(host);

    // The nearest rival, one blow from the end, keeps level with the player a lane over: where a
    // finger holding the player beside it keeps it. The rider's own attack finds it from there.
    const Ref<MotorcycleAI> rival(NearestRival(*scene, *host));
    ASSERT_TRUE(rival);
    rival->HP = 1;
    int frames = 0;
    for (; frames < 60 * 10 && Access::defeated(*scene) == 0; ++frames) {
        ASSERT_TRUE(host && host->HP >= 1)
            << "the player fell before the kill, after " << frames << " frames";
        ASSERT_TRUE(rival);
        const Vec3 h = host->transform().position();
        if (RigidBody* body = rival->body()) {
            body->setPosition(Vec3(h.x + 1.5f, h.y, h.z));
            if (RigidBody* own = host->body()) body->setVelocity(own->velocity());
        }
        race.Frames(1);
    }
    ASSERT_EQ(Access::defeated(*scene), 1) << "no kill within " << frames << " frames";

    const auto& first = CombKillTemplate::Dic()[0];
    Image* banner = scene->cccombKill_Image();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->sprite(), nullptr);
    EXPECT_EQ(banner->sprite()->name, first->icon) << "the first row's banner";
    EXPECT_FLOAT_EQ(banner->color().a, 1.0f);
    EXPECT_TRUE(scene->cccombKill()->activeInHierarchy());
    // Set to 0.15 at the blow and easing back since, on real time.
    EXPECT_GE(race.world.clock().timeScale(), 0.15f);
    EXPECT_LT(race.world.clock().timeScale(), 0.2f) << "the kill slows time";
    EXPECT_EQ(GameManager::coin(), coins) << "kill coins are paid at the result, not at the kill";
    race.Frames(70);
    EXPECT_FLOAT_EQ(race.world.clock().timeScale(), 1.0f) << "back within about a second of real time";
}
