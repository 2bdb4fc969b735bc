#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/Player.h"
#include "game/riders/RegisterRidersTypes.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/RegisterWorldTypes.h"
#include "support/WindowShot.h"

// A shipped motorcycle with its rider, weapon and hat riding a straight road, photographed from
// behind and to the side while it weaves, so the lean, the grips and the gear show.
TEST(RiderWindow, ARiderRidesItsMotorcycle) {
    World world;
    world.Service<Resources>().setAssetRoot(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets");
    RegisterEngineComponents(world);
    RegisterWorldTypes(world);
    RegisterRidersTypes(world);
    GameWorldUtils::RegisterLayerNames();
    SceneObject* road = world.CreateObject("road");
    road->setLayer(GameWorldUtils::Layer_Road);
    road->transform().setPosition(Vec3(0, -0.5f, 150));
    road->AddComponent<BoxCollider>()->setSize(Vec3(12, 1, 400));
    Graphics& g = world.Service<Graphics>();
    auto asphalt = std::make_shared<Material>(g.FindShader("Standard"), "Asphalt");
    asphalt->setColor({0.3f, 0.3f, 0.35f, 1});
    auto stripe = std::make_shared<Material>(g.FindShader("Standard"), "Stripe");
    stripe->setColor({0.85f, 0.85f, 0.8f, 1});
    for (int i = 0; i < 60; ++i) {
        SceneObject* seg = MeshPrimitives::CreateObject(world, PrimitiveType::Cube, "Segment");
        seg->transform().setPosition({0, -0.1f, -10.0f + 4.0f * float(i)});
        seg->transform().setLocalScale({10, 0.2f, 3.9f});
        seg->GetComponent<MeshRenderer>()->setSharedMaterial(i % 2 ? asphalt : stripe);
    }

    Motorcycle* bike =
        Motorcycle::Create<Motorcycle>(MotorcycleTemplate::Tem("1001"), 1, nullptr, Vec3(0, 0.1f, 0));
    Player* rider = bike->player.Get();
    ASSERT_NE(rider, nullptr);
    rider->SetWeapon(WeaponTemplate::Tem("1002"), 1);
    rider->setHat(HatTemplate::Tem("1002"));
    bike->drive = true;
    bike->targetX = 2.5f;
    bike->Play();

    SceneObject* camera = world.CreateObject("MainCamera", &bike->transform());
    camera->setTag(Camera::sMainTag);
    camera->transform().setLocalPosition({2.2f, 2.0f, -3.2f});
    camera->transform().setLocalEulerAngles({22, -32, 0});
    camera->AddComponent<Camera>()->setFarClipPlane(200);
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->setIntensity(1.0f);

    const auto shot = WindowShot(world, 45);
    ASSERT_TRUE(shot);
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10)
        << "road, bike and rider fill part of the frame";
}
