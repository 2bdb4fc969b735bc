// Where the weapon shop stands a weapon over its podium.
#include <gtest/gtest.h>

#include "engine/core/InvalidOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/riders/Player1WeaponPose.h"
#include "support/GameTestWorld.h"

namespace {

class ShopPose : public ::testing::Test {
protected:
    GameTestWorld game;

    // The cube is scaled to its size, so under an unscaled parent its top lies at position.y +
    // size.y / 2: a box at 0.4 with height 0.8 ends at 0.8.
    SceneObject* Box(const char* name, Transform* parent, Vec3 position, Vec3 size) {
        SceneObject* o = game.world.CreateObject(name, parent);
        o->transform().setLocalPosition(position);
        o->transform().setLocalScale(size);
        o->AddComponent<MeshFilter>()->setSharedMesh(
            game.world.Service<Graphics>().SharedPrimitive(PrimitiveType::Cube));
        o->AddComponent<MeshRenderer>();
        return o;
    }
};

}  // namespace

TEST_F(ShopPose, TheOffsetTableLeavesItsOwnPoseAndNothingElse) {
    SceneObject* weapon = game.world.CreateObject("w");
    Transform& t = weapon->transform();
    t.setLocalPosition(Vec3(5, 5, 5));
    t.setLocalScale(Vec3(2, 2, 2));
    // The row is set, not added: from (5, 5, 5) an added offset would give 4.915 for x, and a
    // second pass would shift it again.
    for (int i = 0; i < 2; ++i) {  // twice: the same pose
        Player1WeaponPose::ApplyShopPreviewOffset(&t, "Entities/Dress/Weapon_1/09/weapon_09");
        EXPECT_NEAR((t.localPosition() - Vec3(-0.085f, 0.025f, -0.179f)).Magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR(t.localScale().x, 0.7f, 1e-5f);
    }
    Player1WeaponPose::ApplyShopPreviewOffset(&t, "Entities/Dress/Weapon_1/18/weapon_18");
    // Angles read back between 0 and 360 degrees, so a turn of -61.046 about z shows as 298.954.
    EXPECT_NEAR(t.localEulerAngles().z, 360.0f - 61.046f, 1e-2f);
    EXPECT_NEAR(t.localScale().x, 0.7f, 1e-5f) << "no scale in that row";
    // Moved away first, so that applying an earlier row again for a path without one, or for the
    // empty path, would show.
    t.setLocalPosition(Vec3(1, 1, 1));
    for (const char* untouched :
         {"Entities/Dress/Weapon_1/07/weapon_07", "Entities/Dress/Weapon_1/17/weapon_17", ""})
        Player1WeaponPose::ApplyShopPreviewOffset(&t, untouched);
    EXPECT_EQ(t.localPosition(), Vec3(1, 1, 1));
}

// Weapon 17 appears twice from the same folder and only its showcase file is bob-only, so matching
// on the folder would fail here.
TEST_F(ShopPose, BobOnlyAndPanModelsGoByFileName) {
    const struct {
        const char* path;
        bool bobOnly;
        bool pan;
    } cases[] = {
        {"Entities/Dress/Weapon_1/20/weapon_20", true, false},
        {"Entities/Dress/Weapon_1/17/weapon_17_showcase", true, false},
        {"Entities/Dress/Weapon_1/17/weapon_17", false, false},
        {"Entities/Dress/Weapon_1/13/weapon_13", false, true},
        {"Entities/Dress/Weapon_1/06/weapon_06", false, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Player1WeaponPose::ShopPreviewBobOnly(c.path), c.bobOnly) << c.path;
        EXPECT_EQ(Player1WeaponPose::IsPanReplacement(c.path), c.pan) << c.path;
    }
}

TEST_F(ShopPose, ThePodiumIsTheHighestNearbyTopBelowTheMountAndTheLiftNeverLowers) {
    SceneObject* room = game.world.CreateObject("Room");
    SceneObject* mount = game.world.CreateObject("Mount", &room->transform());
    mount->transform().setLocalPosition(Vec3(0, 1, 0));
    // The mount stands at height 1, so with nothing beneath it the answer falls back to 0.15 under
    // the mount.
    EXPECT_NEAR(Player1WeaponPose::ShopPodiumTop(&mount->transform(), nullptr), 0.85f, 1e-5f) << "no podium";
    Box("Podium", &room->transform(), Vec3(0, 0.4f, 0), Vec3(1, 0.8f, 1));    // top 0.8
    // Only 0.005 under the mount: simply taking the highest top below it would pick this box
    // instead of the 0.8 one.
    Box("TooHigh", &room->transform(), Vec3(0, 0.5f, 0), Vec3(1, 0.99f, 1));  // top 0.995: not a podium
    // At 0.9 its top beats the real podium's 0.8, so only the sideways distance can rule it out.
    Box("Far", &room->transform(), Vec3(3, 0.45f, 0), Vec3(1, 0.9f, 1));      // too far to the side
    EXPECT_NEAR(Player1WeaponPose::ShopPodiumTop(&mount->transform(), nullptr), 0.8f, 1e-4f);

    // A model without a legacy row: lifted clear of the podium, never lowered.
    SceneObject* weapon = game.world.CreateObject("weapon_07", &mount->transform());
    Box("sm_weapon_07", &weapon->transform(), Vec3::Zero(), Vec3(0.1f, 0.6f, 0.1f));
    // Left at the mount in its own size, the 0.6 high box would reach down to 1 - 0.3 = 0.7,
    // inside the podium, so placing must raise it by about 0.16 to pass the check below.
    Player1WeaponPose::PlaceShopPreview(&weapon->transform(), &mount->transform(),
                                        "Entities/Dress/Weapon_1/07/weapon_07", nullptr);
    Bounds placed;
    ASSERT_TRUE(Player1WeaponPose::PreviewWorldBounds(&weapon->transform(), placed));
    EXPECT_GE(placed.center.y - placed.extents.y, 0.8f + 0.06f - 1e-3f);
}

TEST_F(ShopPose, ASpecialModelIsCentredOnTheReferenceBatWhichThenGoes) {
    // The shoe stands where a bat would; the bat is only a measure.
    SceneObject* mount = game.world.CreateObject("Mount");
    SceneObject* shoe = game.world.CreateObject("weapon_08", &mount->transform());
    Box("sm_weapon_08", &shoe->transform(), Vec3::Zero(), Vec3(0.3f, 0.1f, 0.2f));
    Player1WeaponPose::PlaceShopPreview(&shoe->transform(), &mount->transform(),
                                        "Entities/Dress/Weapon_1/08/weapon_08", nullptr);
    // Placing must take the bat away before it returns, since no frame runs between the call and
    // this search of the mount's children.
    for (size_t i = 0; i < mount->transform().childCount(); ++i)
        EXPECT_NE(mount->transform().GetChild(i)->name(), "weapon_02") << "the reference bat is gone";
}
