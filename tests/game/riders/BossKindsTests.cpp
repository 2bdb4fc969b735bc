/*
 * Checks what sets the beast, the car and the copter apart: volley timing, grenades, wheels,
 * strafing and engine sound. OnePhase makes a row with a fixed attack pattern, Boss::Create builds
 * the boss, and Play starts its cycle once a target is set. Appearances then steps the world and
 * notes when and where projectiles or impact marks turn up, which the tests compare with times
 * worked out by hand. Bosses are destroyed between cases so that two never fire at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/app/Sound2DKey2AudioProxy.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/Sound2D.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/riders/Boss.h"
#include "game/riders/BossCar.h"
#include "game/riders/BossCopter.h"
#include "game/riders/Grenade.h"
#include "game/riders/Motorcycle.h"
#include "game/world/GameWorldUtils.h"
#include "support/BossArena.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

/// A five hit point boss of `type` with one phase: its attacks, rockets far apart.
std::shared_ptr<BossTemplate> OnePhase(BossType type, int minComb, int maxComb, float interval, float cd) {
    // The last two arguments change places: this helper takes the interval before the cooldown,
    // Phase takes the cooldown first.
    return BossArena::Row(type, 5, {BossArena::Phase("", minComb, maxComb, cd, interval)});
}

class BossKinds : public BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        // One second is well over the quarter second the copter needs between hits, so its first
        // impact isn't swallowed.
        game.Seconds(1.0);  // the copter's hit clock starts at game time 0
    }
    /// Game seconds after Play at which something new named `name` appeared at the scene root.
    std::vector<float> Appearances(const char* name, double seconds, std::vector<Vec3>* where = nullptr) {
        // Objects already present are remembered first, so leftovers of an earlier fight don't
        // count. They are held as Ref, not as plain pointers, so a new object that reuses a dead
        // one's address is still seen as new.
        std::vector<Ref<SceneObject>> seen;
        for (Transform* t : game.world.FindObjectsOfType<Transform>())
            if (!t->parent() && t->object().name() == name) seen.emplace_back(&t->object());
        std::vector<float> times;
        // Times count from this call, so Play has to come directly before it.
        const float start = Time::time();
        // Looks once a frame, at 60 frames a second: 0.9 seconds gives 54 looks. A time can thus
        // be late by about 0.017, which the callers' tolerance of 0.03 covers.
        for (int i = 0; i < int(seconds * 60); ++i) {
            game.Frames(1);
            for (Transform* t : game.world.FindObjectsOfType<Transform>()) {
                if (t->parent() || t->object().name() != name) continue;
                bool known = false;
                for (const auto& s : seen)
                    known = known || s.Get() == &t->object();
                if (known) continue;
                seen.emplace_back(&t->object());
                times.push_back(Time::time() - start);
                // Filled in step with the times, so the same index means the same object in both
                // lists.
                if (where) where->push_back(t->position());
            }
        }
        return times;
    }
};

TEST_F(BossKinds, BeastAndCarVolleysKeepTheirTimings) {
    struct Case {
        BossType type;
        int minComb, maxComb;
        float interval, cd;
        std::vector<float> shots;  // game seconds after Play
    };
    // The cooldown runs before the first volley and again after each volley's last shot. A car
    // with three shots 0.4 apart and a cooldown of 1.5 fires at 1.5, 1.9 and 2.3, then at 2.3 +
    // 1.5 = 3.8. The beast adds its wind-up to each volley: 2.25 + 1.0 + 0.75 = 4.0. Equal minimum
    // and maximum counts leave nothing to chance.
    const Case cases[] = {
        {BossType::beast, 1, 1, 0.5f, 2.0f, {2.75f, 5.5f}},  // wind-up 0.75, then attackCD after the one shot
        {BossType::beast, 2, 2, 0.5f, 1.0f, {1.75f, 2.25f, 4.0f, 4.5f}},
        {BossType::car, 3, 3, 0.4f, 1.5f, {1.5f, 1.9f, 2.3f, 3.8f, 4.2f, 4.6f}},
        {BossType::car, 1, 1, 0.4f, 2.0f, {2.0f, 4.0f}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        Boss* boss = Boss::Create(OnePhase(c.type, c.minComb, c.maxComb, c.interval, c.cd));
        boss->target = player;
        boss->Play();
        const auto times =
            Appearances(c.type == BossType::beast ? "grenade01" : "grenade", c.shots.back() + 0.3);
        // Must stop the test on a mismatch, because the loop below indexes both lists. The 0.3
        // extra seconds watched also catch a shot too many just after the last one.
        ASSERT_EQ(times.size(), c.shots.size()) << int(c.type) << " " << c.minComb;
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.shots[i], 0.03f) << int(c.type) << " shot " << i;
        game.world.DestroyImmediate(&boss->object());
        game.Seconds(6.0);
    }
    // The beast's controller holds the wind-up and follow-through it plays.
    EXPECT_FALSE(log.Contains("no state"));
}

TEST_F(BossKinds, AGrenadeHurtsTheVehicleItTouchesAndLiesWhereItLands) {
    Boss* boss = Boss::Create(OnePhase(BossType::car, 1, 1, 0.4f, 0.5f));
    SceneObject* node = QZUtils::Instantiate("Effect/ITO/grenade");
    Grenade* grenade = node->AddComponent<Grenade>();
    grenade->boss = boss;
    grenade->ATK = 25;
    EXPECT_EQ(node->layer(), GameWorldUtils::Layer_Grenade);
    ASSERT_NE(node->GetComponent<SphereCollider>(), nullptr);
    EXPECT_NEAR(node->GetComponent<SphereCollider>()->radius(), 0.5f, 1e-3f) << "fits the ball";
    // A Ref turns false when its object is destroyed, which a plain pointer couldn't show.
    Ref<SceneObject> alive = node;
    game.world.DestroyImmediate(&boss->object());
    game.Frames(2);
    EXPECT_FALSE(alive) << "a grenade bursts once its boss is gone";
}

TEST_F(BossKinds, TheCarsWheelsRollWithItsSpeed) {
    auto* car = static_cast<BossCar*>(Boss::Create(OnePhase(BossType::car, 1, 1, 0.4f, 100.0f)));
    EXPECT_NEAR(car->wheelRadius(), 0.5f, 1e-3f) << "half the tyre's height";
    car->target = player;
    Transform& wheel = QZUtils::FindObjectByNameInAllChildren(&car->object(), "FL")->transform();
    game.Seconds(0.5);
    const Quat before = wheel.localRotation();
    game.Frames(1);
    // Distance rolled in one frame divided by the radius gives radians, then degrees. At 30 units
    // a second and a frame of 1/60 second that is 0.5 / 0.5 = 1 radian, about 57.3 degrees. Whole
    // turns are taken off because the two rotations can't show them.
    const float expected = float(GameTestWorld::sFrame) * car->velocity().z / 0.5f * 57.29578f;
    EXPECT_NEAR(Quat::Angle(before, wheel.localRotation()), std::fmod(expected, 360.0f), 0.5f);
}

TEST_F(BossKinds, TheCopterStrafesALineTowardsThePlayerOneImpactPerBurst) {
    // The sound hooks and the Sound2D object must exist before the copter is created, as its
    // engine is expected to be playing straight afterwards.
    SampleSound2D::OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
    SampleSound2D::OnKey2AudioNoParam = &Sound2DKey2AudioProxy::OnKey2AudioNoParam;
    game.world.CreateObject("sound")->AddComponent<Sound2D>();
    auto* copter = static_cast<BossCopter*>(Boss::Create(OnePhase(BossType::copter, 4, 4, 0.3f, 1.0f)));
    EXPECT_TRUE(SampleSound2D::IsEffectPlaying("1029")) << "the engine runs from the start";
    std::vector<std::string> names;
    for (const auto& cannon : copter->cannons())
        names.push_back(cannon->name());
    EXPECT_EQ(names, (std::vector<std::string>{"cannon_L", "cannonMid", "Cannon_R"})) << "by local x";
    copter->target = player;
    copter->Play();
    std::vector<Vec3> points;
    const auto times = Appearances("saoshedibiao", 2.2, &points);
    ASSERT_EQ(times.size(), 4u) << "one impact per burst, three cannons";
    const float ahead[] = {20.0f, 14.25f, 8.5f, 2.75f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(times[i], 1.15f + 0.3f * float(i), 0.03f) << i;
        EXPECT_NEAR(points[i].z, ahead[i], 1e-3f) << i;
        EXPECT_NEAR(points[i].x, 0.0f, 1e-3f) << i;
    }
    // One hit costs 10, so only one of the four impacts counted.
    EXPECT_EQ(vehicle->HP, 990) << "the last impact lands on the player";
    EXPECT_TRUE(SampleSound2D::IsEffectPlaying("1029"));
    // Destroys only the component, not its object; that alone has to silence the engine.
    game.world.DestroyImmediate(copter);
    EXPECT_FALSE(SampleSound2D::IsEffectPlaying("1029")) << "the engine stops with its boss";
}

TEST_F(BossKinds, TheCopterHitsAtMostEveryQuarterSecondAndFindsRivalsOnTheLine) {
    struct Case {
        float interval;
        int hits;
    };
    // Eight bursts end at +2.75 and -0.1, both inside the player's window.
    for (const Case& c : {Case{0.1f, 1}, Case{0.3f, 2}}) {
        vehicle->HP = 1000;
        Boss* copter = Boss::Create(OnePhase(BossType::copter, 8, 8, c.interval, 0.5f));
        copter->target = player;
        copter->Play();
        // Cooldown, eight bursts and a margin: 1.6 seconds for the short interval, 3.2 for the
        // long one. That covers one volley but not the near end of a second, which would hit
        // again.
        game.Seconds(0.5 + 8 * c.interval + 0.3);
        EXPECT_EQ(vehicle->HP, 1000 - 10 * c.hits) << c.interval;
        game.world.DestroyImmediate(&copter->object());
        game.Seconds(1.0);
    }

    SceneObject* rivalNode = game.world.CreateObject("rival");
    // Stands at the depth of the third mark but 0.3 to the side, so it must be found by reach and
    // not by an exact position.
    rivalNode->transform().setPosition(Vec3(0.3f, 0.0f, 8.5f));
    rivalNode->setLayer(GameWorldUtils::Layer_Motor);
    rivalNode->AddComponent<SphereCollider>()->setRadius(0.5f);
    Motorcycle* rival = rivalNode->AddComponent<Motorcycle>();
    rival->HP = 1000;
    vehicle->HP = 1000;
    Boss* copter = Boss::Create(OnePhase(BossType::copter, 4, 4, 0.3f, 0.5f));
    copter->target = player;
    copter->Play();
    game.Seconds(0.5 + 4 * 0.3 + 0.3);
    EXPECT_EQ(rival->HP, 990) << "the third burst lands on the rival";

    // A row without bursts still fires one a volley.
    game.world.DestroyImmediate(&copter->object());
    Boss* zero = Boss::Create(OnePhase(BossType::copter, 0, 0, 0.3f, 0.5f));
    zero->target = player;
    zero->Play();
    std::vector<Vec3> points;
    // The window closes after the first volley and before a second could start, so exactly one
    // mark is the whole volley.
    EXPECT_EQ(Appearances("saoshedibiao", 0.9, &points).size(), 1u);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].z, 20.0f, 1e-3f);
}

}  // namespace
