#include "game/riders/Motorcycle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/app/kit/QZUtils.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"

RigidBody* Motorcycle::body() const {
    return mBody.Get();
}

void Motorcycle::TakeBody() {
    mBody = GetComponent<RigidBody>();
}

SceneObject* Motorcycle::CreateBody(const std::string& name, const std::string& modelPath,
                                    const Vec3& position) {
    World& world = World::Current();
    SceneObject* rider = world.CreateObject(name);
    rider->transform().setPosition(position);
    rider->setLayer(GameWorldUtils::Layer_Motor);
    if (!modelPath.empty() && QZUtils::LoadTemplate(modelPath)) {
        QZUtils::Instantiate(modelPath, &rider->transform());
    } else {
        SceneObject* box = world.CreateObject("Body", &rider->transform());
        box->setLayer(GameWorldUtils::Layer_Motor);
        box->transform().setLocalPosition(Vec3(0, sBodyHeight / 2, 0));
        box->transform().setLocalScale(Vec3(sBodyWidth, sBodyHeight, sBodyLength));
        Graphics& graphics = world.Service<Graphics>();
        box->AddComponent<MeshFilter>()->setSharedMesh(graphics.SharedPrimitive(PrimitiveType::Cube));
        box->AddComponent<MeshRenderer>()->setSharedMaterial(
            std::make_shared<Material>(graphics.FindShader("Custom/Curved Diffuse"), "RiderStandIn"));
    }
    RigidBody* body = rider->AddComponent<RigidBody>();
    body->setUseGravity(false);
    body->setConstraints(BodyConstraints::FreezeRotation);
    BoxCollider* collider = rider->AddComponent<BoxCollider>();
    collider->setSize(Vec3(sBodyWidth, sBodyHeight, sBodyLength));
    collider->setCenter(Vec3(0, sBodyHeight / 2, 0));
    return rider;
}

void Motorcycle::Play() {
    mIsPlaying = true;
}

void Motorcycle::Stop() {
    mIsPlaying = false;
}

void Motorcycle::FreezeMatch(bool freeze) {
    if (freeze == mFrozen) return;
    mFrozen = freeze;
    RigidBody* rb = body();
    if (!rb) return;
    if (freeze) {
        mFrozenVelocity = rb->velocity();
        mFrozenAngularVelocity = rb->angularVelocity();
        rb->setVelocity(Vec3());
        rb->setAngularVelocity(Vec3());
        rb->Sleep();
    } else {
        rb->setVelocity(mFrozenVelocity);
        rb->setAngularVelocity(mFrozenAngularVelocity);
        rb->WakeUp();
    }
}

void Motorcycle::OnDestroy() {
    if (GameWorldMap* map = gameWorldMap.Get()) map->RemovePlayer(this);
}
