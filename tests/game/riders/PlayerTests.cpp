/*
 * Checks how a rider is built, equipped and posed, without running real attacks. The fixture
 * creates a rider under a plain chassis object, and the tests call its setters or write its public
 * fields directly. Equipment changes are checked at once, while scale, lean, gun aim and the
 * mounted rocket are worked out as frames run and need at least one step before they are read. The
 * limb solver is tested alone on a three-object chain, and the rocket placement is also called
 * directly for its null cases.
 */
#include "game/riders/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/InvalidOperation.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/LegacyMotorcycleRider.h"
#include "game/riders/Weapon1RocketVisual.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

/// Reaches the rider's pose state.
class PlayerTestAccess {
public:
    static Transform* Pelvis(const Player& p) { return p.mTurnPelvis.Get(); }
    static bool GunAimHolding(const Player& p) { return p.mGunAimHolding; }
};

namespace {

// Compares the length of the difference, not each component, and accepts a distance equal to eps.
// A NaN makes the comparison false, so a broken position fails.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    return (a - b).Magnitude() <= eps;
}

std::shared_ptr<WeaponAttributeTemplate> Attribute(const std::string& key, float distance,
                                                   float scale = 1.0f) {
    auto row = std::make_shared<WeaponAttributeTemplate>();
    row->key = key;
    row->attackDistance = distance;
    row->modelScale = scale;
    return row;
}

// Builds a row with three levels whose attack distances are 2, 3 and 4, so the distance a test
// reads back tells which level was chosen.
std::shared_ptr<WeaponTemplate> Weapon(const std::string& path, WeaponType type, bool multiple = false) {
    auto row = std::make_shared<WeaponTemplate>();
    row->key = "9001";
    row->prefabPath = path;
    row->type = type;
    row->attackMultipleTargets = multiple;
    row->attributeList = {Attribute("900101", 2.0f), Attribute("900102", 3.0f), Attribute("900103", 4.0f)};
    return row;
}

class Rider : public ::testing::Test {
protected:
    GameTestWorld game;

    /// The real rider under a chassis stand-in, with its controller, as a vehicle makes it.
    Player* Make(SceneObject* parent = nullptr) {
        // Most tests need no special parent; those that do, for instance to scale it, can pass
        // their own.
        if (!parent) parent = game.world.CreateObject("chassis");
        Player* rider =
            Player::Create(parent, LegacyMotorcycleRider::Skin, LegacyMotorcycleRider::Controller);
        if (auto controller =
                game.world.Service<Resources>().Load<AnimatorController>(LegacyMotorcycleRider::Controller))
            rider->mainAnimator()->setController(controller);
        return rider;
    }
    // Searches the rider's whole hierarchy by name and gives null when nothing matches, so it must
    // be called again for nodes that equipment changes replace.
    SceneObject* Node(const Player* rider, const char* name) {
        return QZUtils::FindObjectByNameInAllChildren(&rider->object(), name);
    }
};

TEST_F(Rider, CreateBuildsTheDefaultRiderAtItsFixedScale) {
    // A follow point left from an earlier death is faked here, so that the check after Create
    // shows it being cleared.
    Player::DeathFollowPoint = game.world.CreateObject("lastDeath");
    SceneObject* parent = game.world.CreateObject("chassis");
    // The parent's scale of 2 makes the expected local scale 0.675, because 2 * 0.675 = 1.35 is
    // the rider's fixed world size.
    parent->transform().setLocalScale(Vec3(2, 2, 2));
    Player* rider = Player::Create(parent, "abc", "");
    ASSERT_NE(rider, nullptr);
    EXPECT_FALSE(Player::DeathFollowPoint);
    EXPECT_NE(Node(rider, "Bip001 Spine"), nullptr) << "a skin without a folder takes the default rider";
    Transform* mount = rider->transform().parent();
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->object().name(), "playerOffset");
    EXPECT_TRUE(Near(mount->localPosition(), Player::CustomPrefabMountPosition, 1e-6f));
    EXPECT_TRUE(Near(rider->transform().localScale(), Vec3(0.675f, 0.675f, 0.675f), 1e-5f));
    EXPECT_NE(rider->attackRefPoint.Get(), nullptr);
    EXPECT_EQ(rider->rideLimbs().size(), 4u);
    ASSERT_NE(rider->crown(), nullptr);
    EXPECT_FALSE(rider->crown()->activeSelf());
    // The crown hangs from the hat mount and starts hidden, so it follows the head without
    // showing.
    EXPECT_TRUE(rider->crown()->transform().IsChildOf(*rider->hatMountPoint));

    // The rider keeps its world size when the model under it is rescaled.
    parent->transform().setLocalScale(Vec3(0.5f, 0.5f, 0.5f));
    // The correction is made during a frame, not when the parent changes. With the parent at 0.5
    // the local scale has to become 2.7 to keep 1.35 in the world.
    game.Frames(1);
    EXPECT_TRUE(Near(rider->transform().lossyScale(), Vec3(1.35f, 1.35f, 1.35f), 1e-4f));
    const Vec3 kept = rider->transform().localScale();
    game.Frames(1);
    // The comparison is exact: rewriting the scale on each frame could let rounding errors build
    // up.
    EXPECT_EQ(rider->transform().localScale(), kept) << "already at 1.35: left alone";
}

TEST_F(Rider, SetWeaponProbesReferencePointAndLevel) {
    // Level counts from 1 and is clamped to the list, so 0 gives the first row and 9 the third.
    // The vectors first and last are the two ends of the probe list, in the rider's space.
    struct Case {
        const char* path;
        WeaponType type;
        bool multiple;
        int level;
        size_t directions;
        Vec3 first, last;
        Vec3 refPoint;
        float distance;
    };
    // Used for the gun's cone: at distance 4 and 30 degrees to the side, x is 4 * 0.5 = 2 and z is
    // 4 * √3 / 2 = 2√3.
    const float r3 = std::sqrt(3.0f);
    const Case cases[] = {
        // Multi-target stick at level 1 (distance 2): a half fan from the right to the left.
        {"Entities/Dress/Weapon_1/05/weapon_05",
         WeaponType::stick,
         true,
         1,
         7,
         {2, 0, 0},
         {-2, 0, 0},
         {0, 0.5f, 0},
         2},
        // A plain stick: both sides only; level 0 clamps to the first row.
        {"Entities/Dress/Weapon_1/02/weapon_02",
         WeaponType::stick,
         false,
         0,
         2,
         {2, 0, 0},
         {-2, 0, 0},
         {0, 1, -0.25f},
         2},
        // A gun: a ±30° forward cone; a level past the list takes the last row (distance 4).
        {"Entities/Dress/Weapon_1/11/weapon_11",
         WeaponType::gun,
         false,
         9,
         11,
         {2, 0, 2 * r3},
         {-2, 0, 2 * r3},
         {0, 1, -0.25f},
         4},
        // Bare hands: no model.
        {"", WeaponType::stick, false, 2, 2, {3, 0, 0}, {-3, 0, 0}, {0, 0.8f, -0.1f}, 3},
        {"", WeaponType::stick, true, 2, 7, {3, 0, 0}, {-3, 0, 0}, {0, 0.5f, 0}, 3},
    };
    // One rider serves all the cases, so each SetWeapon also has to replace what the previous case
    // left, down to the bare hands of the last two.
    Player* rider = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " level " + std::to_string(c.level));
        auto weapon = Weapon(c.path, c.type, c.multiple);
        rider->SetWeapon(weapon, c.level);
        EXPECT_EQ(rider->weapon(), weapon);
        ASSERT_NE(rider->weaponAttribute(), nullptr);
        EXPECT_FLOAT_EQ(rider->weaponAttribute()->attackDistance, c.distance);
        ASSERT_EQ(rider->attackDetectDirections.size(), c.directions);
        EXPECT_TRUE(Near(rider->attackDetectDirections.front(), c.first));
        EXPECT_TRUE(Near(rider->attackDetectDirections.back(), c.last));
        if (c.multiple) {
            // A fan of seven has its middle at index 3, which must point straight ahead at the
            // full attack distance.
            EXPECT_TRUE(Near(rider->attackDetectDirections[3], Vec3(0, 0, c.distance)));
        }
        EXPECT_TRUE(Near(rider->attackRefPoint->localPosition(), c.refPoint, 1e-6f));
        SceneObject* model = rider->weaponObject();
        // An empty path means bare hands: the probes and the reference point are still set, but
        // there is no model to check.
        EXPECT_EQ(model != nullptr, *c.path != '\0');
        if (!model) continue;
        // Every weapon starts in the left hand, on the mount of its kind.
        const char* mount = c.type == WeaponType::gun ? "weaponGunL" : "weaponL";
        EXPECT_TRUE(model->transform().IsChildOf(Node(rider, mount)->transform()));
        EXPECT_FALSE(rider->customWeaponRight());
        EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(&rider->object(), model->name()), model)
            << "the previous model is gone at once";
    }
}

TEST_F(Rider, AnUnreadyWeaponIsRefusedAndChangesNothing) {
    Player* rider = Make();
    auto stick = Weapon("Entities/Dress/Weapon_1/02/weapon_02", WeaponType::stick);
    rider->SetWeapon(stick, 1);
    SceneObject* model = rider->weaponObject();
    auto broken = Weapon("Entities/Dress/Weapon_1/99/weapon_99", WeaponType::gun);
    broken->key = "1099";
    // A try block is used because the message matters as well as the type: it must name the key of
    // the refused row.
    try {
        rider->SetWeapon(broken, 1);
        FAIL() << "an unready weapon must be refused";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Weapon resources must be prepared before equipment: 1099");
    }
    // The refusal has to come before any state is touched. The probe count shows it too: a stick
    // has 2 directions, where the gun would have left 11.
    EXPECT_EQ(rider->weapon(), stick);
    EXPECT_EQ(rider->weaponObject(), model);
    EXPECT_EQ(rider->attackDetectDirections.size(), 2u);
    EXPECT_THROW(rider->SetWeapon(nullptr, 1), InvalidOperation);
}

TEST_F(Rider, WeaponVisibilityAndTheRightHandGrip) {
    Player* rider = Make();
    EXPECT_FALSE(rider->weaponVisiable()) << "no model reads hidden";
    rider->SetWeapon(Weapon("Entities/Dress/Weapon_1/02/weapon_02", WeaponType::stick), 1);
    EXPECT_TRUE(rider->weaponVisiable());
    rider->setWeaponVisiable(false);
    EXPECT_FALSE(rider->weaponVisiable());
    // The weapon was hidden just before, and the model still moves to the right-hand mount, so the
    // grip does not depend on visibility.
    rider->AttachCustomWeapon(true, true);
    EXPECT_TRUE(rider->weaponObject()->transform().IsChildOf(Node(rider, "weaponR")->transform()));
    EXPECT_TRUE(rider->customWeaponRight());
}

TEST_F(Rider, HatsAreRebuiltOnlyForAnotherRow) {
    Player* rider = Make();
    auto hat = std::make_shared<HatTemplate>();
    hat->prefabPath = "Entities/Dress/Hat/hat_02";
    rider->setHat(hat);
    SceneObject* first = rider->hatObject();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->transform().IsChildOf(*rider->hatMountPoint));
    rider->setHat(hat);
    // The model is compared by address, so a rebuild that merely looked the same would fail here.
    EXPECT_EQ(rider->hatObject(), first) << "the same row again keeps the model";
    auto other = std::make_shared<HatTemplate>();
    other->prefabPath = "Entities/Dress/Hat/hat_03";
    rider->setHat(other);
    EXPECT_NE(rider->hatObject(), nullptr);
    // No frame has run since the change, so the old hat must leave the hierarchy at once and not
    // at the end of the frame.
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(&rider->object(), "hat_02"), nullptr);
    // A null row takes the hat off, and both the model and the stored row are cleared.
    rider->setHat(nullptr);
    EXPECT_EQ(rider->hatObject(), nullptr);
    EXPECT_EQ(rider->hat(), nullptr);
}

TEST_F(Rider, SkinTexturesReachSkinAndHelmetAndAMissingOneOnlyWarns) {
    Player* rider = Make();
    // Getting the rider's own object back would mean that no separate skinned mesh was found, and
    // the texture checks below would look at the wrong renderer.
    ASSERT_NE(rider->skinMesh(), &rider->object()) << "the skinned mesh is found";
    Renderer* skin = rider->skinMesh()->GetComponent<Renderer>();
    Renderer* helmet = Node(rider, Player::FixedHelmetName)->GetComponent<Renderer>();
    rider->SetSkinTexture("Textures/Rider/beixindahan_tactical");
    ASSERT_NE(skin->material()->mainTexture(), nullptr);
    // Kept for two comparisons: the helmet must share this very texture, and the failed change
    // further down must leave it in place.
    const auto texture = skin->material()->mainTexture();
    EXPECT_EQ(helmet->material()->mainTexture(), texture);
    // The capture starts just before the call with the missing texture, so the warning it finds
    // comes from that call.
    LogCapture log;
    rider->SetSkinTexture("Textures/Rider/none");
    EXPECT_TRUE(log.Contains("NPC skin texture missing: Textures/Rider/none"));
    EXPECT_EQ(skin->material()->mainTexture(), texture);
}

TEST(RideLimb, SolveReachesBendsAndLeavesDegenerateChainsAlone) {
    GameTestWorld game;
    // A straight arm along x: shoulder at 0, elbow at 1, hand at 2, slightly bent upward.
    SceneObject* upper = game.world.CreateObject("upper");
    SceneObject* lower = game.world.CreateObject("lower", &upper->transform());
    SceneObject* end = game.world.CreateObject("end", &lower->transform());
    // The offsets add up to an elbow at (1, 0.1, 0) and a hand at (2, 0, 0). Each bone is √1.01,
    // about 1.005, long, and the small bend tells the solver which way the elbow points.
    lower->transform().setLocalPosition(Vec3(1, 0.1f, 0));
    end->transform().setLocalPosition(Vec3(1, -0.1f, 0));
    // Only the end of the chain is passed in; the limb finds the two joints above it by walking up
    // the parents.
    Player::RideLimb limb(end->transform());
    EXPECT_EQ(limb.upper.Get(), &upper->transform());

    struct Case {
        Vec3 target;
        Vec3 expectEnd;
    };
    // The full reach is 2 * √1.01, about 2.01. The first target is about 1.47 away and the second
    // 1.5, so both can be met; the third is 5 away, and the hand stops at 2.01 in its direction.
    const Case cases[] = {
        {{1.2f, 0.8f, 0.3f}, {1.2f, 0.8f, 0.3f}},   // reachable: the hand lands on it
        {{0, 0, 1.5f}, {0, 0, 1.5f}},               // behind the bend plane
        {{0, 5, 0}, {0, 2 * std::sqrt(1.01f), 0}},  // out of reach: the arm stretches toward it
    };
    for (const Case& c : cases) {
        // Solving turns the joints in place, so the starting pose is put back first; otherwise
        // each case would begin from the previous result.
        limb.Restore();
        limb.target = c.target;
        limb.targetRotation = Quat::AngleAxis(30, Vec3::Up());
        limb.Solve();
        const float arm = (upper->transform().position() - lower->transform().position()).Magnitude();
        EXPECT_NEAR(arm, std::sqrt(1.01f), 1e-4f) << "bones keep their length";
        // Out of reach the chain stops 1e-5 short of straight, so the elbow keeps a hair of bend.
        EXPECT_TRUE(Near(end->transform().position(), c.expectEnd, 5e-3f)) << c.target.x << "," << c.target.y;
        // The hand takes the target's rotation even when it cannot reach the target's position.
        EXPECT_NEAR(Quat::Angle(end->transform().rotation(), limb.targetRotation), 0.0f, 0.1f);
    }

    // A target on the shoulder: nothing moves.
    limb.Restore();
    const Quat before = upper->transform().rotation();
    // With the target on the shoulder the distance is zero and gives no direction to aim the arm
    // along, so the solver must leave the joints as they are.
    limb.target = upper->transform().position();
    limb.Solve();
    EXPECT_EQ(upper->transform().rotation(), before);
}

TEST_F(Rider, TheLeanBendsWhileRidingAndResetsWhileAttacking) {
    Player* rider = Make();
    Transform* pelvis = PlayerTestAccess::Pelvis(*rider);
    ASSERT_NE(pelvis, nullptr);
    rider->setAniRunning(true);
    game.Frames(30);  // into "drive"
    ASSERT_TRUE(rider->mainAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.drive"));
    // The baseline is taken in the drive state, so the angles measured later come from the lean
    // and not from the change of animation.
    const Quat straight = pelvis->localRotation();
    SceneObject* leftHand = Node(rider, "Bip001 L Hand");
    rider->SetLaneShiftPose(1.0f);
    // The lean is eased in over several frames; after half a second it must have passed 0.9 of the
    // full value.
    game.Frames(30);
    EXPECT_GT(rider->turnPoseValue(), 0.9f);
    EXPECT_GT(Quat::Angle(pelvis->localRotation(), straight), 10.0f) << "the hips turn into the lean";
    // The turned pelvis carries the arms with it, so the limb solver has to bring the hand back to
    // its animated place. Limb 0 is the left hand.
    EXPECT_TRUE(Near(leftHand->transform().position(), rider->rideLimbs()[0].target))
        << "the hand stays where the animation put it";

    // The flag is set by hand, without a swing, to test its effect on the pose alone. Unlike the
    // way in, the way out is not eased: one frame brings the value to 0.
    rider->attacking = true;
    game.Frames(1);
    EXPECT_EQ(rider->turnPoseValue(), 0.0f);
    EXPECT_LT(Quat::Angle(pelvis->localRotation(), straight), 0.01f) << "the bones are left to the animation";
    rider->attacking = false;
    // The lane shift is clamped, so a request of 5 is stored as 1.
    rider->SetLaneShiftPose(5.0f);
    EXPECT_EQ(rider->laneShift(), 1.0f);
}

TEST_F(Rider, TheGunHoldsItsAimBrieflyThenReturnsToItsGrip) {
    Player* rider = Make();
    rider->setAniRunning(true);
    rider->SetWeapon(Weapon("Entities/Dress/Weapon_1/11/weapon_11", WeaponType::gun), 1);
    game.Frames(30);
    Transform& gun = rider->weaponObject()->transform();
    // The local rotation is the grip in the hand and is what the gun must return to; the aim is
    // compared in world space because the hand moves under it.
    const Quat resting = gun.localRotation();
    SceneObject* target = game.world.CreateObject("target");
    // This is 5 units away and about 53 degrees off the rider's forward, enough for the aim to
    // differ clearly from the resting grip.
    target->transform().setPosition(rider->transform().position() + Vec3(4, 0, 3));
    // These three settings together stand in for a shot in progress: the attack flag, the target
    // to aim at and the animator's shooting state.
    rider->attacking = true;
    rider->ikTarget = target;
    rider->mainAnimator()->SetBool("Shooting", true);
    game.Frames(2);
    const Quat aimed = gun.rotation();
    EXPECT_GT(Quat::Angle(gun.localRotation(), resting), 1.0f) << "the gun points at the target";

    rider->mainAnimator()->SetBool("Shooting", false);
    rider->attacking = false;
    // The target is gone as well, so the hold that follows must rest on the remembered aim and not
    // on a fresh one.
    rider->ikTarget.Reset();
    game.Frames(3);  // 0.05 s
    EXPECT_TRUE(PlayerTestAccess::GunAimHolding(*rider));
    EXPECT_LT(Quat::Angle(gun.rotation(), aimed), 0.5f);
    // Together with the 3 frames before, this makes 12, or 0.2 s, so the hold has ended and the
    // gun is back in its grip.
    game.Frames(9);  // past 0.12 s
    EXPECT_FALSE(PlayerTestAccess::GunAimHolding(*rider));
    EXPECT_LT(Quat::Angle(gun.localRotation(), resting), 0.01f);
}

TEST_F(Rider, TheRocketSitsOnTheShoulderAndAimsAtItsTarget) {
    Player* rider = Make();
    SceneObject* rocket = game.world.CreateObject("rocket");
    SceneObject* target = game.world.CreateObject("target");
    target->transform().setPosition(Vec3(6, 3, 20));
    rider->mountedRocket = rocket;
    rider->rocketAimTarget = target;
    // Placement happens in the frame update, so the two fields set above take effect only after
    // this step.
    game.Frames(1);
    Transform& r = rocket->transform();
    const Transform* shoulder = &Node(rider, "Bip001 R UpperArm")->transform();
    // The offset goes through the rider's transform, so the seat on the shoulder turns with the
    // rider.
    const Vec3 anchor = shoulder->position() + rider->transform().TransformVector(Vec3(-0.025f, 0.035f, 0));
    EXPECT_TRUE(Near(r.TransformPoint(Vec3(0, 0.24049999f, -0.25f)), anchor, 1e-4f));
    // The aim is measured from the muzzle, about 0.7 ahead of the rocket's origin. Turning the
    // rocket also moves the muzzle, so one pass is not exact and the aim has to be repeated.
    const Vec3 muzzle = r.TransformPoint(Vec3(0, 0.367094f, -0.25f + 0.9504859f));
    EXPECT_LT(Vec3::Angle(r.forward(), target->transform().position() - muzzle), 0.05f)
        << "four passes converge";

    // No target: along the rider's forward; nothing without a rocket.
    Weapon1RocketVisual::PlaceOnShoulder(&r, shoulder, &rider->transform(), nullptr);
    EXPECT_LT(Vec3::Angle(r.forward(), rider->transform().forward()), 0.01f);
    // A null rocket must simply return; there is nothing to compare, and the check is that the
    // call does not crash.
    Weapon1RocketVisual::PlaceOnShoulder(nullptr, shoulder, &rider->transform(), nullptr);
}

}  // namespace
