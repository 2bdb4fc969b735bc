/*
 * Tests riding combat in a world stepped by frames: boosts and fever, damage, death, target
 * choice, strike timing and the player's collision events, closing with one ride that joins
 * several of them. The Combat fixture supplies a road, constants and factories for bikes and
 * weapons, and HostContacts adds collisions made by hand. A hit passes fever and shield before it
 * costs hit points, then reaches the listeners, and a lethal one starts the death before they are
 * told. Where a state change or cooldown has to take effect, frames must run between the cause and
 * the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CombatRows.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/riders/Player.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/MapElementDeadlyObstacle.h"
#include "game/world/MapElementJumpingPlatform.h"
#include "support/GameTestWorld.h"

using namespace CombatRows;

namespace {

// Measures the length of the difference, so eps bounds the whole vector and not each axis; a
// distance of exactly eps still counts as near.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    return (a - b).Magnitude() <= eps;
}

// The road is 20 m wide with its top at y = 0, and bikes are created 0.1 m above it. Half a second
// passes in SetUp, so tests do not begin at game time zero. The config is global and is taken away
// again in TearDown.
class Combat : public ::testing::Test {
protected:
    GameTestWorld game;

    void SetUp() override {
        GameWorldUtils::RegisterLayerNames();
        UseConstants();
        SceneObject* road = game.world.CreateObject("road");
        road->setLayer(GameWorldUtils::Layer_Road);
        road->transform().setPosition(Vec3(0, -0.5f, 100));
        road->AddComponent<BoxCollider>()->setSize(Vec3(20, 1, 300));
        game.Seconds(0.5);  // past the first boost gate
    }
    void TearDown() override { GameManager::setConfig(nullptr); }

    /// A copy of a shipped row, free to change.
    static std::shared_ptr<MotorcycleTemplate> Row(const char* key = "1001") {
        // The copy is shallow: attributeList still points to the shipped attribute objects, so a
        // test that changes an attribute must copy that object as well.
        return std::make_shared<MotorcycleTemplate>(*MotorcycleTemplate::Tem(key));
    }
    // Without a row, each bike gets a fresh copy of 1001, so changing one bike's row cannot affect
    // another. All bikes made here are level 1 and belong to no map.
    template <class T = Motorcycle>
    T* Bike(float x, float z = 0.0f, std::shared_ptr<MotorcycleTemplate> row = nullptr) {
        return Motorcycle::Create<T>(row ? row : Row(), 1, nullptr, Vec3(x, 0.1f, z));
    }
    // The weapon built here has ATK 30 and a reach of 2.5 m. The buffer is how long a target must
    // stay in reach before the player's vehicle strikes by itself.
    static void Arm(Motorcycle* bike, const char* path, float buffer = 0.0f) {
        auto weapon = Weapon(path, WeaponType::stick, Motion("Attack03", 0.1f));
        weapon->attackBufferTime = buffer;
        bike->player->SetWeapon(weapon, 1);
    }
};

// A boost consists of a kick, limited to one per 0.3 s, and a duration that is updated even when
// the kick is blocked. Two calls in the same instant therefore give one event and one push, with 5
// s remaining and not 2 + 5.
TEST_F(Combat, BoostKicksAreGatedAndFeverRidesOnTheBoost) {
    Motorcycle* bike = Bike(0);
    int on = 0;
    bike->onAccelerate.Add([&](bool v) { on += v ? 1 : 0; });
    const float before = bike->mainRigidbody()->velocity().z;
    bike->StartAccelerate(2.0f);
    bike->StartAccelerate(5.0f);
    EXPECT_EQ(on, 1) << "one kick within 0.3 s";
    EXPECT_FLOAT_EQ(bike->accelerateTimeRemaining(), 5.0f) << "the second only extends";
    EXPECT_NEAR(bike->mainRigidbody()->velocity().z - before, bike->mcf_accelerate_sprintForce * 1.25f,
                1e-3f);

    bike->StartFever(3.0f);  // blocked kick: only the extra event
    EXPECT_EQ(on, 2);
    EXPECT_TRUE(bike->isFever);
    ASSERT_NE(bike->feverEffect(), nullptr);
    EXPECT_TRUE(bike->feverEffect()->activeSelf());
    // Waiting 0.4 s clears the 0.3 s gate. About 2.6 s of the first fever are left at this point,
    // so a remaining time of 1 s afterwards shows that the new value replaces even a longer one.
    game.Seconds(0.4);
    bike->StartFever(1.0f);  // a kick and the extra event
    EXPECT_EQ(on, 4);
    EXPECT_FLOAT_EQ(bike->feverTimeRemaining(), 1.0f) << "set, not extended";
    bike->StopFever();
    EXPECT_FALSE(bike->isFever);
    EXPECT_FALSE(bike->feverEffect()->activeSelf());

    struct Case {
        MotorCapacity capacity;
        bool fever, boost;
    };
    // The capacity selects the effect: fever brings a boost of the same 4 s with it, acc gives the
    // boost alone, and none does nothing.
    for (const Case& c : {Case{MotorCapacity::fever, true, true}, Case{MotorCapacity::acc, false, true},
                          Case{MotorCapacity::none, false, false}}) {
        auto row = Row();
        row->capacity = c.capacity;
        row->capacityDuration = 4.0f;
        Motorcycle* other = Bike(4, 10, row);
        other->StartCapacity();
        EXPECT_EQ(other->isFever, c.fever);
        EXPECT_EQ(other->isAccelerating(), c.boost);
        if (c.boost) {
            EXPECT_FLOAT_EQ(other->accelerateTimeRemaining(), 4.0f);
        }
    }
}

// Each hit starts from the state the previous one left, so the order cannot be changed. The hit
// points stay at 100 through fever and shield, fall by ATK 30 to 70 and 40, then by 15 and 1 to
// 24, and the last 30 stops at 0 instead of reaching -6.
TEST_F(Combat, HitsGoThroughFeverAndShieldBeforeTheyHurt) {
    Motorcycle* aggressor = Bike(-2);
    Arm(aggressor, "Entities/Dress/Weapon_1/02/weapon_02");
    Motorcycle* victim = Bike(0);
    victim->groupID = 1;
    victim->Play();
    victim->HP = 100;
    std::vector<int> seenHP;
    // HP is read inside the event, so seenHP holds what was left after the damage.
    victim->onBeAttacked.Add([&](Motorcycle* v, Motorcycle* a, int32_t) {
        EXPECT_EQ(v, victim);
        EXPECT_EQ(a, aggressor);
        seenHP.push_back(v->HP);
    });
    // Counts the chassis children that carry the hit effect's name; each comparison adds 1 or 0.
    auto hitEffects = [&] {
        int n = 0;
        for (size_t i = 0; i < victim->chassis()->transform().childCount(); ++i)
            n += victim->chassis()->transform().GetChild(i)->object().name() == "Drenmot_hit_01";
        return n;
    };

    victim->StartFever(5.0f);
    victim->BeAttacked(aggressor, victim->transform().position(), 0);
    EXPECT_EQ(seenHP.back(), 100) << "fever costs nothing";
    EXPECT_EQ(hitEffects(), 1) << "the hit still shows";
    victim->StopFever();

    // A shield absorbs one hit completely and is used up by it.
    victim->AppendShield();
    ASSERT_TRUE(victim->hasShield());
    victim->BeAttacked(aggressor, Vec3(), 0);
    EXPECT_FALSE(victim->hasShield());
    EXPECT_EQ(seenHP.back(), 100);

    victim->mainRigidbody()->setVelocity(Vec3(0, 0, 10));
    victim->BeAttacked(aggressor, Vec3(), 0);
    EXPECT_EQ(seenHP.back(), 70);
    EXPECT_TRUE(Near(victim->mainRigidbody()->velocity(), Vec3(0, 0, 8.5f))) << "a weapon only slows";
    EXPECT_EQ(victim->player->fixedHelmet(), nullptr) << "the rider flinched and lost the helmet";
    EXPECT_EQ(victim->brokenEffect(), nullptr) << "70 % left: no smoke yet";

    // Bare hands knock the victim out of control, away from the aggressor.
    Arm(aggressor, "");
    // The aggressor stands at x = -2, so away from it means +x: the victim gets 12 m/s sideways
    // along with the same slowing from 10 to 8.5. The state name is checked after a frame has let
    // the state machine run.
    victim->mainRigidbody()->setVelocity(Vec3(0, 0, 10));
    victim->BeAttacked(aggressor, Vec3(), 0);
    EXPECT_EQ(seenHP.back(), 40);
    EXPECT_TRUE(Near(victim->mainRigidbody()->velocity(), Vec3(12, 0, 8.5f)));
    game.Frames(1);
    EXPECT_STREQ(victim->currentStateName(), "outControl");

    // The boss's hit: no aggressor, and the smoke starts once below 30 %.
    victim->onBeAttacked.RemoveAll();
    // The first listener insists on the aggressor, and these hits have none, so it has to be
    // removed beforehand.
    victim->BeAttacked(15);
    EXPECT_EQ(victim->HP, 25);
    ASSERT_NE(victim->brokenEffect(), nullptr);
    SceneObject* smoke = victim->brokenEffect();
    victim->BeAttacked(1);
    EXPECT_EQ(victim->brokenEffect(), smoke) << "made once";

    // The lethal hit: the death runs before listeners hear of it.
    victim->onBeAttacked.Add([&](Motorcycle* v, Motorcycle*, int32_t) {
        EXPECT_TRUE(v->deathStarted());
        seenHP.push_back(v->HP);
    });
    Arm(aggressor, "Entities/Dress/Weapon_1/02/weapon_02");
    victim->BeAttacked(aggressor, Vec3(), 0);
    EXPECT_EQ(seenHP.back(), 0);
    const size_t heard = seenHP.size();
    victim->BeAttacked(aggressor, Vec3(), 0);
    EXPECT_EQ(seenHP.size(), heard) << "nothing once dying";
}

// The hit leaves 10 - 9 = 1 hit point: low enough to smoke but still alive, so the missing effect
// comes from the vehicle type and not from a death.
TEST_F(Combat, OnlyKartsAndMotorsSmoke) {
    auto row = Row();
    row->type = VehicleType::horse;
    Motorcycle* horse = Bike(0, 0, row);
    horse->Play();
    horse->HP = 10;
    horse->BeAttacked(9);
    EXPECT_EQ(horse->brokenEffect(), nullptr);
}

TEST_F(Combat, DeathThrowsTheRiderAndTheChassisApart) {
    Motorcycle* bike = Bike(0);
    bike->Play();
    bike->mainRigidbody()->setVelocity(Vec3(0, 0, 10));
    // Ref is used for the two components that must vanish, since it turns false when its target is
    // gone. The rider's object and the chassis outlive them, so plain pointers, taken before the
    // death, serve for the later checks.
    Ref<Motorcycle> ref = bike;
    Ref<Player> rider = bike->player;
    SceneObject* riderObject = &rider->object();
    SceneObject* chassis = bike->chassis();
    // The follow point is static, so one left over from an earlier death would satisfy the check
    // below.
    Player::DeathFollowPoint.Reset();
    bike->Death(2.0f, false);
    // The second call carries the opposite offset; the sideways speed above 1 m/s checked below
    // can only fit the first.
    bike->Death(-2.0f, true);  // once only
    EXPECT_EQ(bike->HP, 0);
    EXPECT_EQ(riderObject->transform().parent(), nullptr) << "detached, keeping its pose";
    EXPECT_TRUE(Player::DeathFollowPoint);
    RigidBody* tumble = chassis->GetComponent<RigidBody>();
    ASSERT_NE(tumble, nullptr);
    EXPECT_FLOAT_EQ(tumble->mass(), 200.0f);
    EXPECT_GT(tumble->velocity().y, 8.0f) << "flipped up";
    EXPECT_GT(tumble->velocity().x, 1.0f) << "and sideways by the offset";
    ASSERT_NE(chassis->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(chassis->GetComponent<BoxCollider>()->enabled()) << "its own collider, off while riding";
    // The components are removed in the course of the following frames, so the references are read
    // after three of them.
    game.Frames(3);
    EXPECT_FALSE(ref) << "the component is gone";
    EXPECT_FALSE(rider) << "so is the rider's";
    EXPECT_NE(riderObject->GetComponent<RigidBody>(), nullptr) << "the rider falls as a body";
    EXPECT_NE(chassis->GetComponent<RigidBody>(), nullptr);
}

// Sideways speed is held to 5 and then reduced by the kick: 10 becomes 5, and a hit from the right
// takes off 4, leaving 1. From the left the signs turn, -10 to -5 to -1. When no side is given
// there is no kick.
TEST(DeathVelocity, TheRiderFliesAlongAndAwayWithinItsLimits) {
    struct Case {
        Vec3 forward, velocity;
        std::optional<bool> fromRight;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 20}, std::nullopt, {0, 0, 11}},  // 12 forward, then at most 11 in all
        {{0, 0, 1}, {10, 0, 4}, true, {1, 0, 3}},           // side 5, kicked 4 away from the right
        {{0, 0, 1}, {-10, 0, 4}, false, {-1, 0, 3}},
        {{0, 0, 1}, {0, 0, -5}, std::nullopt, {0, 0, 0}},  // never backward
        {{0, 1, 0}, {0, 0, 4}, std::nullopt, {0, 0, 3}},   // an upright axis falls back to world forward
    };
    for (const Case& c : cases)
        EXPECT_TRUE(
            Near(Motorcycle::BuildDeathRagdollVelocity(c.forward, Vec3::Up(), c.velocity, c.fromRight),
                 c.expected))
            << c.velocity.x << "," << c.velocity.z;

    struct CarCase {
        Vec3 car, bodyVelocity, expected;
        float offsetX;
    };
    // The throw adds 9 m/s away from the car along the ground, 7 m/s up and 35 % of the body's own
    // velocity. With the car ahead and 10 m/s forward, z is -9 + 3.5 = -5.5. In the fast case the
    // sum is (0, 21, 44), about 48.75 m/s long; scaling it by 16 / 48.75 gives (0, 6.89, 14.44)
    // and keeps the direction.
    const CarCase cars[] = {
        {{0, 0, 5}, {0, 0, 10}, {0, 7, -5.5f}, 0.0f},   // hit from ahead: thrown back and up
        {{3, 0, 0}, {0, 0, 10}, {-9, 7, 3.5f}, -4.0f},  // from the right: thrown left
        {{0, 0, 0}, {0, 0, 0}, {0, 7, -9}, 0.0f},       // no distance, no contact: against the car's heading
        {{0, 0, -5}, {0, 40, 100}, {0, 6.8917f, 14.4397f}, 0.0f},  // fast: cut to 16 m/s
    };
    for (const CarCase& c : cars) {
        // No case expects 99, so an offset that was left unwritten would fail the comparison, even
        // where 0 is the right answer.
        float offset = 99;
        const Vec3 v = Motorcycle::BuildVehicleDeathRagdollVelocity(Vec3(), &c.car, Vec3::Forward(), nullptr,
                                                                    c.bodyVelocity, offset);
        EXPECT_TRUE(Near(v, c.expected, 1e-2f)) << v.x << "," << v.y << "," << v.z;
        EXPECT_FLOAT_EQ(offset, c.offsetX);
    }
}

// A target must be of another group, within reach and have hit points left. The test varies these
// one after another, then lets the vehicles ride to see when the strike comes.
TEST_F(Combat, TargetsAreRivalsInReachAndTheBufferDecidesWhen) {
    MotorcycleHost* player = Bike<MotorcycleHost>(0);
    Arm(player, "Entities/Dress/Weapon_1/02/weapon_02", 0.3f);
    Motorcycle* friendBike = Bike(-1.5f);  // the player's own group
    (void)friendBike;
    game.Frames(1);
    EXPECT_EQ(player->DetectAttackTarget(), nullptr) << "nobody of another group in reach";
    MotorcycleAI* rival = Bike<MotorcycleAI>(1.5f);
    EXPECT_EQ(rival->groupID, 1);
    game.Frames(2);
    EXPECT_EQ(player->DetectAttackTarget(), rival);
    rival->HP = 0;
    EXPECT_EQ(player->DetectAttackTarget(), nullptr) << "no hit points, no target";
    rival->HP = 100;

    // Riding side by side, the player's vehicle strikes once the target has been in reach for
    // the buffer time, and not before.
    for (Motorcycle* bike : {static_cast<Motorcycle*>(player), static_cast<Motorcycle*>(rival)}) {
        bike->drive = true;
        bike->Play();
    }
    rival->targetX = 1.5f;
    // The buffer is sampled before each frame, because the frame that strikes may already change
    // it. The strike must come as soon as 0.3 s is reached, hence the narrow upper bound. If none
    // comes within 180 frames, the value stays -1 and the lower bound fails.
    float bufferAtAttack = -1;
    for (int i = 0; i < 180 && bufferAtAttack < 0; ++i) {
        const float before = player->attackBufferTime();
        game.Frames(1);
        if (player->player->attacking) bufferAtAttack = before;
    }
    EXPECT_GE(bufferAtAttack, 0.3f);
    EXPECT_LT(bufferAtAttack, 0.3f + 0.02f);
    // This steers the player to a lane 8 m from the rival's at 1.5, far beyond the 2.5 m reach;
    // the wait covers both the ride there and the draining.
    player->targetX = -6.5f;  // the rival's own controller keeps its lane
    game.Seconds(1.5);
    EXPECT_EQ(player->attackBufferTime(), 0.0f) << "out of reach the buffer drains";
}

TEST_F(Combat, TheOpeningSureHitLandsWhateverTheSweepFinds) {
    Motorcycle* player = Bike(0);
    Arm(player, "Entities/Dress/Weapon_1/02/weapon_02");
    MotorcycleAI* far = Bike<MotorcycleAI>(6.0f);  // out of the stick's reach
    // The listener does nothing, but its presence matters: with it, the first attack hits a target
    // 6 m away despite a reach of 2.5 m. Once it is removed, an attack at that distance has to
    // find its target and misses.
    player->onTriggerAttack.Add([] {});
    int hits = 0;
    far->onBeAttacked.Add([&](Motorcycle*, Motorcycle*, int32_t) { ++hits; });
    player->player->setAniRunning(true);
    game.Seconds(0.5);
    player->Attack(far);
    game.Seconds(0.3);
    EXPECT_EQ(hits, 1) << "the first level's first attack is sure";
    player->onTriggerAttack.RemoveAll();
    // This outlasts the weapon's 1 s cooldown, so the unchanged count stands for a miss and not
    // for an attack refused too early.
    game.Seconds(1.5);
    player->Attack(far);
    game.Seconds(0.3);
    EXPECT_EQ(hits, 1) << "with nobody listening the sweep decides";
}

// ---- the player's motorcycle ---------------------------------------------------------------------

class HostContacts : public Combat {
protected:
    // Makes a collision with a single contact point, so a test can pick the layer and relative
    // velocity and call the handler directly, without physics having to produce the impact. The
    // layer is passed separately and need not match the collider's object.
    static Collision Contact(Collider* other, RigidBody* body, int layer, const Vec3& relative) {
        Collision c;
        c.Set(other, body, layer, relative);
        c.AddContact({Vec3(0, 0.5f, 1), Vec3(0, 0, -1), 0.0f});
        return c;
    }
};

TEST_F(HostContacts, ContactsRaiseTheirEventsInPriority) {
    MotorcycleHost* host =
        MotorcycleHost::Create(Row(), 1, nullptr, "LT_dust_harbor", false, Vec3(0, 0.1f, 0));
    int deadly = 0, obstacle = 0;
    std::vector<float> rams;
    host->onHitDeadlyObstacle.Add([&] { ++deadly; });
    host->onHitObstacle.Add([&] { ++obstacle; });
    host->onStrikeAI.Add([&](float s) { rams.push_back(s); });

    // The deadly component sits on the parent, while the collider belongs to a child on the
    // obstacle layer. The handler must therefore look up the hierarchy, and do so before it judges
    // by layer.
    SceneObject* hazard = game.world.CreateObject("hazard");
    hazard->AddComponent<MapElementDeadlyObstacle>();
    SceneObject* part = game.world.CreateObject("part", &hazard->transform());
    part->setLayer(GameWorldUtils::Layer_Obstacle);
    BoxCollider* partCollider = part->AddComponent<BoxCollider>();
    host->OnCollisionEnter(Contact(partCollider, nullptr, GameWorldUtils::Layer_Obstacle, Vec3()));
    EXPECT_EQ(deadly, 1);
    EXPECT_EQ(obstacle, 0) << "a deadly obstacle on the obstacle layer counts once, as deadly";
    SceneObject* cone = game.world.CreateObject("cone");
    cone->setLayer(GameWorldUtils::Layer_Obstacle);
    host->OnCollisionEnter(
        Contact(cone->AddComponent<BoxCollider>(), nullptr, GameWorldUtils::Layer_Obstacle, Vec3()));
    EXPECT_EQ(obstacle, 1);

    MotorcycleAI* rival = Bike<MotorcycleAI>(1, 1);
    RigidBody* rivalBody = rival->mainRigidbody();
    Collider* rivalCollider = rival->GetComponentInChildren<BoxCollider>();
    rivalBody->setVelocity(Vec3(0, 0, 10));
    host->mainRigidbody()->setVelocity(Vec3(0, 0, 14));
    // The relative velocity matches the bodies here, 10 - 14 = -4, and a touch this light changes
    // neither of them.
    host->OnCollisionEnter(Contact(rivalCollider, rivalBody, GameWorldUtils::Layer_Motor, Vec3(0, 0, -4)));
    EXPECT_TRUE(rams.empty()) << "4 m/s is only a touch";
    EXPECT_TRUE(Near(rivalBody->velocity(), Vec3(0, 0, 10)));

    // Relative velocity is the rival's minus ours: the knock pushes it on and slows us.
    host->OnCollisionEnter(Contact(rivalCollider, rivalBody, GameWorldUtils::Layer_Motor, Vec3(-30, 0, -6)));
    // The knock is half the relative velocity, reversed: 30 / 2 = 15 sideways, held to 12, and 6 /
    // 2 = 3 forward. The rival goes from (0, 0, 10) to (12, 0, 13) and the host's forward speed
    // from 14 to 11. The event reports the knock's squared length, 144 + 9 = 153, not a speed.
    ASSERT_EQ(rams.size(), 1u);
    EXPECT_FLOAT_EQ(rams[0], 12 * 12 + 3 * 3) << "h.x held to 12";
    EXPECT_TRUE(Near(rivalBody->velocity(), Vec3(12, 0, 13)));
    EXPECT_NEAR(host->mainRigidbody()->velocity().z, 11.0f, 1e-3f);
    EXPECT_FLOAT_EQ(host->targetX, -1.5f) << "steered at most 1.5 toward the knock";
    game.Frames(1);
    EXPECT_STREQ(rival->currentStateName(), "outControl");
}

TEST_F(HostContacts, ARocketPickupCountsOnceAndStopsCountsBrakes) {
    MotorcycleHost* host = MotorcycleHost::Create(Row(), 1, nullptr, "", false, Vec3(0, 0.1f, 0));
    SceneObject* pickup = game.world.CreateObject("rocket");
    pickup->setLayer(GameWorldUtils::Layer_Rocket);
    BoxCollider* collider = pickup->AddComponent<BoxCollider>();
    std::vector<Collider*> got;
    // A listener can rely on the collider being off already; a disabled collider raises no further
    // contacts, so one pickup is not counted again.
    host->onGetRocket.Add([&](Collider* c) {
        EXPECT_FALSE(c->enabled()) << "disabled before the event";
        got.push_back(c);
    });
    host->OnTriggerEnter(*collider);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], collider);

    // Stop changes this field in place, so the starting value is read first; after two calls it
    // stands at four times that value.
    const float brake = host->mcf_max_brakeTorque;
    host->Play();
    EXPECT_FLOAT_EQ(host->mcf_horizontal_sensitivity, GameManager::sensitivityValue());
    host->drive = true;
    host->Stop();
    host->Stop();
    EXPECT_FALSE(host->drive);
    EXPECT_FLOAT_EQ(host->mcf_max_brakeTorque, brake * 4);
    EXPECT_FLOAT_EQ(host->mainRigidbody()->drag(), 1.0f);
}

// Across these cases, traces need a motor, a tire trace in the row and no stamp. Zones need a tire
// trace in the row or a horse, so the stamp switches traces off but leaves zones on.
TEST_F(HostContacts, CreateChoosesTracesStampsAndZonesByRow) {
    struct Case {
        VehicleType type;
        bool trace, stamp;
        bool zones, traces;
    };
    const Case cases[] = {
        {VehicleType::motor, true, false, true, true},   {VehicleType::motor, true, true, true, false},
        {VehicleType::horse, true, false, true, false},  {VehicleType::motor, false, false, false, false},
        {VehicleType::horse, false, false, true, false},
    };
    for (const Case& c : cases) {
        auto row = Row();
        row->type = c.type;
        // Row() returned a copy, so emptying the trace does not reach the shipped row.
        if (!c.trace) row->tireTrace.clear();
        MotorcycleHost* host =
            MotorcycleHost::Create(row, 1, nullptr, "LT_dust_harbor", c.stamp, Vec3(0, 0.1f, 0));
        EXPECT_EQ(host->enableEffectZone, c.zones);
        EXPECT_EQ(host->enableTireTrace, c.traces);
        EXPECT_EQ(host->defaultTireEffectName, "LT_dust_harbor");
        game.world.DestroyImmediate(&host->object());
    }
}

}  // namespace

namespace {

// The host rides along x = 0 with a rival 1.4 m to its side and meets the pad at z = 60. Most
// results are checked after 600 frames, so whatever exists only for a while has to be recorded
// inside the loop.
TEST_F(Combat, ThePlayerStrikesARivalAlongsideThenJumpsAndLands) {
    SceneObject* pad = game.world.CreateObject("pad");
    pad->setLayer(GameWorldUtils::Layer_AccelerationRibbon);
    pad->transform().setPosition(Vec3(0, 0, 60));
    // The mesh is a closed wedge 3 m wide and 4 m long, made of floor, upright back, slope and two
    // sides, with two triangles for each face but the sides. It rises to 1.2 m at its far edge, so
    // a vehicle coming from lower z rides up the slope.
    pad->AddComponent<MeshCollider>()->SetMesh(
        {{-1.5f, 0, -2}, {1.5f, 0, -2}, {-1.5f, 0, 2}, {1.5f, 0, 2}, {-1.5f, 1.2f, 2}, {1.5f, 1.2f, 2}},
        {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 0, 4, 1, 1, 4, 5, 0, 2, 4, 1, 5, 3});
    pad->AddComponent<MapElementJumpingPlatform>()->Enter();
    GameWorldMap* map = game.world.CreateObject("map")->AddComponent<GameWorldMap>();

    MotorcycleHost* host = MotorcycleHost::Create(Row(), 1, map, "LT_dust_harbor", false, Vec3(0, 0.1f, 0));
    host->player->SetWeapon(WeaponTemplate::Tem("1002"), 1);
    const int atk = host->player->weaponAttribute()->ATK;
    auto rivalRow = Row("1001");
    // Full hit points equal to the weapon's ATK make a single strike exactly lethal. The attribute
    // object is copied first, because the row's copy still shares it with the shipped row.
    auto weak = std::make_shared<MotorcycleAttributeTemplate>(*rivalRow->attributeList[0]);
    weak->maxHP = atk;
    rivalRow->attributeList = {weak};
    MotorcycleAI* rival = Motorcycle::Create<MotorcycleAI>(rivalRow, 1, map, Vec3(1.4f, 0.1f, 0));
    // Only the rival is added by hand, and the list must hold just the host at the end, so the
    // rival's death also has to take it off the map.
    map->AddPlayer(rival);
    // These are taken while everything still exists. The rider's object outlives its Player
    // component, so it is kept separately from the Ref that must turn false.
    Ref<MotorcycleAI> rivalRef = rival;
    Ref<Player> rivalRider = rival->player;
    SceneObject* rivalRiderObject = &rivalRider->object();
    // The wreck goes 8 s after the death, so the chassis is looked at while it still tumbles.
    Ref<SceneObject> rivalChassis = rival->chassis();
    bool chassisTumbled = false;
    std::vector<int> hpSeen;
    rival->onBeAttacked.Add([&](Motorcycle* v, Motorcycle* a, int32_t) {
        EXPECT_EQ(a, host);
        hpSeen.push_back(v->HP);
    });
    Player::DeathFollowPoint.Reset();

    for (Motorcycle* bike : {static_cast<Motorcycle*>(host), static_cast<Motorcycle*>(rival)}) {
        bike->drive = true;
        bike->Play();
    }
    host->targetX = 0.0f;
    rival->targetX = 1.4f;
    std::vector<std::string> states;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        game.Frames(1);
        const std::string state = host->currentStateName();
        // A state is stored only when it differs from the last one, which reduces 600 frames to
        // the order of changes.
        if (states.empty() || states.back() != state) states.push_back(state);
        // The Ref is tested before it is used, because it goes empty once the wreck is removed,
        // possibly within this loop.
        if (!hpSeen.empty() && rivalChassis && rivalChassis->GetComponent<RigidBody>()) chassisTumbled = true;
    }
    EXPECT_EQ(hpSeen, std::vector<int>{0}) << "one lethal strike";
    EXPECT_FALSE(rivalRef) << "the rival's vehicle is gone";
    EXPECT_FALSE(rivalRider);
    EXPECT_NE(rivalRiderObject->GetComponent<RigidBody>(), nullptr) << "its rider falls as a body";
    ASSERT_TRUE(Player::DeathFollowPoint);
    // The follow point must hang below the rider's object, so that it moves with the falling body
    // and not with the wreck.
    EXPECT_TRUE(Player::DeathFollowPoint->transform().IsChildOf(rivalRiderObject->transform()));
    EXPECT_TRUE(chassisTumbled) << "the chassis tumbles on its own";
    ASSERT_EQ(map->players().size(), 1u);
    EXPECT_EQ(map->players()[0].Get(), host);
    const std::vector<std::string> expected{"running", "jumping", "hangTime", "running"};
    EXPECT_EQ(states, expected);
    EXPECT_LT(host->transform().position().y, 1.0f) << "landed";
}

}  // namespace
