/*
 * Checks how replacement weapon models are fitted to the size and grip of the legacy models.
 * Player1WeaponPose sorts paths into families, scales and turns a model against the bounds that
 * WeaponCalibration supplies, and aims the chest and the gun. ReplacementWeaponReach adds a scale
 * for each weapon level, with a fallback for those not listed. WeaponWorld builds box models of
 * known size, so the expected scales can be worked out by hand. The calibration tests at the end
 * cover a missing asset, a missing entry and the full list of legacy names.
 */
#include "game/riders/Player1WeaponPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/InvalidOperation.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "game/app/kit/QZUtils.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/ReplacementWeaponReach.h"
#include "game/riders/WeaponCalibration.h"
#include "game/world/WeaponResources.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

TEST(WeaponPose, LegacyPathsAndFamiliesGoByTheWholeName) {
    struct Case {
        const char* path;
        const char* legacy;  // null for none
        bool rootGrip;
        bool crowbar;
        bool gun;
    };
    // The numbers of the two sets do not correspond: weapon_17 maps to weapon20 and the mooncake
    // to weapon30. A suffix can keep the legacy path and still change the family, as weapon_17 is
    // held as a crowbar while its showcase uses the root grip.
    for (const Case& c : {
             Case{"Entities/Dress/Weapon_1/02/weapon_02", "Entities/Dress/Weapon/weapon02", true, false,
                  false},
             Case{"Entities/Dress/Weapon_1/17/weapon_17", "Entities/Dress/Weapon/weapon20", false, true,
                  false},
             Case{"Entities/Dress/Weapon_1/17/weapon_17_showcase", "Entities/Dress/Weapon/weapon20", true,
                  false, false},
             Case{"Entities/Dress/Weapon_1/28/weapon_28_mooncake", "Entities/Dress/Weapon/weapon30", false,
                  true, false},
             Case{"Entities/Dress/Weapon_1/07/weapon_07", nullptr, false, false, false},
             Case{"Entities/Dress/Weapon_1/24/weapon_24", nullptr, false, false, true},
             Case{"Entities/Dress/Weapon/weapon_02", nullptr, false, false, false},  // not a replacement
             Case{"", nullptr, false, false, false},
         }) {
        const auto legacy = Player1WeaponPose::LegacyPath(c.path);
        EXPECT_EQ(legacy.has_value(), c.legacy != nullptr) << c.path;
        // EXPECT does not stop the test, so both sides are checked before either is dereferenced.
        if (legacy && c.legacy) {
            EXPECT_EQ(*legacy, c.legacy);
        }
        EXPECT_EQ(Player1WeaponPose::UsesLegacyRootGrip(c.path), c.rootGrip) << c.path;
        EXPECT_EQ(Player1WeaponPose::IsCrowbar(c.path), c.crowbar) << c.path;
        EXPECT_EQ(Player1WeaponPose::IsReplacementGun(c.path), c.gun) << c.path;
        // For these paths the legacy gun pose and the replacement gun family coincide, so one
        // column serves both checks.
        EXPECT_EQ(Player1WeaponPose::UsesLegacyGunPose(c.path), c.gun) << c.path;
    }
    EXPECT_TRUE(Player1WeaponPose::IsChainsaw("Entities/Dress/Weapon_1/22/weapon_22"));
    // A path that merely begins with the chainsaw's is not a chainsaw.
    EXPECT_FALSE(Player1WeaponPose::IsChainsaw("Entities/Dress/Weapon_1/22/weapon_22_gold"));
}

TEST(WeaponPose, MirrorGunHandRotationSwapsAxes) {
    // Maps (x, y, z, w) to (-z, w, -x, y); applying it twice gives the first rotation back. Four
    // different values make any mixed-up pair visible. The input is not of unit length and the
    // result is not normalised either.
    const Quat q = Player1WeaponPose::MirrorGunHandRotation(Quat(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_FLOAT_EQ(q.x, -0.3f);
    EXPECT_FLOAT_EQ(q.y, 0.9f);
    EXPECT_FLOAT_EQ(q.z, -0.1f);
    EXPECT_FLOAT_EQ(q.w, 0.2f);
}

class WeaponWorld : public ::testing::Test {
protected:
    GameTestWorld game;

    /// A replacement model: root, "sm_weapon_02" visual, and a box mesh of the given size
    /// whose near end sits at the visual's origin.
    Transform* Model(const Vec3& size, bool trail = false, Vec3 tip = Vec3()) {
        SceneObject* root = game.world.CreateObject("weapon_02");
        SceneObject* visual = game.world.CreateObject("sm_weapon_02", &root->transform());
        SceneObject* mesh = game.world.CreateObject("Mesh", &visual->transform());
        // The cube is centred on its node, so lifting it by half its height puts the lower end at
        // the origin: a height of 2 spans y from 0 to 2.
        mesh->transform().setLocalPosition(Vec3(0, size.y / 2, 0));
        mesh->transform().setLocalScale(size);
        mesh->AddComponent<MeshFilter>()->setSharedMesh(
            game.world.Service<Graphics>().SharedPrimitive(PrimitiveType::Cube));
        if (trail) {
            // The base marker stays at the trail's origin, so the position of the tip is also the
            // distance between the two.
            SceneObject* t = game.world.CreateObject("trail", &visual->transform());
            game.world.CreateObject("base", &t->transform());
            game.world.CreateObject("tip", &t->transform())->transform().setLocalPosition(tip);
        }
        return &root->transform();
    }
};

TEST_F(WeaponWorld, NormalizeLaysTheLongAxisForwardWithTheGripAtTheOrigin) {
    // Legacy weapon02 is calibrated 1.0 long; the replacement is 2 long along y.
    Transform* root = Model(Vec3(0.1f, 2.0f, 0.2f));
    ASSERT_TRUE(Player1WeaponPose::NormalizeReplacement(root, "Entities/Dress/Weapon_1/02/weapon_02", false));
    Transform* visual = Player1WeaponPose::FindSmWeapon(root);
    // Legacy length over replacement length: 1.0 / 2.0.
    EXPECT_NEAR(visual->localScale().x, 0.5f, 1e-4f);
    // The far end of the long axis lies along +z, the grip 8 % in from the near end.
    const Vec3 farEnd = root->InverseTransformPoint(visual->TransformPoint(Vec3(0, 2, 0)));
    // The scaled model is 1.0 long and starts 0.08 behind the grip, which leaves 0.92 in front of
    // it.
    EXPECT_NEAR(farEnd.z, 0.92f, 1e-3f);
    EXPECT_NEAR(farEnd.x, 0.0f, 1e-3f);
    // At 0.1, x is the shortest side of the box. The absolute value accepts the thin axis pointing
    // up or down.
    const Vec3 thin = root->InverseTransformDirection(visual->TransformDirection(Vec3(1, 0, 0)));
    EXPECT_NEAR(std::fabs(thin.y), 1.0f, 1e-3f) << "the thin axis along +y";

    // Without a legacy model or a visual nothing changes.
    EXPECT_FALSE(
        Player1WeaponPose::NormalizeReplacement(root, "Entities/Dress/Weapon_1/07/weapon_07", false));
    // The visual itself is passed as the root, and there is no further visual below it to
    // normalise.
    EXPECT_FALSE(
        Player1WeaponPose::NormalizeReplacement(visual, "Entities/Dress/Weapon_1/02/weapon_02", false));
}

TEST_F(WeaponWorld, TrailMarkersGiveTheLengthAndOnlyAlongTheAxisTheGrip) {
    struct Case {
        Vec3 tip;
        float scale;  // legacy length 1.0 over the measured length
    };
    // The three scales come to 0.625, 4 and 0.5. In the last case the markers are only 0.0005
    // apart, so the mesh's own length of 2 is used; dividing by the marker distance would enlarge
    // the model 2000 times.
    for (const Case& c : {Case{Vec3(0, 1.6f, 0), 1.0f / 1.6f},        // along the long axis
                          Case{Vec3(0.25f, 0, 0), 1.0f / 0.25f},      // across it: length only
                          Case{Vec3(0.0005f, 0, 0), 1.0f / 2.0f}}) {  // too close: the mesh length
        Transform* root = Model(Vec3(0.1f, 2.0f, 0.2f), true, c.tip);
        ASSERT_TRUE(
            Player1WeaponPose::NormalizeReplacement(root, "Entities/Dress/Weapon_1/02/weapon_02", false));
        EXPECT_NEAR(Player1WeaponPose::FindSmWeapon(root)->localScale().x, c.scale, 1e-3f) << c.tip.x;
    }
    // Equal sizes: the long and thin axes are both x and the up hint falls back.
    Transform* cube = Model(Vec3(0.5f, 0.5f, 0.5f));
    // A cube has no single longest or thinnest side, and the call still has to succeed.
    EXPECT_TRUE(Player1WeaponPose::NormalizeReplacement(cube, "Entities/Dress/Weapon_1/02/weapon_02", false));
}

TEST_F(WeaponWorld, ThePanRatioAppliesOnlyInTheHand) {
    // Two equal models, so any difference in scale can come only from the last argument of
    // NormalizeReplacement: false for the hand, true for the shop.
    Transform* hand = Model(Vec3(0.1f, 1.0f, 0.6f));
    Transform* shop = Model(Vec3(0.1f, 1.0f, 0.6f));
    ASSERT_TRUE(Player1WeaponPose::NormalizeReplacement(hand, "Entities/Dress/Weapon_1/13/weapon_13", false));
    ASSERT_TRUE(Player1WeaponPose::NormalizeReplacement(shop, "Entities/Dress/Weapon_1/13/weapon_13", true));
    const float ratio = Player1WeaponPose::Pan13To06MeshRatio();
    EXPECT_NEAR(Player1WeaponPose::FindSmWeapon(hand)->localScale().x,
                Player1WeaponPose::FindSmWeapon(shop)->localScale().x * ratio, 1e-4f);
}

TEST_F(WeaponWorld, AimTurnsTheChestAtMost100DegreesAndSkipsATargetOverhead) {
    SceneObject* frame = game.world.CreateObject("frame");
    SceneObject* spine = game.world.CreateObject("spine", &frame->transform());
    SceneObject* gun = game.world.CreateObject("gun", &spine->transform());
    gun->transform().setLocalPosition(Vec3(0.3f, 0, 0));
    // The target is almost straight above, which gives hardly any horizontal direction to turn to.
    // Both the spine and the gun must keep their rotation.
    Player1WeaponPose::Aim(&spine->transform(), &gun->transform(), &frame->transform(), Vec3(0, 5, 0.005f),
                           "", true);
    EXPECT_EQ(spine->transform().rotation(), Quat::Identity());
    EXPECT_EQ(gun->transform().rotation(), Quat::Identity()) << "not even the gun";
    // The target lies behind and slightly to the left, about -174 degrees from forward, so the
    // turn stops at the limit of 100.
    Player1WeaponPose::Aim(&spine->transform(), &gun->transform(), &frame->transform(), Vec3(-1, 0, -10), "",
                           true);
    // Measured with its sign around the up axis, so a turn to the wrong side fails even if its
    // size is right.
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), spine->transform().forward(), Vec3::Up()), -100.0f, 0.05f);
}

TEST_F(WeaponWorld, ReachScalesAliasAndFallBack) {
    // The repository's asset holds 1003's levels 01, 02, 03 and 05.
    EXPECT_FLOAT_EQ(ReplacementWeaponReach::Scale("1003", "100305", 0.7f), 1.3f);
    // The level is taken from the end of the attribute: 101205 uses the scale stored for 100305.
    EXPECT_FLOAT_EQ(ReplacementWeaponReach::Scale("1012", "101205", 0.7f), 1.3f)
        << "1012 shares 1003's scales";
    struct Case {
        const char* weapon;
        const char* attribute;
        float fallback;
    };
    // Level 21 and level 99 are not in the asset, 10125 has a single digit after the weapon, and
    // 1009 finds no scale. The fallback comes back exactly as given, even when it is zero or
    // negative.
    for (const Case& c : {Case{"1012", "101221", 0.7f}, Case{"1012", "10125", 0.7f},
                          Case{"1003", "100399", 0.0f}, Case{"1009", "100901", -2.0f}}) {
        EXPECT_EQ(ReplacementWeaponReach::Scale(c.weapon, c.attribute, c.fallback), c.fallback)
            << c.attribute;
    }
    std::unordered_map<std::string, float> scales;
    // Only scales that are positive and fit a float are kept. 0 and -1 are dropped, and so is
    // 1e39, since a float ends near 3.4e38. Keys are the weapon and the attribute joined by a
    // colon.
    ReplacementWeaponReach::Load(R"({"rule":"steel-pipe-length-per-range-v1","entries":[
        {"weapon":"1","attribute":"a","scale":2},{"weapon":"1","attribute":"a","scale":3},
        {"weapon":"1","attribute":"b","scale":0},{"weapon":"1","attribute":"c","scale":-1},
        {"weapon":"1","attribute":"d","scale":1e39}]})",
                                 scales);
    EXPECT_EQ(scales, (std::unordered_map<std::string, float>{{"1:a", 3.0f}})) << "a later duplicate wins";
    // Emptied first, so that an empty map afterwards shows that the file with another rule added
    // nothing.
    scales.clear();
    ReplacementWeaponReach::Load(R"({"rule":"other","entries":[{"weapon":"1","attribute":"a","scale":2}]})",
                                 scales);
    EXPECT_TRUE(scales.empty()) << "another rule";
}

TEST_F(WeaponWorld, TheShippedBananaAndItsShowcaseHangAtTheLegacyWeaponsLength) {
    Bounds legacy;
    ASSERT_TRUE(WeaponCalibration::TryLegacyBounds("Entities/Dress/Weapon/weapon20", legacy));
    // Extents are half sizes, hence the doubling here and again for the hung model below.
    const Vec3 size = legacy.extents * 2.0f;
    const float longest = std::max({size.x, size.y, size.z});
    const auto row = WeaponTemplate::Tem("1019");
    ASSERT_NE(row, nullptr);
    // Ties the shipped table row to the path constant; if they drifted apart, the checks below
    // would test a model that the row does not use.
    ASSERT_EQ(row->prefabPath, WeaponResources::BananaGameplay);
    EXPECT_EQ(WeaponResources::PreviewPath(row), WeaponResources::BananaShowcase)
        << "the shop shows its own model";
    // Both models are measured against the same legacy weapon, weapon20, even though they are
    // gripped differently.
    for (const std::string path : {WeaponResources::BananaGameplay, WeaponResources::BananaShowcase}) {
        SCOPED_TRACE(path);
        SceneObject* model = QZUtils::Instantiate(path);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(Player1WeaponPose::NormalizeReplacement(&model->transform(), path, false));
        Bounds hung;
        // Measured under the root after normalising, so the bounds include the scale and the turn
        // given to the visual.
        ASSERT_TRUE(Player1WeaponPose::MeshBounds(&model->transform(), hung));
        EXPECT_NEAR(hung.extents.z * 2.0f, longest, 1e-3f) << "along +z, as long as the legacy model";
    }
    // The gameplay model is held like the crowbar; the showcase by the legacy root grip.
    EXPECT_TRUE(Player1WeaponPose::IsCrowbar(WeaponResources::BananaGameplay));
    EXPECT_FALSE(Player1WeaponPose::UsesLegacyRootGrip(WeaponResources::BananaGameplay));
    EXPECT_TRUE(Player1WeaponPose::UsesLegacyRootGrip(WeaponResources::BananaShowcase));
}

TEST(WeaponCalibrationAsset, MissingAssetAndEntryRaiseAndALaterLoadIsRetried) {
    TempFolder assets;
    // The folder exists but holds no Calibration.json, so the first lookup fails for want of the
    // file.
    std::filesystem::create_directories(assets.path() / "Resources" / "WeaponLoading");
    GameTestWorld game(assets.path());
    Bounds bounds;
    // A try block instead of EXPECT_THROW, because the message is part of what is checked. FAIL
    // ends the test if nothing is thrown.
    try {
        WeaponCalibration::TryLegacyBounds("Entities/Dress/Weapon/weapon02", bounds);
        FAIL() << "no asset";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Weapon calibration missing; rebuild Player and bundles together");
    }
    // Written after the failed lookup: the next call has to read the asset again and not hold on
    // to the earlier failure.
    std::ofstream(assets.path() / "Resources" / "WeaponLoading" / "Calibration.json")
        << R"({"entries":[{"path":"Entities/Dress/Weapon/weapon02","center":{"x":0,"y":0.5,"z":0},
              "size":{"x":0.2,"y":1,"z":0.1}}]})";
    ASSERT_TRUE(WeaponCalibration::TryLegacyBounds("Entities/Dress/Weapon/weapon02", bounds));
    EXPECT_EQ(bounds.Size(), Vec3(0.2f, 1, 0.1f));
    try {
        // Once the asset is loaded, a path it does not list raises as well, and the message names
        // that path.
        WeaponCalibration::TryLegacyBounds("Entities/Dress/Weapon/weapon99", bounds);
        FAIL() << "no entry";
    } catch (const InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Weapon calibration entry missing: Entities/Dress/Weapon/weapon99");
    }
}

TEST(WeaponCalibrationAsset, EveryLegacyModelHasAnEntry) {
    GameTestWorld game;
    // These are the legacy names that need calibration data; a missing entry raises, so not
    // throwing is the proof that it exists. Extend the list when a replacement maps to another
    // legacy model.
    for (const char* name : {"weapon01", "weapon02", "weapon03", "weapon04", "weapon05", "weapon06",
                             "weapon07", "weapon08", "weapon11", "weapon18", "weapon19", "weapon20",
                             "weapon22", "weapon23", "weapon25", "weapon27", "weapon30", "shoes"}) {
        Bounds bounds;
        EXPECT_NO_THROW(
            WeaponCalibration::TryLegacyBounds(std::string("Entities/Dress/Weapon/") + name, bounds))
            << name;
    }
}

}  // namespace
