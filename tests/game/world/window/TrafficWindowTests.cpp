#include <gtest/gtest.h>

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
#include "game/world/MapElement.h"
#include "game/world/RegisterWorldTypes.h"
#include "support/WindowShot.h"

// The plain level's traffic seen from above the road short of the pedestrians: the cars, the
// pedestrians with their markers and the deadly signs, activated and moving.
TEST(TrafficWindow, CarsAndPedestriansShowOnTheRoad) {
    World world;
    world.Service<Resources>().setAssetRoot(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets");
    RegisterEngineComponents(world);
    RegisterWorldTypes(world);
    RegisterRidersTypes(world);
    GameWorldUtils::RegisterLayerNames();
    SceneObject* camera = world.CreateObject("MainCamera");
    camera->setTag(Camera::sMainTag);
    camera->transform().setPosition({0, 4, 108});
    camera->transform().setEulerAngles({12, 0, 0});
    camera->AddComponent<Camera>()->setFarClipPlane(200);
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->setIntensity(1.0f);
    GameWorldMap* map = world.CreateObject("MapRoot")->AddComponent<GameWorldMap>();
    map->Serialize(std::string_view("Maps/Level_1"), true);
    ASSERT_TRUE(map->elementsReady());
    for (const auto& element : map->mapElements())
        if (element && element->transform().position().z < 160) element->Enter();

    const auto shot = WindowShot(world, 60);
    ASSERT_TRUE(shot);
    // The first car's red paint, lit or in shade.
    int red = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const Color c = shot->GetPixel(x, y);
            red += c.r > 0.35f && c.g < 0.6f * c.r && c.b < 0.6f * c.r;
        }
    EXPECT_GT(red, 50) << "the red car is in view";
}
