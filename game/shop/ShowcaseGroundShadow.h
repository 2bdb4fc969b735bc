#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class Light;
class Material;
class Mesh;
class SceneObject;
class SkinnedMeshRenderer;
class Texture;

/// Grounds one shop preview model with a soft blob under it and its silhouette flattened onto the
/// floor along the key light, both on the showcase layer so only the model camera sees them.
class ShowcaseGroundShadow final : public Component {
public:
    static constexpr int TextureSize = 64;
    static constexpr int BakeIntervalFrames = 3;
    static constexpr const char* sQuadName = "GroundShadow";

    static void Attach(SceneObject* model, int layer);
    void EnsureQuad(int layer);

    SceneObject* quad() const { return mQuad.Get(); }
    float floorY() const { return mFloorY; }
    Vec2 size() const { return mSize; }

    /// The silhouette's light: sideways off the model camera's left, and down.
    Vec3 LightDirection();
    /// Where the planar shadow puts a world point: along the light onto y = h, then 82 % about
    /// the point under the model's centre.
    static Vec3 Project(Vec3 point, Vec3 direction, float h, Vec3 centre);

    void LateUpdate(float dt) override;
    void OnDestroy() override;

    static std::shared_ptr<Material> BlobMaterial();
    static std::shared_ptr<Material> PlanarMaterial();
    static std::shared_ptr<Texture> Circle();

private:
    bool TryBounds(Bounds& bounds) const;
    void DrawPlanarShadow(const Bounds& bounds, float h);

    std::map<const SkinnedMeshRenderer*, std::shared_ptr<Mesh>> mBakedMeshes;
    Ref<Light> mKeyLight;
    Ref<SceneObject> mQuad;
    float mFloorY = 3.4028235e38f;
    Vec2 mSize;
    int mLastBakeFrame = -1;
    static inline std::shared_ptr<Material> sSharedMaterial;
    static inline std::shared_ptr<Material> sPlanarMaterial;
    static inline std::shared_ptr<Texture> sCircle;
    static const bool sResetRegistered;
};
