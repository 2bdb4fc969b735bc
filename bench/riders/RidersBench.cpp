// Several shipped motorcycles with their riders riding a walled road under the full driving model
// (state machine, steering, torques, traces, rider pose and hand placement), against the floor:
// the same bodies in plain Bullet, each on two ray wheels pushed forward, stepped the same way.
// A second race frame puts the player's motorcycle among as many rivals, each keeping its lane on
// its three box probes and holding its pace.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/resources/Resources.h"
#include "game/app/RegisterGameTypes.h"
#include "game/data/GameManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldUtils.h"

namespace {

constexpr int sBikes = 8;
// Both scenes are timed over this many steps, and main divides the totals by it, so changing it
// leaves the figures per step comparable. At 13.6 m/s, 12 s covers about 163 m, well short of the
// road's end at z = 850.
constexpr int sSteps = 600;  // 12 s of riding at one physics step per frame
constexpr float sStep = 0.02f;

// Lays the bikes out four abreast, 2 m apart, with 6 m between rows. Bike 5, for example, has
// column 1 and row 1 and starts at x = -1, z = 10. The columns span -3 to 3, inside the walls,
// whose inner faces stand at -5 and 5.
Vec3 BikeStart(int i) {
    return Vec3(-3.0f + (i % 4) * 2.0f, 0.1f, 4.0f + (i / 4) * 6.0f);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// ---------------------------------------------------------------------------
// Ours

template <bool Rivals> struct OurScene {
    World world;
    // The bikes that Step weaves. The player's host, when there is one, is not listed here, so
    // Step never flips its target.
    std::vector<Motorcycle*> bikes;

    OurScene() {
        world.Service<Resources>().setAssetRoot(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets");
        RegisterEngineComponents(world);
        RegisterGameTypes(world);
        GameWorldUtils::RegisterLayerNames();
        auto config = std::make_shared<MainTemplate>();
        config->constant = std::make_shared<ConstantTemplate>();
        config->constant->BulletTime_duration = 1.0f;
        GameManager::setConfig(config);
        // Sizes here are full extents, where the Bullet floor's shapes take half extents. A 1 m
        // thick road centred at -0.5 puts its surface at y = 0.
        Box(GameWorldUtils::Layer_Road, Vec3(0, -0.5f, 400), Vec3(12, 1, 900));
        Box(GameWorldUtils::Layer_Boundary, Vec3(-5.5f, 1, 400), Vec3(1, 2, 900));
        Box(GameWorldUtils::Layer_Boundary, Vec3(5.5f, 1, 400), Vec3(1, 2, 900));
        const auto row = MotorcycleTemplate::Tem("1001");
        MotorcycleHost* host = nullptr;
        if (Rivals) {
            // The player starts at z = 0, 4 m behind the first row of rivals.
            host = MotorcycleHost::Create(row, 1, nullptr, "", false, Vec3(0, 0.1f, 0));
            host->drive = true;
            host->Play();
        }
        auto rivalRow = std::make_shared<AITemplate>();
        rivalRow->key = "bench";
        rivalRow->motorList = {row};
        rivalRow->motorLevel = 1;
        rivalRow->weaponList = {WeaponTemplate::Tem("1001")};
        rivalRow->weaponLevel = 1;
        rivalRow->radarCastDistance = 12;
        rivalRow->waitingDistance = 1000;
        rivalRow->pursuitDistance = 20;
        rivalRow->pursuitWidth = 3;
        rivalRow->speedScale = rivalRow->idlingScale = rivalRow->sprintScale = 1;
        for (int i = 0; i < sBikes; ++i) {
            Motorcycle* bike = nullptr;
            if (Rivals) {
                MotorcycleAI* rival = MotorcycleAI::Create(nullptr, rivalRow, BikeStart(i), "", nullptr);
                rival->host = host;
                bike = rival;
            } else {
                bike = Motorcycle::Create<Motorcycle>(row, 1, nullptr, BikeStart(i));
            }
            bike->enableTireTrace = true;
            bike->drive = true;
            bike->targetX = (i % 2 ? 2.0f : -2.0f);
            bike->Play();
            bikes.push_back(bike);
        }
        // One frame runs before the clock starts, so first-frame work stays out of the timing.
        world.RunFrame(sStep);
    }
    // The config is held by GameManager, not by the scene, so it would outlive it. This body runs
    // before the members are destroyed, so the config is already cleared when the world goes down.
    ~OurScene() { GameManager::setConfig(nullptr); }
    void Box(int layer, const Vec3& at, const Vec3& size) {
        SceneObject* box = world.CreateObject("Box");
        box->setLayer(layer);
        box->transform().setPosition(at);
        box->AddComponent<BoxCollider>()->setSize(size);
    }
    // Step 0 flips too, so even bikes, set up with -2, head for +2 from the first timed step. Over
    // 600 steps the targets flip six times, once every 2 s.
    void Step(int i) {
        // Weave, so steering, lean and traces all have work.
        if (i % 100 == 0)
            for (Motorcycle* bike : bikes)
                bike->targetX = -bike->targetX;
        world.RunFrame(sStep);
    }
};

// ---------------------------------------------------------------------------
// Plain Bullet: the floor

struct PlainScene {
    // Declaration order matters: the world holds pointers to the four objects above it, so they
    // must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape roadShape{btVector3(6, 0.5, 450)};
    btBoxShape wallShape{btVector3(0.5, 1, 450)};
    btBoxShape bikeShape{btVector3(0.25, 0.225, 0.75)};
    // Owns the bodies, while bikes holds plain pointers into it. Growing the vector moves the
    // owners but not the bodies, so those pointers stay valid.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> bikes;

    PlainScene() {
        world.setGravity(btVector3(0, -9.81, 0));
        Add(0, &roadShape, btVector3(0, -0.5, 400));
        Add(0, &wallShape, btVector3(-5.5, 1, 400));
        Add(0, &wallShape, btVector3(5.5, 1, 400));
        for (int i = 0; i < sBikes; ++i) {
            const Vec3 p = BikeStart(i);
            bikes.push_back(Add(150, &bikeShape, btVector3(p.x, p.y + 0.6, p.z)));
            // With no angular response, forces applied off centre cannot pitch or roll the box,
            // and it stays upright without any balancing code.
            bikes.back()->setAngularFactor(0);
        }
        // With zero substeps allowed, Bullet advances by exactly the time given, in one step, with
        // no leftover carried to the next call.
        world.stepSimulation(sStep, 0, sStep);
    }
    btRigidBody* Add(float mass, btCollisionShape* shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a static body in Bullet, which keeps zero inertia; the road and walls are
        // added this way.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        // The pose is set before the body joins the world, because adding it computes its
        // broadphase bounds from that pose.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Bodies never fall asleep, so no step gets cheaper because a bike has settled.
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    /// Two spring rays per bike and a push toward 13.6 m/s: the least a rideable body costs.
    void Step(int) {
        constexpr float reach = 0.9f, spring = 35000.0f, damper = 4500.0f;
        for (btRigidBody* body : bikes) {
            const btTransform& pose = body->getWorldTransform();
            for (float z : {0.74f, -0.72f}) {
                const btVector3 mount = pose * btVector3(0, 0, z);
                const btVector3 to = mount - btVector3(0, reach, 0);
                struct Ray : btCollisionWorld::ClosestRayResultCallback {
                    using ClosestRayResultCallback::ClosestRayResultCallback;
                    const btCollisionObject* self = nullptr;
                    bool needsCollision(btBroadphaseProxy* proxy) const override {
                        // Both mounts lie inside the bike's own box (0.74 and -0.72 against a half
                        // length of 0.75), so the ray has to skip its own body to find the road.
                        return proxy->m_clientObject != self &&
                               ClosestRayResultCallback::needsCollision(proxy);
                    }
                } ray(mount, to);
                ray.self = body;
                world.rayTest(mount, to, ray);
                // A wheel off the ground gives neither support nor push.
                if (!ray.hasHit()) continue;
                // At the starting height of 0.7 the ray meets the road at 0.7 / 0.9 of its length,
                // leaving 0.2 m of compression and 7000 N of spring force. At rest each wheel
                // carries about 736 N, which takes only some 0.021 m.
                const float compression = reach * float(1.0 - ray.m_closestHitFraction);
                // Bullet takes this point relative to the centre of mass, both for the velocity
                // query and for the force.
                const btVector3 at = ray.m_hitPointWorld - body->getCenterOfMassPosition();
                const float rate = float(body->getVelocityInLocalPoint(at).y());
                // The damper adds load while the body sinks and removes it while it rises.
                // Clamping at zero keeps a fast rebound from pulling the bike down to the road.
                const float load = std::max(spring * compression - damper * rate, 0.0f);
                // Mass times speed change over step time, so the force closes the gap in one step,
                // up to 2 m/s. From rest that is 15000 N; at 13 m/s it is 4500 N. Only the rear
                // wheel applies it, or the gain would double.
                const float push =
                    std::clamp(13.6f - float(body->getLinearVelocity().z()), -2.0f, 2.0f) * 150.0f / sStep;
                body->applyForce(btVector3(0, load, z < 0 ? push : 0), at);
            }
        }
        world.stepSimulation(sStep, 0, sStep);
    }
    ~PlainScene() {
        // The vector is destroyed before the world, so the bodies must leave the world first or it
        // would hold dangling pointers.
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
};

// Works with any scene that has a default constructor and Step(int). Setup comes before the clock
// starts, and the elapsed time is read before the scene is destroyed, so neither end is counted.
template <class Scene> double TimeSteps() {
    Scene scene;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < sSteps; ++i)
        scene.Step(i);
    return Seconds(start);
}

}  // namespace

int main() {
    // Best of a few runs of each, interleaved, so a busy machine hurts both alike.
    double ours = 1e9, rivals = 1e9, plain = 1e9;
    // The scenes run one at a time, which OurScene needs because each instance sets and clears the
    // shared config.
    for (int round = 0; round < 3; ++round) {
        plain = std::min(plain, TimeSteps<PlainScene>());
        ours = std::min(ours, TimeSteps<OurScene<false>>());
        rivals = std::min(rivals, TimeSteps<OurScene<true>>());
    }
    // Totals are in seconds, so 1.2 s over 600 steps prints as 2.000 ms.
    std::printf("riders ride: ours %.3f ms/step, plain Bullet %.3f ms/step (%d bikes)\n",
                ours * 1000 / sSteps, plain * 1000 / sSteps, sBikes);
    std::printf("rivals race: ours %.3f ms/step (the player and %d rivals)\n", rivals * 1000 / sSteps,
                sBikes);
    std::printf("ratio riders_ride %.3f\n", ours / plain);
    // This compares nine motorcycles, the player's included, with the floor's eight.
    std::printf("ratio rivals_race %.3f\n", rivals / plain);
    return 0;
}
