/*
 * Fills a world with a fixed showcase: Build first sets fog, ambient light and skybox on the
 * world's shared Graphics settings, then creates the camera, sun, props, trail, particles and
 * line. It hands back references to just the camera and the two cubes of known colour, which
 * differ in how much fog lies in front of them. Positions, fog distances and camera pose depend on
 * each other, so moving one can change what the cubes show. The comet is the one object moved by a
 * component defined here.
 */
#include "engine/render/RenderTestScene.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace {

// Swings its object round a circle so the trail has something to follow.
class Orbit final : public Component {
public:
    Vec3 centre;
    float radius = 2.0f;  // metres
    float degreesPerSecond = 120.0f;
    void Update(float) override {
        // The angle comes from the clock's absolute time, not from summed frame steps, so the path
        // does not depend on frame rate. At 120 degrees per second a lap takes 3 seconds.
        const float a = float(world().clock().timeExact()) * degreesPerSecond * Maths::Deg2Rad;
        // Height and depth share the sine, which tilts the loop. With radius 2 and centre (0, 4,
        // 12), x runs from -2 to 2, y from 3 to 5 and z from 10 to 14.
        transform().setPosition(
            centre + Vec3(std::cos(a) * radius, std::sin(a) * radius * 0.5f, std::sin(a) * radius));
    }
};

// The object must come back with a MeshRenderer, because the material is set on it without a
// check. Scale is local and the material is shared, not copied.
SceneObject* Primitive(World& world, PrimitiveType type, const char* name, Vec3 position, Vec3 scale,
                       const std::shared_ptr<Material>& material) {
    SceneObject* o = MeshPrimitives::CreateObject(world, type, name);
    o->transform().setPosition(position);
    o->transform().setLocalScale(scale);
    o->GetComponent<MeshRenderer>()->setSharedMaterial(material);
    return o;
}

// Each call makes a separate material, so recolouring one prop leaves the others alone. The
// shader's name doubles as the material's name.
std::shared_ptr<Material> Made(Graphics& g, const char* shader, Color color) {
    auto m = std::make_shared<Material>(g.FindShader(shader), shader);
    m->setColor(color);
    return m;
}

}  // namespace

RenderTestScene::Handles RenderTestScene::Build(World& world) {
    Graphics& g = world.Service<Graphics>();
    RenderSettings& s = g.settings();
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogColor = sFogColor;
    // The camera stands at z -8. The near cube at z 2 is about 10 metres off, short of the fog's
    // start, while the far cube at z 62 is about 70 metres off, (70 - 20) / 55 or roughly 91% of
    // the way along the linear ramp.
    s.fogStartDistance = 20.0f;
    s.fogEndDistance = 75.0f;
    s.ambientMode = AmbientMode::Trilight;
    s.ambientSkyColor = {0.45f, 0.5f, 0.6f, 1};
    s.ambientEquatorColor = {0.35f, 0.35f, 0.35f, 1};
    s.ambientGroundColor = {0.2f, 0.18f, 0.15f, 1};
    s.skybox = std::make_shared<Material>(g.FindShader("Skybox/Gradient"), "Sky");

    Handles h;
    SceneObject* cam = world.CreateObject("MainCamera");
    cam->setTag(Camera::sMainTag);
    cam->transform().setPosition({0, 3, -8});
    // Positive x pitches the view down, the opposite sense to the fountain's -90, which points +z
    // up.
    cam->transform().setEulerAngles({12, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    camera->setFarClipPlane(200);
    h.camera = camera;

    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->setIntensity(1.0f);

    // A checked ground shows perspective and fog as bands rather than one flat colour.
    auto checker = std::make_shared<Texture>(2, 2, TextureFormat::RGBA32, "Checker");
    // Without filtering the four texels stay hard-edged squares instead of blurring together.
    checker->setBilinear(false);
    checker->Fill({0.45f, 0.55f, 0.35f});
    // The two darker texels sit on one diagonal, so repeating the 2 by 2 texture gives a
    // checkerboard.
    checker->SetPixel(0, 0, {0.38f, 0.47f, 0.3f});
    checker->SetPixel(1, 1, {0.38f, 0.47f, 0.3f});
    auto ground = Made(g, "Standard", Color::White());
    ground->setMainTexture(checker);
    // The repeats follow the plane's 3 by 8 scale, five per unit of scale on both axes. Change one
    // and the other must follow, or the checks stretch.
    ground->SetTextureScale("_MainTex", {15, 40});
    Primitive(world, PrimitiveType::Plane, "Ground", {0, 0, 30}, {3, 1, 8}, ground);
    h.nearCube = Primitive(world, PrimitiveType::Cube, "NearCube", {0, 1, 2}, Vec3(1.5f),
                           Made(g, "Unlit/Color", sKnownColor));
    h.farCube = Primitive(world, PrimitiveType::Cube, "FarCube", {0, 4, 62}, Vec3(5),
                          Made(g, "Unlit/Color", sKnownColor));
    Primitive(world, PrimitiveType::Sphere, "Sphere", {-3, 1, 4}, Vec3(1.6f),
              Made(g, "Standard", {0.2f, 0.4f, 0.9f}));
    Primitive(world, PrimitiveType::Capsule, "Capsule", {3, 1, 4}, Vec3(0.9f),
              Made(g, "Standard", {0.95f, 0.8f, 0.2f}));
    Primitive(world, PrimitiveType::Cylinder, "Cylinder", {-4, 1.5f, 16}, {1.5f, 1.5f, 1.5f},
              Made(g, "Standard", {0.3f, 0.8f, 0.4f}));
    Primitive(world, PrimitiveType::Cube, "Crate", {4, 1, 24}, Vec3(2),
              Made(g, "Standard", {0.7f, 0.5f, 0.3f}));

    SceneObject* comet = world.CreateObject("Comet");
    auto* orbit = comet->AddComponent<Orbit>();
    orbit->centre = {0, 4, 12};
    auto* trail = comet->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->startWidth = 0.6f;
    trail->startColor = {1.0f, 0.9f, 0.3f, 1};
    // The tail's alpha falls to 0, so the trail needs a blending shader to fade out.
    trail->endColor = {1.0f, 0.3f, 0.1f, 0};
    trail->setSharedMaterial(Made(g, "Unlit/Transparent", Color::White()));

    SceneObject* fountain = world.CreateObject("Fountain");
    fountain->transform().setPosition({2.2f, 0.2f, 9});
    fountain->transform().setEulerAngles({-90, 0, 0});  // +z points up
    auto* sparks = fountain->AddComponent<ParticleSystem>();
    sparks->startSpeed = 4;
    sparks->startLifetime = 1.2f;
    sparks->startSize = 0.25f;
    sparks->rateOverTime = 60;
    sparks->gravityModifier = 0.5f;
    sparks->simulationSpace = ParticleSimulationSpace::World;
    sparks->startColor = {1.0f, 0.55f, 0.15f, 1};
    sparks->colorOverLifetimeEnabled = true;
    sparks->colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    sparks->setSharedMaterial(Made(g, "Particles/Additive", Color::White()));

    SceneObject* fence = world.CreateObject("Fence");
    auto* line = fence->AddComponent<LineRenderer>();
    // Thirteen points run from x -5 to 4.6 in steps of 0.8, with y alternating between 0.3 and 0.9
    // to form a zigzag.
    for (int i = 0; i <= 12; ++i)
        line->AddPosition({-5.0f + float(i) * 0.8f, 0.3f + float(i % 2) * 0.6f, 30});
    line->startWidth = line->endWidth = 0.15f;
    line->setSharedMaterial(Made(g, "Unlit/Color", {0.95f, 0.95f, 0.95f}));
    return h;
}
