/*
 * Builds a figure whose skeleton is inactive and checks that the skin supplies the hidden limb's
 * geometry in its place, then steps back once the skeleton is shown. GeometryFor gives the mesh to
 * draw, or null when the limb draws itself, while the bounds follow the limb in both states.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

TEST(SkinnedMeshRenderer, DrawsAnInactiveSkeletonInItsPoseUntilTheBonesShowThemselves) {
    World world;
    SceneObject* figure = world.CreateObject("Figure");
    SceneObject* skeleton = world.CreateObject("Skeleton");
    skeleton->transform().SetParent(&figure->transform(), false);
    SceneObject* limb = MeshPrimitives::CreateObject(world, PrimitiveType::Cube, "Limb");
    limb->transform().SetParent(&skeleton->transform(), false);
    limb->transform().setLocalPosition(Vec3(0, 2, 0));
    // Only the skeleton is switched off; the limb is hidden through its parent.
    skeleton->SetActive(false);
    SceneObject* skinObject = world.CreateObject("Skin");
    skinObject->transform().SetParent(&figure->transform(), false);
    auto* skin = skinObject->AddComponent<SkinnedMeshRenderer>();
    skin->rootBone = Ref<Transform>(&skeleton->transform());

    const Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    Mat4 m;
    ASSERT_TRUE(skin->drawsHiddenSkeleton());
    const Mesh* pose = skin->GeometryFor(*camera, m);
    ASSERT_NE(pose, nullptr) << "the hidden limb is drawn by the skin";
    // The skeleton has a single limb, so the pose holds exactly as many vertices as that limb's
    // mesh.
    EXPECT_EQ(pose->vertices().size(), limb->GetComponent<MeshFilter>()->sharedMesh()->vertices().size());
    EXPECT_NEAR(skin->bounds().center.y, 2.0f, 1e-4f);

    // The animator moves the bone: the next draw follows it.
    limb->transform().setLocalPosition(Vec3(0, 3, 0));
    // The pose has to be asked for again after a bone moves; nothing else tells the skin about the
    // move.
    pose = skin->GeometryFor(*camera, m);
    EXPECT_NEAR(pose->bounds().center.y, 3.0f, 1e-4f);

    skeleton->SetActive(true);
    EXPECT_FALSE(skin->drawsHiddenSkeleton());
    EXPECT_EQ(skin->GeometryFor(*camera, m), nullptr) << "the limb draws itself once shown";
    EXPECT_NEAR(skin->bounds().center.y, 3.0f, 1e-4f);
}
