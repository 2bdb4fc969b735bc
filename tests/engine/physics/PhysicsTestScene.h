/*
 * Sets up a World with boxes, a ground and dynamic bodies, and steps it by a fixed time, so that
 * tests share one set of sizes and timings.
 */
#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

/// Builders for small physics scenes; one World per test.
struct PhysicsTestScene {
    World world;

    SceneObject* Box(const char* name, Vec3 position, Vec3 size, int layer = 0) {
        SceneObject* o = world.CreateObject(name);
        o->transform().setPosition(position);
        o->setLayer(layer);
        o->AddComponent<BoxCollider>()->setSize(size);
        return o;
    }
    SceneObject* Ground(float top = 0.0f, int layer = 0) {
        // The box is centred half its thickness below the wanted surface: top 0 gives a centre at
        // -0.5 and a slab from -1 to 0.
        return Box("Ground", Vec3(0, top - 0.5f, 0), Vec3(200, 1, 200), layer);
    }
    RigidBody* DynamicBox(const char* name, Vec3 position, Vec3 size = Vec3::One(), float mass = 1.0f) {
        SceneObject* o = Box(name, position, size);
        auto* body = o->AddComponent<RigidBody>();
        body->setMass(mass);
        return body;
    }
    /// Fixed steps: 0.02 s frames run exactly one step each.
    void Steps(int n) {
        // Time passes only here: 50 steps are one simulated second.
        for (int i = 0; i < n; ++i)
            world.RunFrame(0.02);
    }
};
