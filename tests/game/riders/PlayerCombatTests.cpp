/*
 * Drives a rider's attacks, hurt and death through a simulated game world and checks what shows,
 * what lands and when. The fixture puts two motorcycles on a road and steps the world until the
 * rider reaches its drive state. A typical test then equips a weapon row, calls Attack with a
 * callback that records the hits, and steps frames or seconds before it checks the result. Order
 * matters: the row must be equipped before the attack, and delays, cooldowns and removals show up
 * only once the world has been stepped. The death tests keep a pointer to the rider's object,
 * because the Player component itself disappears.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CombatRows.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SwingTrail.h"
#include "engine/time/Time.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/Player.h"
#include "game/riders/SlashEffect.h"
#include "game/world/GameWorldUtils.h"
#include "support/GameTestWorld.h"

using namespace CombatRows;

namespace {

// Shared scene: the attacking rider sits on bike at the origin, and target stands 3 units away on
// its +x side. The raw pointers are looked up anew for each test, since gtest builds a fresh
// fixture every time.
class RiderCombat : public ::testing::Test {
protected:
    GameTestWorld game;
    Motorcycle* bike = nullptr;
    Motorcycle* target = nullptr;
    Player* rider = nullptr;

    void SetUp() override {
        GameWorldUtils::RegisterLayerNames();
        UseConstants();
        SceneObject* road = game.world.CreateObject("road");
        road->setLayer(GameWorldUtils::Layer_Road);
        road->transform().setPosition(Vec3(0, -0.5f, 0));
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, just under the bikes
        // placed at 0.1. Its half width of 10 leaves room for a target at x = 3 or x = -3.
        road->AddComponent<BoxCollider>()->setSize(Vec3(20, 1, 60));
        bike = Motorcycle::Create<Motorcycle>(MotorcycleTemplate::Tem("1001"), 1, nullptr, Vec3(0, 0.1f, 0));
        target =
            Motorcycle::Create<Motorcycle>(MotorcycleTemplate::Tem("1001"), 1, nullptr, Vec3(3, 0.1f, 0));
        target->groupID = 1;
        rider = bike->player.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use rider
        // without checking it for null.
        ASSERT_NE(rider, nullptr);
        rider->setAniRunning(true);
        game.Frames(30);  // into "drive"
    }
    // The configuration is static and outlives the fixture, so it is cleared here to keep one
    // test's setup from reaching the next.
    void TearDown() override { GameManager::setConfig(nullptr); }

    // The full path with the layer name is compared, and only on layer 0. Tests check this before
    // CanAttack, which also refuses while the animator is still blending.
    bool InDrive() const {
        return rider->mainAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.drive");
    }
};

TEST_F(RiderCombat, MeleeSwingsShowTheirEffectAndLandAfterTheDelay) {
    // One swing: delay goes into the weapon row's motion and is expected back as the time of the
    // hit, while effectAt is when the effect should first be seen.
    struct Case {
        const char* path;
        float delay;
        float effectAt;  // seconds after the attack; negative: no special effect
        bool fish;
    };
    // For the unicorn slash the effect time is the delay less 0.08, not below zero: 0.4 gives
    // 0.32, and 0.05 gives 0. For the fish it is the smaller of the delay and 0.32: 0.5 gives
    // 0.32, and 0.2 stays 0.2.
    const Case cases[] = {
        {"Entities/Dress/Weapon_1/14/weapon_14", 0.05f, 0.0f, false},  // the unicorn slash leads by 0.08
        {"Entities/Dress/Weapon_1/14/weapon_14", 0.4f, 0.32f, false},
        {"Entities/Dress/Weapon_1/01/weapon_01", 0.5f, 0.32f, true},  // the fish at most 0.32 in
        {"Entities/Dress/Weapon_1/01/weapon_01", 0.2f, 0.2f, true},
        {"Entities/Dress/Weapon_1/02/weapon_02", 0.3f, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " d=" + std::to_string(c.delay));
        // Passing true also removes the previous row's effect, which would otherwise be taken for
        // this row's and give a time of 0.
        rider->InterruptAttack(true);
        rider->SetWeapon(Weapon(c.path, WeaponType::stick, Motion("Attack03", c.delay)), 1);
        EXPECT_FLOAT_EQ(rider->AttackDelay("Attack03"), c.delay) << "a capitalised key keeps its row's delay";
        std::vector<int> hits;
        float hitAt = -1.0f;  // time of the frame it landed in
        const float start = Time::time();
        rider->Attack(target, [&](int combo) { hits.push_back(combo); });
        EXPECT_TRUE(rider->attacking);
        float effectAt = -1.0f;
        // The fish is kept apart from the ordinary slash, so each row has to watch the accessor
        // that its weapon fills.
        auto effect = [&] { return c.fish ? rider->fishAttackEffect() : rider->lastAttackEffect(); };
        // An effect with no lead time left is created inside Attack itself, so it has to be looked
        // for before the first frame runs.
        if (effect()) effectAt = 0.0f;
        // The loop stops at the first hit. Its limit of 60 frames is about one second, twice the
        // longest delay in the table, so a swing that never lands fails below and does not hang.
        for (int i = 0; i < 60 && hits.empty(); ++i) {
            game.Frames(1);
            if (effectAt < 0 && effect()) effectAt = Time::time() - start;
            if (hitAt < 0 && !hits.empty()) hitAt = Time::time() - start;
        }
        ASSERT_EQ(hits, std::vector<int>{0});
        EXPECT_GE(hitAt, c.delay - 1e-4f);
        // The hit is only noticed after a whole frame, so it may read late. With a delay of 0.5
        // and frames of 1/60 s the accepted range is about 0.5 to 0.553.
        EXPECT_LE(hitAt, c.delay + 0.02f + 2 * float(GameTestWorld::sFrame) + 1e-4f) << "at the next step";
        if (c.effectAt < 0) {
            EXPECT_EQ(effect(), nullptr);
        } else {
            EXPECT_GE(effectAt, c.effectAt - 1e-4f);
            EXPECT_LE(effectAt, c.effectAt + float(GameTestWorld::sFrame) + 1e-4f);
        }
        EXPECT_FALSE(rider->attacking) << "the swing is over once it lands";
    }
}

TEST_F(RiderCombat, MotionKeysFallBackToThePlainStateAndKnownMotionsKeepTheirTiming) {
    // The key and flags go into the weapon row; played and delay are what the rider should choose
    // from them and from the side the target is on.
    struct Case {
        const char* key;
        bool mirror;
        bool singleHandGun;
        bool right;  // target side
        const char* played;
        float delay;
    };
    // The "_1" twin is chosen when mirror and right differ and the twin exists. All rows pass 0.9
    // as the motion's delay, so an expected 0.3 or 0.25 shows that the played motion's known
    // timing won over the row's.
    const Case cases[] = {
        {"attack01", false, false, true, "attack01_1", 0.3f},  // mirror differs from the side
        {"attack01", false, false, false, "attack01", 0.3f},
        {"attack02", true, false, false, "attack02", 0.33333334f},  // no "_1" twin: plain
        {"attack04", false, false, true, "attack04_1", 0.27f},
        {"attack06", false, false, true, "attack06", 0.25f},
        {"remoteattack02", false, true, false, "remoteattack02_danshou", 0.9f},
        {"remoteattack02", false, false, false, "remoteattack02", 0.9f},
        {"Attack01", false, false, true, "Attack01_1", 0.25f},  // the twin's own row; not "attack01"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.right ? " right" : " left"));
        rider->InterruptAttack(true);
        auto weapon = Weapon(c.singleHandGun || std::string(c.key) == "remoteattack02"
                                 ? "Entities/Dress/Weapon_1/11/weapon_11"
                                 : "Entities/Dress/Weapon_1/02/weapon_02",
                             std::string(c.key) == "remoteattack02" ? WeaponType::gun : WeaponType::stick,
                             Motion(c.key, 0.9f, c.mirror, c.mirror));
        // This flag alone separates the two remoteattack02 cases: with it set, the "_danshou"
        // motion is played.
        weapon->singleHand = c.singleHandGun;
        rider->SetWeapon(weapon, 1);
        // The side is read from the target's position when Attack is called, so the move has to
        // come first. No frame runs in this loop; the choice is checked as soon as Attack returns.
        target->transform().setPosition(Vec3(c.right ? 3.0f : -3.0f, 0.1f, 0));
        rider->Attack(target, [](int) {});
        EXPECT_EQ(rider->playedMotionKey(), c.played);
        EXPECT_FLOAT_EQ(rider->attackTriggerDelay(), c.delay);
        // The weapon goes to the target's side, the other hand for a mirrored weapon.
        EXPECT_EQ(rider->customWeaponRight(), c.mirror ? !c.right : c.right);
    }
}

TEST_F(RiderCombat, AGunBurstFiresItsShotsThenCoolsDown) {
    auto gun = Weapon("Entities/Dress/Weapon_1/06/weapon_06", WeaponType::gun, Motion("Shoot01", 0.05f));
    // The last two values are the ones checked below: 0.5 comes back as the interval when the
    // burst is over, and 3 is the number of shots.
    gun->attributeList = {Level("900101", 10, 6.0f, 0.5f, 3)};
    rider->SetWeapon(gun, 1);
    std::vector<int> shots;
    std::vector<std::pair<int, int>> between;
    std::vector<float> over;
    // This fires between shots, so a burst of three reports {1, 3} and {2, 3}. After the last shot
    // onGunAttackOver is raised in its place.
    rider->onGunAttack.Add([&](int fired, int of) { between.emplace_back(fired, of); });
    rider->onGunAttackOver.Add([&](float interval) { over.push_back(interval); });
    rider->Attack(target, [&](int combo) { shots.push_back(combo); });
    EXPECT_EQ(rider->ikTarget.Get(), &target->player->spinePoint()->object())
        << "the head looks at the target";
    EXPECT_EQ(rider->ikType, Player::IKType::none) << "a two-handed gun reaches with no hand";
    game.Seconds(0.5);
    EXPECT_EQ(shots, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(between, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    ASSERT_EQ(over.size(), 1u);
    EXPECT_FLOAT_EQ(over[0], 0.5f);
    EXPECT_FALSE(rider->attacking);
    EXPECT_FALSE(rider->ikTarget);
    EXPECT_FALSE(rider->CanAttack()) << "cooling down";
    // The cooldown is 0.5 s and the burst has already ended, so another 0.6 s outlasts it wherever
    // in the first half second the last shot fell.
    game.Seconds(0.6);
    ASSERT_TRUE(InDrive());
    EXPECT_TRUE(rider->CanAttack());

    // The target dies on the first shot: the burst ends there, without the cooldown.
    shots.clear();
    over.clear();
    // The rider holds this same row object, so the change counts for the next attack without
    // equipping the gun again.
    gun->singleHand = true;
    rider->Attack(target, [&](int combo) {
        shots.push_back(combo);
        // The target dies inside the shot's own callback, so the burst must look at its HP again
        // before it fires the next shot.
        target->HP = 0;
    });
    EXPECT_EQ(rider->ikType, Player::IKType::rightHand) << "a one-handed gun reaches toward the target";
    EXPECT_FALSE(rider->CanAttack()) << "cross-fading into the shot";
    game.Seconds(0.5);
    EXPECT_EQ(shots, std::vector<int>{0});
    EXPECT_TRUE(over.empty());
    // With the time back at 0 no cooldown is counted, and what still holds the rider back is the
    // return to the drive state.
    EXPECT_EQ(rider->lastAttackTime(), 0.0f);
    game.Seconds(1.0);
    ASSERT_TRUE(InDrive());
    EXPECT_TRUE(rider->CanAttack()) << "free again once back in the drive state";
}

TEST_F(RiderCombat, InterruptingRemovesTheSwingEffectsOnlyWhenAsked) {
    rider->SetWeapon(
        Weapon("Entities/Dress/Weapon_1/14/weapon_14", WeaponType::stick, Motion("Attack03", 0.05f)), 1);
    int hits = 0;
    rider->Attack(target, [&](int) { ++hits; });
    // The slash can be read straight after Attack because a delay of 0.05 leaves no lead time. A
    // Ref turns false once its object is destroyed, which lets the test watch the slash
    // afterwards.
    Ref<SceneObject> slash = rider->lastAttackEffect();
    ASSERT_TRUE(slash);
    rider->InterruptAttack(false);
    // Five frames are about 0.083 s, past the 0.05 s delay, so a swing that was still pending
    // would have landed by now.
    game.Frames(5);
    EXPECT_TRUE(slash) << "kept until its lifetime ends";
    EXPECT_EQ(hits, 0) << "the interrupted swing never lands";
    rider->Attack(target, [&](int) { ++hits; });
    slash = rider->lastAttackEffect();
    rider->InterruptAttack(true);
    game.Frames(1);
    EXPECT_FALSE(slash);
    EXPECT_FALSE(rider->attacking);
}

TEST_F(RiderCombat, AStickWithATrailEmitsAtEverySwing) {
    rider->SetWeapon(
        Weapon("Entities/Dress/Weapon_1/03/weapon_03", WeaponType::stick, Motion("Attack03", 0.2f)), 1);
    // The trail is a child of the weapon model, so it can be looked up only after SetWeapon has
    // built that model.
    SceneObject* trailNode = QZUtils::FindObjectByNameInAllChildren(rider->weaponObject(), "trail");
    ASSERT_NE(trailNode, nullptr);
    SwingTrail* trail = trailNode->GetComponent<SwingTrail>();
    EXPECT_FALSE(trail->emit());
    rider->Attack(target, [](int) {});
    EXPECT_TRUE(trail->emit());
    EXPECT_FLOAT_EQ(trail->emitTime(), 2.0f);
}

// Every shipped weapon equips and attacks with its own swing: one blow for a stick, the row's whole
// burst for a gun.
TEST_F(RiderCombat, EveryShippedWeaponEquipsAndLandsItsAttack) {
    const auto rows = WeaponTemplate::Lis();
    // With an empty table the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row->key + " " + row->prefabPath);
        rider->InterruptAttack(true);
        // SetWeapon throws when a model's resources are not ready, so this also proves that each
        // row's prefab can be equipped.
        ASSERT_NO_THROW(rider->SetWeapon(row, 1));
        game.Seconds(2.0);  // past any cooldown and back in the drive state
        ASSERT_TRUE(rider->CanAttack());
        std::vector<int> hits;
        rider->Attack(target, [&](int combo) { hits.push_back(combo); });
        // A special weapon's own slash stands in for the row's swing; a gun shows no slash.
        const SlashFamily* slash = SlashEffect::FamilyOf(row);
        const bool gun = row->type == WeaponType::gun;
        // An empty name means there is no swing to look for, as with a gun that has a slash
        // family; the check after the loop is then skipped.
        const std::string swing = slash ? (gun ? "" : slash->effectName) : row->attackEffect;
        bool swung = false;
        for (int i = 0; i < 240 && rider->attacking; ++i) {
            game.Frames(1);
            // The effect is sampled on each frame because it may be gone by the time the attack
            // ends. Only the start of its name is compared, so a suffix does no harm.
            if (const SceneObject* effect = rider->lastAttackEffect())
                swung |= effect->name().starts_with(swing);
        }
        EXPECT_FALSE(rider->attacking) << "the attack ends";
        EXPECT_EQ(int(hits.size()), gun ? rider->weaponAttribute()->attackTimes : 1);
        if (!swing.empty()) {
            EXPECT_TRUE(swung) << "its swing shows: " << swing;
        }
    }
}

TEST_F(RiderCombat, AHurtRiderLosesHatAndHelmetUnlessTheSkinIsTactical) {
    auto hat = std::make_shared<HatTemplate>();
    hat->prefabPath = "Entities/Dress/Hat/hat_02";
    rider->setHat(hat);
    // Both props are held before the hit, since the rider lets go of its hat and could not be
    // asked for it afterwards.
    Ref<SceneObject> hatObject = rider->hatObject();
    Ref<SceneObject> helmet = rider->fixedHelmet();
    ASSERT_TRUE(hatObject);
    ASSERT_TRUE(helmet);
    rider->Hurt(true, Vec3(1, 0, 10));
    for (SceneObject* prop : {hatObject.Get(), helmet.Get()}) {
        EXPECT_EQ(prop->transform().parent(), nullptr);
        RigidBody* body = prop->GetComponent<RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass(), 10.0f);
        // The hit's (1, 0, 10) gains 2 upward, 4 forward and 2 to the left, giving (-1, 2, 14). It
        // is read before any frame runs, so gravity has not changed it yet.
        EXPECT_TRUE(body->velocity() == Vec3(-1, 2, 14)) << "mirrored: 2 more to the left";
    }
    EXPECT_EQ(rider->hatObject(), nullptr);
    EXPECT_EQ(rider->hat(), nullptr) << "bareheaded for the rest of the race";
    game.Frames(1);
    EXPECT_TRUE(rider->mainAnimator()->GetCurrentAnimatorStateInfo(0).IsName("hurt_1"));

    // The other rider on the tactical skin keeps its helmet.
    Player* other = target->player.Get();
    other->SetSkinTexture("Textures/Rider/beixindahan_tactical");
    other->Hurt(false, Vec3());
    EXPECT_NE(other->fixedHelmet(), nullptr);
}

TEST_F(RiderCombat, ADyingRiderFallsAsOneCapsuleAndItsComponentGoes) {
    // The follow point is static, so it is cleared first; finding it set later then proves that
    // this death set it.
    Player::DeathFollowPoint.Reset();
    std::vector<Ref<Collider>> chassis;
    for (Collider* c : target->chassis()->GetComponentsInChildren<Collider>(true))
        chassis.emplace_back(c);
    rider->RegisterDeathMotorChassisColliders(chassis);
    // The object outlives its Player component, so everything after the frames below goes through
    // body and not through rider.
    SceneObject* body = &rider->object();
    rider->transform().SetParent(nullptr, true);
    rider->ExcuteDeath(Vec3(0, 2, 6));
    rider->ExcuteDeath(Vec3(0, 50, 0));  // once only
    ASSERT_TRUE(Player::DeathFollowPoint);
    EXPECT_EQ(Player::DeathFollowPoint->name(), "Bip001 Pelvis");
    EXPECT_FALSE(rider->mainAnimator()->enabled());
    EXPECT_FALSE(rider->CanAttack());
    game.Frames(3);
    EXPECT_EQ(body->GetComponent<Player>(), nullptr) << "the body is left to physics";
    RigidBody* rb = body->GetComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 20.0f);
    CapsuleCollider* capsule = body->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The falling capsule must pass through each registered chassis collider. The Refs allow for
    // colliders that were destroyed meanwhile, which are skipped.
    for (const Ref<Collider>& c : chassis)
        if (c) {
            EXPECT_TRUE(Physics::GetIgnoreCollision(*capsule, *c));
        }
}

TEST_F(RiderCombat, ADeathOnTheFrameOfASwingOrOfAStopStillFalls) {
    // Killed by the strike it lands itself (a hazard in the same step), and killed as the
    // match stops: either way the ragdoll must run.
    for (const bool stopAfter : {false, true}) {
        SCOPED_TRACE(stopAfter ? "stop" : "swing");
        // The first pass costs the rider its Player component, so the second needs the other
        // motorcycle's rider as its victim.
        Player* victim = stopAfter ? target->player.Get() : rider;
        victim->SetWeapon(
            Weapon("Entities/Dress/Weapon_1/02/weapon_02", WeaponType::stick, Motion("Attack03", 0.1f)), 1);
        SceneObject* body = &victim->object();
        // The callback takes victim by value because it runs later, from within a step. In the
        // first pass it is what kills the rider, in the middle of its own swing.
        victim->Attack(stopAfter ? bike : target, [victim](int) {
            victim->transform().SetParent(nullptr, true);
            victim->ExcuteDeath(Vec3(0, 3, 3));
        });
        if (stopAfter) {
            victim->transform().SetParent(nullptr, true);
            victim->ExcuteDeath(Vec3(0, 3, 3));
            // The interrupt comes after the death on purpose: stopping the attack must not cancel
            // the fall that has just begun.
            victim->InterruptAttack(true);
        }
        // This is well past the 0.1 s delay, so the first pass has had time to land its strike and
        // then turn into a ragdoll.
        game.Seconds(0.4);
        EXPECT_EQ(body->GetComponent<Player>(), nullptr);
        EXPECT_NE(body->GetComponent<RigidBody>(), nullptr);
    }
}

}  // namespace
