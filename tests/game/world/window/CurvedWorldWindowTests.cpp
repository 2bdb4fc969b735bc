#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/host/SdlHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/world/CurvedMapController.h"
#include "game/world/CurvedWorldVisual.h"

namespace {

// A straight road of primitive segments seen from behind, converted to the curved shaders;
// with bent it follows the shipped left-right bend texture a quarter of the way in, where it
// curves hardest.
std::shared_ptr<Texture> Photograph(bool bent, const std::string& name) {
    World world;
    Graphics& g = world.Service<Graphics>();
    SceneObject* cam = world.CreateObject("MainCamera");
    cam->setTag(Camera::sMainTag);
    cam->transform().setPosition({0, 4, 25});
    cam->transform().setEulerAngles({10, 0, 0});
    cam->AddComponent<Camera>()->setFarClipPlane(300);
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->setIntensity(1.0f);

    SceneObject* road = world.CreateObject("Road");
    auto asphalt = std::make_shared<Material>(g.FindShader("Standard"), "Asphalt");
    asphalt->setColor({0.3f, 0.3f, 0.35f, 1});
    auto stripe = std::make_shared<Material>(g.FindShader("Standard"), "Stripe");
    stripe->setColor({0.95f, 0.85f, 0.2f, 1});
    for (int i = 0; i < 24; ++i) {
        const float z = 30.0f + 8.0f * float(i);  // metres
        SceneObject* seg = MeshPrimitives::CreateObject(world, PrimitiveType::Cube, "Segment");
        seg->transform().SetParent(&road->transform(), false);
        seg->transform().setPosition({0, 0, z});
        seg->transform().setLocalScale({6, 0.2f, 7.6f});
        seg->GetComponent<MeshRenderer>()->setSharedMaterial(i % 2 ? asphalt : stripe);
    }
    CurvedWorldVisual::Apply(road);
    if (bent) CurvedMapController::Append(cam, "Textures/CurvedWorld/bend_02", 100);

    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove(path);
    SdlHost::Options options;
    options.screenshotPath = path;
    options.audio = false;
    SdlHost host(options);
    if (host.Run(world, 10) != 0) return nullptr;
    return Texture::LoadFile(path);
}

}  // namespace

TEST(CurvedWorldWindow, TheBendTextureVisiblyBendsTheRoad) {
    const auto straight = Photograph(false, "motobrawl_curved_straight.png");
    const auto bent = Photograph(true, "motobrawl_curved_bent.png");
    ASSERT_TRUE(straight && bent);
    ASSERT_EQ(straight->width(), bent->width());
    ASSERT_EQ(straight->height(), bent->height());
    int differing = 0, colours = 0;
    const Color first = bent->GetPixel(0, 0);
    for (int y = 0; y < bent->height(); ++y)
        for (int x = 0; x < bent->width(); ++x) {
            const Color a = straight->GetPixel(x, y), b = bent->GetPixel(x, y);
            differing += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
            colours += std::fabs(b.r - first.r) + std::fabs(b.g - first.g) + std::fabs(b.b - first.b) > 0.1f;
        }
    const int pixels = bent->width() * bent->height();
    EXPECT_GT(colours, pixels / 20) << "the bent frame is not blank";
    EXPECT_GT(differing, pixels / 100) << "the road moved under the bend";
}
