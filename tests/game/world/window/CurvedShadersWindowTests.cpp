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
#include "engine/render/TextureAsset.h"
#include "game/world/CurvedMapController.h"
#include "game/world/CurvedWorldVisual.h"
#include "game/world/GameWorldUtils.h"

namespace {

enum class Conversion { None, Apply, UnderTrail };

struct Shot {
    bool bent = false;
    Conversion conversion = Conversion::Apply;
    bool darkShadow = false;  // a dark ground shadow over the road's left half
};

// A straight road of plain lit segments seen from behind, bent (or not) by the shipped
// left-right bend texture where it curves hardest.
std::shared_ptr<Texture> Photograph(const Shot& shot, const std::string& name) {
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

    SceneObject* root = world.CreateObject("Road");
    SceneObject* road = root;
    if (shot.conversion == Conversion::UnderTrail) {
        road = world.CreateObject("trail");
        road->transform().SetParent(&root->transform(), false);
    }
    auto asphalt = std::make_shared<Material>(g.FindShader("Standard"), "Asphalt");
    asphalt->setColor({0.6f, 0.6f, 0.65f, 1});
    auto stripe = std::make_shared<Material>(g.FindShader("Standard"), "Stripe");
    stripe->setColor({0.95f, 0.85f, 0.2f, 1});
    for (int i = 0; i < 24; ++i) {
        SceneObject* seg = MeshPrimitives::CreateObject(world, PrimitiveType::Cube, "Segment");
        seg->transform().SetParent(&road->transform(), false);
        seg->transform().setPosition({0, 0, 30.0f + 8.0f * float(i)});  // metres
        seg->transform().setLocalScale({6, 0.2f, 7.6f});
        seg->GetComponent<MeshRenderer>()->setSharedMaterial(i % 2 ? asphalt : stripe);
    }
    GameWorldUtils::SetDefaultShadowMap();
    if (shot.darkShadow) {
        // Two columns across 12 m: the left one dark, the right one clear.
        auto shadow = std::make_shared<Texture>(2, 1, TextureFormat::RGBA32, "LeftShadow");
        shadow->setBilinear(false);
        shadow->SetPixel(0, 0, Color(0, 0, 0, 0.7f));
        shadow->SetPixel(1, 0, Color(1, 1, 1, 0));
        GameWorldUtils::SetShadowMap(std::make_shared<TextureAsset>(shadow), 12.0f, 400.0f, 0.0f);
    }
    if (shot.conversion != Conversion::None) CurvedWorldVisual::Apply(root);
    if (shot.bent) CurvedMapController::Append(cam, "Textures/CurvedWorld/bend_02", 100);

    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove(path);
    SdlHost::Options options;
    options.screenshotPath = path;
    options.audio = false;
    SdlHost host(options);
    if (host.Run(world, 10) != 0) return nullptr;
    return Texture::LoadFile(path);
}

struct Comparison {
    int differing = 0;    // pixels that changed visibly
    float darker = 0.0f;  // mean brightness lost from a to b, 0..1
};

// Over the columns [x0, x1) of both pictures.
Comparison Compare(const Texture& a, const Texture& b, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = a.width();
    Comparison c;
    double lost = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = x0; x < x1; ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            c.differing += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.1f;
            lost += (p.r + p.g + p.b) - (q.r + q.g + q.b);
        }
    c.darker = float(lost / (3.0 * (x1 - x0) * a.height()));
    return c;
}

TEST(CurvedShadersWindow, OnlyConvertedMaterialsFollowTheBend) {
    struct Case {
        const char* why;
        Conversion conversion;
        bool bends;
    };
    const Case cases[] = {
        {"plain lit materials are drawn where they are", Conversion::None, false},
        {"converted materials bend with the road", Conversion::Apply, true},
        {"a node named trail keeps its plain materials", Conversion::UnderTrail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string stem = "motobrawl_curved_shaders_" + std::to_string(int(c.conversion));
        const auto straight = Photograph({false, c.conversion, false}, stem + "_straight.png");
        const auto bent = Photograph({true, c.conversion, false}, stem + "_bent.png");
        ASSERT_TRUE(straight && bent);
        ASSERT_EQ(straight->width(), bent->width());
        const int pixels = bent->width() * bent->height();
        const int differing = Compare(*straight, *bent).differing;
        if (c.bends)
            EXPECT_GT(differing, pixels / 100);
        else
            EXPECT_LT(differing, pixels / 1000);
    }
}

TEST(CurvedShadersWindow, ADarkShadowTextureDarkensTheGroundUnderIt) {
    const auto lit = Photograph({false, Conversion::Apply, false}, "motobrawl_curved_shadow_none.png");
    const auto shaded = Photograph({false, Conversion::Apply, true}, "motobrawl_curved_shadow_dark.png");
    ASSERT_TRUE(lit && shaded);
    const int half = lit->width() / 2;  // the camera looks down the road's middle
    EXPECT_GT(Compare(*lit, *shaded, 0, half - 4).darker, 0.05f) << "the shadowed half went darker";
    EXPECT_LT(Compare(*lit, *shaded, half + 4).differing, 1) << "the clear half stayed as it was";
}

}  // namespace
