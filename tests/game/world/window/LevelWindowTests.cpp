#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/FollowCamera.h"
#include "game/world/GameWorldMap.h"
#include "support/WindowShot.h"
#include "support/WindowWorld.h"

namespace {
// Rides its object along +z at a steady speed.
class Ride final : public Component {
public:
    void Update(float dt) override {
        transform().setPosition(transform().position() + Vec3(0, 0, 12.0f * dt));
    }
};
}  // namespace

// A shipped level built whole and seen from where the chase camera sits behind the start.
TEST(LevelWindow, ABuiltLevelShowsItsRoadAndElements) {
    World world;
    PrepareWindowWorld(world);
    AddWindowCamera(world, {0, 5, 12}, {12, 0, 0});
    GameWorldMap* map = world.CreateObject("MapRoot")->AddComponent<GameWorldMap>();
    map->Serialize(std::string_view("Maps/Level_1"), true);
    ASSERT_TRUE(map->elementsReady());

    const auto shot = WindowShot(world, 10);
    ASSERT_TRUE(shot);
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10)
        << "the road fills part of the frame";
}

// The race's chase rig behind the player's motorcycle riding down the built level: the camera
// keeps up with the bike and sees the road and the elements ahead of it.
TEST(LevelWindow, TheChaseCameraFollowsTheRiderOverABuiltLevel) {
    World world;
    PrepareWindowWorld(world);
    ConfigManager::Initialize();
    GameWorldMap* map = world.CreateObject("MapRoot")->AddComponent<GameWorldMap>();
    map->Serialize(std::string_view("Maps/Level_1"), true);
    ASSERT_TRUE(map->elementsReady());
    MotorcycleHost* rider = MotorcycleHost::Create(MotorcycleTemplate::Dic()[0], 0, map, "", false, Vec3());
    rider->body()->setIsKinematic(true);
    rider->object().AddComponent<Ride>();

    // The rig as the race scene holds it: its place is its offset from the rider.
    SceneObject* rig = world.CreateObject("FollowCamera");
    rig->transform().setPosition({0, 5.5f, -8});
    rig->transform().setEulerAngles({18, 0, 0});
    auto* follow = rig->AddComponent<FollowCamera>();
    follow->setTarget(&rider->transform());
    AddWindowCamera(world, Vec3::Zero(), Vec3::Zero(), &rig->transform());

    const auto shot = WindowShot(world, 90);
    ASSERT_TRUE(shot);
    const float riderZ = rider->transform().position().z;
    EXPECT_GT(riderZ, 10.0f) << "the rider moved down the road";
    EXPECT_NEAR(rig->transform().position().z, riderZ - 8.0f, 2.0f) << "the rig keeps its offset";
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10)
        << "the road fills part of the frame";
}
