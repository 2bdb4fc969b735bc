#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/world/GameWorldMap.h"
#include "game/world/MapElement.h"
#include "support/WindowShot.h"
#include "support/WindowWorld.h"

// The plain level's traffic seen from above the road short of the pedestrians: the cars, the
// pedestrians with their markers and the deadly signs, activated and moving.
TEST(TrafficWindow, CarsAndPedestriansShowOnTheRoad) {
    World world;
    PrepareWindowWorld(world);
    AddWindowCamera(world, {0, 4, 108}, {12, 0, 0});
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
