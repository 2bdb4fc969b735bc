#include "game/world/GameWorldUtils.h"

#include <string>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"

namespace {

constexpr const char* sShadowMap = "_Global_ShadowMap";
constexpr const char* sShadowMapWidth = "_Global_ShadowMap_Width";
constexpr const char* sShadowMapHeight = "_Global_ShadowMap_Height";
constexpr const char* sShadowMapOffset = "_Global_ShadowMap_Offset";

// Holding the shadow's asset is what keeps the store's clean-up of unused resources
// away from it; letting go is how the old one becomes unloadable.
class ShadowMapHold final : public WorldService {
public:
    explicit ShadowMapHold(World&) {}
    std::shared_ptr<TextureAsset> asset;
};

}  // namespace

void GameWorldUtils::RegisterLayerNames() {
    static constexpr std::pair<int, const char*> sNames[] = {
        {Layer_Boundary, "Boundary"},
        {Layer_Wheel, "Wheel"},
        {Layer_Road, "Road"},
        {Layer_Motor, "Motor"},
        {Layer_Gem, "Gem"},
        {Layer_AccelerationRibbon, "AccelerationRibbon"},
        {Layer_Walker, "Walker"},
        {Layer_Vehicle, "Vehicle"},
        {Layer_Rocket, "Rocket"},
        {Layer_Grenade, "Grenade"},
        {Layer_Obstacle, "Obstacle"},
        {Layer_SlowZone, "SlowZone"},
        {Layer_CustomShadowMap, "CustomShadowMap"},
        {Layer_CustomShadowMap + 1, "Showcase"},  // the shops' preview models
    };
    for (const auto& [layer, name] : sNames)
        Layers::SetName(layer, name);
    SetLayerCollisions();
}

void GameWorldUtils::SetShadowMap(const std::shared_ptr<TextureAsset>& texture, float width, float height,
                                  float offset) {
    // A shadow that failed to load keeps the previous one rather than leaving the road unshaded.
    if (!texture) return;
    World& world = World::Current();
    ShadowMapHold& hold = world.Service<ShadowMapHold>();
    ShaderGlobals& globals = world.Service<Graphics>().globals();
    // The old shadow is released here and leaves the store at its next clean-up, unless
    // someone else still holds it; the same texture again changes nothing.
    hold.asset = texture;
    globals.SetTexture(sShadowMap, texture->texture());
    globals.SetFloat(sShadowMapWidth, width);
    globals.SetFloat(sShadowMapHeight, height);
    globals.SetFloat(sShadowMapOffset, offset);
}

void GameWorldUtils::SetDefaultShadowMap() {
    SetShadowMap(World::Current().Service<Resources>().Load<TextureAsset>("DefaultShadowMap"), 1.0f, 1.0f,
                 0.0f);
}

void GameWorldUtils::SetShadowMapTexture(std::shared_ptr<Texture> texture, float width, float height,
                                         float offset) {
    World& world = World::Current();
    world.Service<ShadowMapHold>().asset.reset();
    ShaderGlobals& globals = world.Service<Graphics>().globals();
    const bool clear = !texture;
    globals.SetTexture(sShadowMap, std::move(texture));
    if (clear) return;
    globals.SetFloat(sShadowMapWidth, width);
    globals.SetFloat(sShadowMapHeight, height);
    globals.SetFloat(sShadowMapOffset, offset);
}

GameWorldUtils::ShadowMapState GameWorldUtils::CurrentShadowMap() {
    World& world = World::Current();
    const ShaderGlobals& globals = world.Service<Graphics>().globals();
    const std::shared_ptr<TextureAsset>& asset = world.Service<ShadowMapHold>().asset;
    return {asset, asset ? nullptr : globals.GetTexture(sShadowMap), globals.GetFloat(sShadowMapWidth),
            globals.GetFloat(sShadowMapHeight), globals.GetFloat(sShadowMapOffset)};
}

Vec3 GameWorldUtils::CalcMapSegmentSize(const SceneObject& object) {
    const std::vector<MeshRenderer*> renderers = object.GetComponentsInChildren<MeshRenderer>();
    if (renderers.empty()) return Vec3::Zero();
    Bounds box = renderers.front()->bounds();
    for (size_t i = 1; i < renderers.size(); ++i)
        box.Encapsulate(renderers[i]->bounds());
    return box.Max() - box.Min();
}

int GameWorldUtils::CalcMapSegmentLength(const SceneObject& object) {
    // The 0.1 m keeps a length measured a hair short (float error) from losing a whole metre.
    return static_cast<int>(CalcMapSegmentSize(object).z + 0.1f);
}

void GameWorldUtils::SetLayerCollisions() {
    // Wheels ride on the road surfaces only, never on a body or another wheel.
    for (int layer : {Layer_Boundary, Layer_Wheel, Layer_Motor, Layer_Gem, Layer_Walker, Layer_Vehicle,
                      Layer_Rocket, Layer_Grenade, Layer_Obstacle})
        Physics::IgnoreLayerCollision(Layer_Wheel, layer);
    // A slow zone drags through the rear wheel; the body passes over it.
    Physics::IgnoreLayerCollision(Layer_Motor, Layer_SlowZone);
    // Grenades meet the vehicles, the road and the walls; two touching in the air would each take
    // the other for the ground, and a pickup or a gem is no place to land.
    for (int layer : {Layer_Grenade, Layer_Rocket, Layer_Gem})
        Physics::IgnoreLayerCollision(Layer_Grenade, layer);
    // Boss pickups are there for the vehicles alone.
    for (int layer : {Layer_Boundary, Layer_Road, Layer_Gem, Layer_Walker, Layer_Vehicle, Layer_Rocket,
                      Layer_Obstacle, Layer_SlowZone})
        Physics::IgnoreLayerCollision(Layer_Rocket, layer);
}
