#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicMaterialAsset.h"
#include "engine/physics/RaycastHit.h"

class PhysicsBody;
class PhysicsWorld;
class RigidBody;
class btCollisionShape;

/// Base of the shapes that collide. A collider belongs to the nearest enabled
/// rigid body on its object or its parents; without one it is static (and may
/// still be moved through its transform).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// Triggers report overlaps and never push anything.
    bool isTrigger() const { return mIsTrigger; }
    void setIsTrigger(bool trigger);
    /// The shared material's values while one is set, else the collider's own.
    const PhysicMaterial& material() const {
        return mSharedMaterial ? mSharedMaterial->material() : mMaterial;
    }
    /// Own values; drops the shared material.
    void setMaterial(const PhysicMaterial& material);
    const std::shared_ptr<const PhysicMaterialAsset>& sharedMaterial() const { return mSharedMaterial; }
    void setSharedMaterial(std::shared_ptr<const PhysicMaterialAsset> material) {
        mSharedMaterial = std::move(material);
    }
    /// Shares the material at a resource path; false (after the store's warning) when it doesn't
    /// load, and the material stays as it was.
    bool LoadMaterial(std::string_view resourcePath);

    /// Nearest enabled body on this object or its parents; null for a static collider.
    RigidBody* attachedRigidBody() const;
    /// World-space box around the shape; zero when the collider has no shape or is disabled.
    Bounds bounds() const;
    /// Nearest point of the shape to `position` (world); `position` itself when inside.
    /// Triangle meshes answer with their bounds.
    Vec3 ClosestPoint(const Vec3& position) const;
    /// Ray test against this collider only; direction need not be unit. maxDistance in metres.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Engine-internal: used by the physics world.
    /// Offset of the shape's frame from the object's origin in local, unscaled units.
    virtual Vec3 shapeCenter() const { return Vec3(); }
    /// World pose of the shape's frame (position includes the scaled centre).
    void ShapeFrame(Vec3& position, Quat& rotation) const;
    btCollisionShape* shape() const { return mShape.get(); }
    /// Remakes the Bullet shape at the given world scale; false when there is no geometry.
    /// forBody: the shape goes into a moving body, where triangle meshes become hulls.
    bool BuildShape(const Vec3& scale, bool forBody);
    /// False for colliders that live outside the simulation (wheels).
    virtual bool IsSimulated() const { return true; }

    PhysicsBody* mHost = nullptr;  // engine-internal; cleared by the world
    Vec3 mBuiltScale = Vec3::One();
    int mBuiltLayer = 0;
    bool mRegistered = false;
    bool mDirtyQueued = false;  // on the world's list of colliders to rebuild

protected:
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forBody) = 0;
    /// Call after a change of geometry: the world rebuilds the shape before its next use.
    void ShapeChanged();
    PhysicsWorld* FindWorld() const;

private:
    friend void RegisterPhysicsComponents(World& world);
    std::unique_ptr<btCollisionShape> mShape;
    PhysicMaterial mMaterial;
    std::shared_ptr<const PhysicMaterialAsset> mSharedMaterial;
    bool mIsTrigger = false;
};
