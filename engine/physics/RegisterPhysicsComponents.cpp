/*
 * Fills the world's ComponentRegistry with text names for the physics components and their
 * settable fields, and makes sure the Resources service has a loader for physic materials. Fields
 * are registered as pointers to members, private ones included, which is why classes such as
 * RigidBody and SphereCollider befriend this function. A write through such a pointer runs no
 * setter, so a setter's clamping or change marking is not part of it.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterialAsset.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"

void RegisterPhysicsComponents(World& world) {
    // Registered up front (not on first load) so "any" loads and the asset checker know the files.
    Resources& resources = world.Service<Resources>();
    // A loader that is already there stays in place instead of being registered a second time with
    // the same store.
    if (!resources.HasLoader<PhysicMaterialAsset>()) PhysicMaterialAsset::RegisterLoader(resources);

    ComponentRegistry& registry = world.Service<ComponentRegistry>();
    // Velocities, the centre of mass and the pending sleep get no name here. Among the constraint
    // names, FreezePosition is the three position bits together (7), FreezeRotation the three
    // rotation bits (56) and FreezeAll both groups (63).
    registry.Register<RigidBody>("RigidBody")
        .Field("mass", &RigidBody::mMass)
        .Field("drag", &RigidBody::mDrag)
        .Field("angularDrag", &RigidBody::mAngularDrag)
        .Field("useGravity", &RigidBody::mUseGravity)
        .Field("isKinematic", &RigidBody::mKinematic)
        .Enum("constraints", &RigidBody::mConstraints,
              {{"None", BodyConstraints::None},
               {"FreezePositionX", BodyConstraints::FreezePositionX},
               {"FreezePositionY", BodyConstraints::FreezePositionY},
               {"FreezePositionZ", BodyConstraints::FreezePositionZ},
               {"FreezeRotationX", BodyConstraints::FreezeRotationX},
               {"FreezeRotationY", BodyConstraints::FreezeRotationY},
               {"FreezeRotationZ", BodyConstraints::FreezeRotationZ},
               {"FreezePosition", BodyConstraints::FreezePosition},
               {"FreezeRotation", BodyConstraints::FreezeRotation},
               {"FreezeAll", BodyConstraints::FreezeAll}})
        .Enum("interpolation", &RigidBody::mInterpolation,
              {{"None", BodyInterpolation::None},
               {"Interpolate", BodyInterpolation::Interpolate},
               {"Extrapolate", BodyInterpolation::Extrapolate}})
        .Enum("collisionDetection", &RigidBody::mCollisionDetection,
              {{"Discrete", CollisionDetection::Discrete}, {"Continuous", CollisionDetection::Continuous}});

    // Lambdas share this function's access to the classes' fields.
    auto collider = [](auto&& type) -> decltype(auto) {
        // Both members belong to the base class, and a pointer to a base member converts
        // implicitly to one of the derived type, so one lambda serves several colliders.
        // decltype(auto) passes on what the last Field returns without turning a reference into a
        // copy, and each type's own fields are chained on that.
        return type.Field("isTrigger", &Collider::mIsTrigger).Field("material", &Collider::mSharedMaterial);
    };
    collider(registry.Register<BoxCollider>("BoxCollider"))
        .Field("center", &BoxCollider::mCenter)
        .Field("size", &BoxCollider::mSize);
    // A centre or radius that differs from the default when OnCreate runs keeps the sphere from
    // being fitted to the mesh.
    collider(registry.Register<SphereCollider>("SphereCollider"))
        .Field("center", &SphereCollider::mCenter)
        .Field("radius", &SphereCollider::mRadius);
    collider(registry.Register<CapsuleCollider>("CapsuleCollider"))
        .Field("center", &CapsuleCollider::mCenter)
        .Field("radius", &CapsuleCollider::mRadius)
        .Field("height", &CapsuleCollider::mHeight)
        .Enum("direction", &CapsuleCollider::mDirection,
              {{"X", CapsuleCollider::Axis::X},
               {"Y", CapsuleCollider::Axis::Y},
               {"Z", CapsuleCollider::Axis::Z}});
    collider(registry.Register<MeshCollider>("MeshCollider"))
        .Field("vertices", &MeshCollider::mVertices)
        .Field("indices", &MeshCollider::mIndices)
        .Field("convex", &MeshCollider::mConvex);
    // Registered without the lambda, so isTrigger and material have no name for it. Its
    // CreateShape returns no Bullet shape, and RunStep takes the tyre's grip from the friction
    // fields named here.
    registry.Register<WheelCollider>("WheelCollider")
        .Field("center", &WheelCollider::mCenter)
        .Field("radius", &WheelCollider::mRadius)
        .Field("mass", &WheelCollider::mMass)
        .Field("suspensionDistance", &WheelCollider::mSuspensionDistance)
        .Field("spring", &WheelCollider::mSpring)
        .Field("damper", &WheelCollider::mDamper)
        .Field("forwardFriction", &WheelCollider::mForwardFriction)
        .Field("sidewaysFriction", &WheelCollider::mSidewaysFriction)
        .Field("sidewaysStiffness", &WheelCollider::mSidewaysStiffness)
        .Field("motorTorque", &WheelCollider::mMotorTorque)
        .Field("brakeTorque", &WheelCollider::mBrakeTorque);
    // connectedBody is a Ref to another component, while the rest are plain values. Left
    // untouched, the limits are 20 degrees for twist and 30 for each swing.
    registry.Register<RagdollJoint>("RagdollJoint")
        .Field("connectedBody", &RagdollJoint::mConnected)
        .Field("anchor", &RagdollJoint::mAnchor)
        .Field("axis", &RagdollJoint::mAxis)
        .Field("swingAxis", &RagdollJoint::mSwingAxis)
        .Field("twistLimit", &RagdollJoint::mTwistLimit)
        .Field("swing1Limit", &RagdollJoint::mSwing1Limit)
        .Field("swing2Limit", &RagdollJoint::mSwing2Limit);
}
