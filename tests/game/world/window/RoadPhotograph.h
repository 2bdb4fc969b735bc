/*
 * Builds a small road scene from the settings in a Shot, renders it and hands back the picture, so
 * that tests can compare two photographs that differ in one setting. Each call makes its own
 * world, and the steps run in a fixed order: segments, shadow map, material conversion, bend, then
 * the shot.
 */
#pragma once
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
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
#include "support/WindowShot.h"

// UnderTrail converts just as Apply does, but hangs the segments below a node named trail; None
// skips the conversion.
enum class Conversion { None, Apply, UnderTrail };

struct Shot {
    bool bent = false;
    Conversion conversion = Conversion::Apply;
    bool darkShadow = false;  // a dark ground shadow over the road's left half
};

// A straight road of plain lit segments seen from behind, bent (or not) by the shipped
// left-right bend texture where it curves hardest.
inline std::shared_ptr<Texture> Photograph(const Shot& shot) {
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
    // Conversion still starts at root, so it has to come across the trail node on its way down to
    // the segments.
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
        // Segments are 7.6 long and 8 apart, which leaves gaps of 0.4. The last one is centred at
        // 30 + 8 * 23 = 214, well inside the camera's far plane.
        seg->transform().setPosition({0, 0, 30.0f + 8.0f * float(i)});  // metres
        seg->transform().setLocalScale({6, 0.2f, 7.6f});
        // Alternating colours make movement along the road visible, which a road of one colour
        // would hide.
        seg->GetComponent<MeshRenderer>()->setSharedMaterial(i % 2 ? asphalt : stripe);
    }
    // The shadow map is set through static calls and not on this world, so it is put back to the
    // default first; a dark one from an earlier photograph could otherwise carry over.
    GameWorldUtils::SetDefaultShadowMap();
    if (shot.darkShadow) {
        // Two columns across 12 m: the left one dark, the right one clear.
        auto shadow = std::make_shared<Texture>(2, 1, TextureFormat::RGBA32, "LeftShadow");
        // Without filtering the step from dark to clear stays sharp, so the shadow does not fade
        // into the right half.
        shadow->setBilinear(false);
        shadow->SetPixel(0, 0, Color(0, 0, 0, 0.7f));
        shadow->SetPixel(1, 0, Color(1, 1, 1, 0));
        GameWorldUtils::SetShadowMap(std::make_shared<TextureAsset>(shadow), 12.0f, 400.0f, 0.0f);
    }
    // Comes after the loop, when the segments are in the tree and have their materials.
    if (shot.conversion != Conversion::None) CurvedWorldVisual::Apply(root);
    if (shot.bent) CurvedMapController::Append(cam, "Textures/CurvedWorld/bend_02", 100);

    // The world is gone when this returns, so only the picture leaves the function. Callers check
    // it for null before use.
    return WindowShot(world, 10);
}
