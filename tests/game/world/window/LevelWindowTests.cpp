#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/host/SdlHost.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/riders/RegisterRidersTypes.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/RegisterWorldTypes.h"
#include "support/WindowShot.h"

// A shipped level built whole and seen from where the chase camera sits behind the start.
TEST(LevelWindow, ABuiltLevelShowsItsRoadAndElements) {
    World world;
    world.Service<Resources>().setAssetRoot(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets");
    RegisterEngineComponents(world);
    RegisterWorldTypes(world);
    RegisterRidersTypes(world);
    GameWorldUtils::RegisterLayerNames();
    SceneObject* camera = world.CreateObject("MainCamera");
    camera->setTag(Camera::sMainTag);
    camera->transform().setPosition({0, 5, 12});
    camera->transform().setEulerAngles({12, 0, 0});
    camera->AddComponent<Camera>()->setFarClipPlane(200);
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->setIntensity(1.0f);
    GameWorldMap* map = world.CreateObject("MapRoot")->AddComponent<GameWorldMap>();
    map->Serialize(std::string_view("Maps/Level_1"), true);
    ASSERT_TRUE(map->elementsReady());

    const auto shot = WindowShot(world, 10);
    ASSERT_TRUE(shot);
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10)
        << "the road fills part of the frame";
}
