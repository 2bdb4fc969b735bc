/*
 * Measures an icon's wobble as the angle between its local rotation and identity while a test
 * world's clock runs, pauses, resumes and the component is disabled.
 */
#include "game/app/kit/AlertIconMotion.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/GameTestWorld.h"

namespace {

TEST(AlertIconMotion, WobblesOnGameTimeAndRestsWhenDisabled) {
    GameTestWorld host;
    SceneObject* icon = host.world.CreateObject("AlertIcon");
    // The 45 degree tilt shows that adding the component resets the rotation; an untouched icon
    // could pass the rest check by itself.
    icon->transform().setLocalEulerAngles(Vec3(0, 0, 45));
    AlertIconMotion* motion = icon->AddComponent<AlertIconMotion>();
    EXPECT_NEAR(Quat::Angle(icon->transform().localRotation(), Quat::Identity()), 0.0f, 1e-3f)
        << "starts from rest";

    host.Seconds(0.05);
    EXPECT_GT(Quat::Angle(icon->transform().localRotation(), Quat::Identity()), 1.0f);

    host.world.clock().setTimeScale(0.0f);
    // The icon stops in mid-wobble, so the pause is checked against this captured pose and not
    // against identity.
    const Quat paused = icon->transform().localRotation();
    host.Seconds(0.3);
    EXPECT_NEAR(Quat::Angle(icon->transform().localRotation(), paused), 0.0f, 1e-3f)
        << "paused games hold it";
    host.world.clock().setTimeScale(1.0f);

    host.Seconds(2.05);
    EXPECT_GT(Quat::Angle(icon->transform().localRotation(), Quat::Identity()), 1.0f) << "it loops";

    motion->setEnabled(false);
    EXPECT_NEAR(Quat::Angle(icon->transform().localRotation(), Quat::Identity()), 0.0f, 1e-3f);
    host.Seconds(0.2);
    EXPECT_NEAR(Quat::Angle(icon->transform().localRotation(), Quat::Identity()), 0.0f, 1e-3f);
}

}  // namespace
