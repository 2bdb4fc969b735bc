/*
 * Checks which effect a weapon's data row leads to, and what that effect looks like once played.
 * The first two tests need no world: they compare rows with the AppliesTo predicates and with
 * ResolveHitEffect. SlashPlay then plays slashes and a hit effect in a GameTestWorld, checks
 * scale, mirroring and particle settings, and waits for the instances to disappear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CombatRows.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/riders/BbtSlashEffect.h"
#include "game/riders/FishWeaponEffect.h"
#include "game/riders/HitEffectCatalog.h"
#include "game/riders/SlashEffect.h"
#include "support/GameTestWorld.h"

using namespace CombatRows;

namespace {

// Makes a row that differs only in prefab path, type and hit effect, the three values these tests
// depend on.
std::shared_ptr<WeaponTemplate> Row(const std::string& path, WeaponType type = WeaponType::stick,
                                    const std::string& hit = "") {
    auto row = Weapon(path, type, Motion("Attack01", 0.1f));
    row->hitEffect = hit;
    return row;
}

TEST(WeaponEffects, EachEffectServesExactlyItsWeapon) {
    struct Case {
        const char* path;
        int special;  // index into the classes below, -1 for none
        bool fish;
    };
    // The path has to match as a whole: weapon_28 without its suffix and weapon_14 with one get no
    // special slash.
    const Case cases[] = {
        {"Entities/Dress/Weapon_1/14/weapon_14", 0, false},
        {"Entities/Dress/Weapon_1/15/weapon_15", 1, false},
        {"Entities/Dress/Weapon_1/16/weapon_16", 2, false},
        {"Entities/Dress/Weapon_1/09/weapon_09", 3, false},
        {"Entities/Dress/Weapon_1/22/weapon_22", 4, false},
        {"Entities/Dress/Weapon_1/28/weapon_28_mooncake", 5, false},
        {"Entities/Dress/Weapon_1/28/weapon_28", -1, false},  // not the mooncake
        {"Entities/Dress/Weapon_1/01/weapon_01", -1, true},
        {"Entities/Dress/Weapon_1/14/weapon_14_showcase", -1, false},
        {"", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto row = Row(c.path);
        // The order must follow the special indices in the table above; swapping two entries would
        // make correct rows fail.
        const bool applies[] = {UnicornSlashEffect::AppliesTo(row), ScytheSlashEffect::AppliesTo(row),
                                CactusSlashEffect::AppliesTo(row),  DzhSlashEffect::AppliesTo(row),
                                DjSlashEffect::AppliesTo(row),      BbtSlashEffect::AppliesTo(row)};
        // Every effect is asked about every row, so two effects claiming the same weapon would
        // show up too.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(applies[i], i == c.special) << i;
        EXPECT_EQ(SlashEffect::IsSpecial(row), c.special >= 0);
        EXPECT_EQ(FishWeaponEffect::AppliesTo(row), c.fish);
    }
    // A null row is an ordinary "no" for these predicates, not an error.
    EXPECT_FALSE(UnicornSlashEffect::AppliesTo(nullptr));
    EXPECT_FALSE(BbtSlashEffect::AppliesTo(nullptr));
    EXPECT_FALSE(FishWeaponEffect::AppliesTo(nullptr));
    EXPECT_FALSE(SlashEffect::IsSpecial(nullptr));
    EXPECT_STREQ(BbtSlashEffect::MooncakeGameplay, BbtSlashEffect::ModelPath);
}

TEST(WeaponEffects, HitEffectsComeFromTheWeaponRow) {
    struct Case {
        WeaponType type;
        const char* hit;
        const char* expected;
    };
    // An empty name and the plain "hit" both give way to the default of the weapon type; another
    // name is used as it stands, whatever the type.
    const Case cases[] = {
        {WeaponType::gun, "", "Drenmot_hit_02"},
        {WeaponType::gun, "hit", "Drenmot_hit_02"},
        {WeaponType::stick, "", "Drenmot_hit_01"},
        {WeaponType::stick, "hit", "Drenmot_hit_01"},
        {WeaponType::gun, "Drenmot_hit_05", "Drenmot_hit_05"},
        {WeaponType::stick, "Drenmot_hit_03", "Drenmot_hit_03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitEffectCatalog::ResolveHitEffect(Row("x", c.type, c.hit)), c.expected) << c.hit;
    // Without a row the result is the same as the default for a stick.
    EXPECT_EQ(HitEffectCatalog::ResolveHitEffect(nullptr), "Drenmot_hit_01");
}

class SlashPlay : public ::testing::Test {
protected:
    GameTestWorld game;
};

TEST_F(SlashPlay, SlashesScaleAndMirrorAndEachPlayIsItsOwn) {
    SceneObject* rider = game.world.CreateObject("rider");
    auto level = Level("900101", 10, 2.0f);
    level->modelScale = 1.0f;
    struct Case {
        std::shared_ptr<WeaponTemplate> weapon;
        bool right;
        float x, s;
    };
    // Scale of the larger slashes at this level. The scythe's is a quarter of it: 3.2339256 / 4 =
    // 0.8084814.
    const float k = 3.2339256f;
    // Mirroring negates x alone and leaves y positive. The side that is mirrored depends on the
    // effect: unicorn, scythe and mooncake get a negative x on the right, whereas the cactus keeps
    // a positive one there and weapon_22 is negative on the left.
    const Case cases[] = {
        {Row(UnicornSlashEffect::ModelPath), true, -k, k},
        {Row(UnicornSlashEffect::ModelPath), false, k, k},
        {Row(ScytheSlashEffect::ModelPath), true, -0.8084814f, 0.8084814f},
        {Row(CactusSlashEffect::ModelPath), true, k, k},
        {Row(DjSlashEffect::ModelPath), false, -k, k},
        {Row(BbtSlashEffect::ModelPath), true, -k, k},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon->prefabPath + (c.right ? " right" : " left"));
        SceneObject* effect = nullptr;
        ASSERT_TRUE(SlashEffect::TryPlaySpecial(rider, c.weapon, level, c.right, effect));
        ASSERT_NE(effect, nullptr);
        ASSERT_GT(effect->transform().childCount(), 0u);
        // Scale and anchor are set on the first child, not on the returned effect node.
        const Transform* part = effect->transform().GetChild(0);
        EXPECT_FLOAT_EQ(part->localScale().x, c.x);
        EXPECT_FLOAT_EQ(part->localScale().y, c.s);
        EXPECT_TRUE(part->localPosition() == SlashEffect::DefaultSwingAnchor);
        for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
            EXPECT_FALSE(ps->looping);
            // In hierarchy mode the scale set on the part reaches the particles as well.
            EXPECT_EQ(ps->scalingMode, ParticleScalingMode::Hierarchy);
            EXPECT_TRUE(ps->isPlaying());
        }
    }
    // ScaleFor accepts a missing level here and a missing weapon on the next line, and still gives
    // the values from the table.
    EXPECT_FLOAT_EQ(ScytheSlashEffect::ScaleFor(Row(ScytheSlashEffect::ModelPath), nullptr), 0.8084814f);
    EXPECT_FLOAT_EQ(UnicornSlashEffect::ScaleFor(nullptr, level), k);

    // Two plays in a row: two instances, both gone after their 2 s.
    const Ref<SceneObject> first = UnicornSlashEffect::Play(rider, cases[0].weapon, level, true);
    const Ref<SceneObject> second = UnicornSlashEffect::Play(rider, cases[0].weapon, level, true);
    // A shared, restarted instance would cut the first slash short, so the two plays must not
    // return the same object.
    EXPECT_NE(first.Get(), second.Get());
    // 1.9 s and then 2.1 s in total, on either side of the 2 s lifetime.
    game.Seconds(1.9);
    EXPECT_TRUE(first && second);
    game.Seconds(0.2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);

    // The hit effect moves to the point and restarts.
    const Ref<SceneObject> hit =
        HitEffectCatalog::Play(Row("x", WeaponType::gun), &rider->transform(), Vec3(1, 2, 3), 1.0f);
    // This row names no hit effect, so the gun's default, Drenmot_hit_02, is the one played.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "Drenmot_hit_02");
    EXPECT_TRUE(hit->transform().position() == Vec3(1, 2, 3));
    // Played with 1.0 as its last argument, the effect is gone after 1.1 s.
    game.Seconds(1.1);
    EXPECT_FALSE(hit);
}

}  // namespace
