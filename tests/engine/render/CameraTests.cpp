/*
 * Checks how a camera maps between world, screen and viewport, and how the main camera is found
 * and its settings copied. The fixture places one camera in a world, and the tests change its pose
 * or settings directly. No frame is run, so the results must be up to date as soon as a setter
 * returns.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/Graphics.h"

namespace {

// The camera is moved and turned on two axes, so a conversion that ignored its pose would fail.
// The world owns it; the pointer is just a shortcut.
struct CameraFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    void SetUp() override {
        SceneObject* o = world.CreateObject("Cam");
        o->transform().setPosition({1, 2, -10});
        o->transform().setEulerAngles({10, 20, 0});
        camera = o->AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraFixture, WorldScreenRoundTripsInBothProjections) {
    const Vec3 points[] = {{0, 0, 0}, {3, -1, 5}, {-4, 6, 40}, {1, 2, 200}};
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->setOrthographic(ortho);
        for (const Vec3& p : points) {
            const Vec3 screen = camera->WorldToScreenPoint(p);
            // The tolerance grows with z, as float error does: 0.001 at z = 0, but 0.011 at z =
            // 200.
            ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f * (1 + p.z * 0.05f));
            const Vec3 vp = camera->WorldToViewportPoint(p);
            ExpectNear(camera->ViewportToWorldPoint(vp), p, 1e-3f * (1 + p.z * 0.05f));
        }
    }
}

TEST_F(CameraFixture, ScreenPointsAreBottomLeftPixelsAndDepthInMetres) {
    camera->transform().setPosition({0, 0, 0});
    // From the origin without rotation the camera looks along +z, so (0, 0, 7) lies straight
    // ahead.
    camera->transform().setRotation(Quat::Identity());
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 7});
    EXPECT_NEAR(centre.x, Graphics::sDefaultWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, Graphics::sDefaultHeight / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 7.0f, 1e-4f);
    // Up and right in the world are up and right on the screen.
    const Vec3 upRight = camera->WorldToScreenPoint({1, 1, 7});
    EXPECT_GT(upRight.x, centre.x);
    EXPECT_GT(upRight.y, centre.y);
    // The vertical field of view spans the screen height: the top edge at tan(30°) × depth.
    const Vec3 top = camera->WorldToViewportPoint({0, std::tan(30.0f * Maths::Deg2Rad) * 7, 7});
    // 7 × tan(30°) is about 4.04 units up, which is viewport y = 1 with a 60° field of view.
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
}

TEST_F(CameraFixture, MainIsTheTaggedCameraAndCopyFromTakesSettingsNotPose) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    camera->object().setTag(Camera::sMainTag);
    EXPECT_EQ(Camera::Main(world), camera);

    camera->setFieldOfView(40);
    camera->setDepth(3);
    camera->setClearFlags(CameraClearFlags::Depth);
    camera->setCullingMask(0x10);
    SceneObject* other = world.CreateObject("Copy");
    Camera* copy = other->AddComponent<Camera>();
    copy->CopyFrom(*camera);
    EXPECT_EQ(copy->fieldOfView(), 40);
    EXPECT_EQ(copy->depth(), 3);
    EXPECT_EQ(copy->clearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(copy->cullingMask(), 0x10u);
    // The source stands at (1, 2, -10), so a zero position shows that the pose was not copied.
    EXPECT_EQ(other->transform().position(), Vec3::Zero());

    // The tag alone is not enough: an inactive camera no longer counts, and the untagged copy does
    // not take its place.
    camera->object().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
