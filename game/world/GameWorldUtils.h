#pragma once
#include <memory>

#include "engine/math/Vec3.h"

class SceneObject;
class Texture;
class TextureAsset;

/// The physics layers every part of the world shares, the global ground shadow and the
/// measured size of road segments.
class GameWorldUtils {
public:
    static constexpr int Layer_Boundary = 8;
    static constexpr int Layer_Wheel = 9;
    static constexpr int Layer_Road = 10;
    static constexpr int Layer_Motor = 11;
    static constexpr int Layer_Gem = 12;
    static constexpr int Layer_AccelerationRibbon = 13;
    static constexpr int Layer_Walker = 14;
    static constexpr int Layer_Vehicle = 15;
    static constexpr int Layer_Rocket = 16;
    static constexpr int Layer_Grenade = 17;
    static constexpr int Layer_Obstacle = 18;
    static constexpr int Layer_SlowZone = 19;
    /// The level viewer's shadow-map capture layer; the first one free after the world's.
    static constexpr int Layer_CustomShadowMap = 20;

    /// Names the layers above in the layer table, so lookups by name find these numbers.
    /// Layer names start fresh with every world: call once per world, before anything
    /// looks a layer up by name.
    static void RegisterLayerNames();
    /// The collision matrix of the race layers, set with the names: wheels touch only the
    /// road surfaces (Road, AccelerationRibbon, SlowZone); bodies meet each other, the road,
    /// walls, elements and pickups, and pass over slow zones.
    static void SetLayerCollisions();

    /// Makes texture the global ground shadow with its placement (width and height in
    /// metres, offset in metres along the road). The texture stays loaded while it is the
    /// shadow; the one it replaces is released. A null texture changes nothing.
    static void SetShadowMap(const std::shared_ptr<TextureAsset>& texture, float width, float height,
                             float offset);
    /// The texture "DefaultShadowMap" at width 1, height 1 and offset 0.
    static void SetDefaultShadowMap();
    /// A texture rendered at run time (not a loaded asset) as the ground shadow; null clears
    /// the shadow, leaving the road unshaded.
    static void SetShadowMapTexture(std::shared_ptr<Texture> texture, float width, float height,
                                    float offset);
    /// The ground shadow as last set: its texture (null before any) and placement.
    struct ShadowMapState {
        std::shared_ptr<TextureAsset> texture;  // a loaded shadow
        std::shared_ptr<Texture> rendered;      // else one rendered at run time, or none
        float width = 0.0f;
        float height = 0.0f;
        float offset = 0.0f;
    };
    static ShadowMapState CurrentShadowMap();

    /// Edge lengths (metres) of the world box around every active mesh renderer below
    /// object; zero when there is none.
    static Vec3 CalcMapSegmentSize(const SceneObject& object);
    /// The segment's length along the road, in whole metres: size z + 0.1, truncated.
    static int CalcMapSegmentLength(const SceneObject& object);
};
