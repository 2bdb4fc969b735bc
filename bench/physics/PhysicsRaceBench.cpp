// A standard race scene stepped through our physics layer and, as the floor,
// the same shapes in plain Bullet stepped the same way in the same run:
// a road of triangle-mesh segments, 9 motorcycles on two ray wheels each,
// 30 box traffic cars and 20 capsule pedestrians that are triggers.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace {

constexpr int sSegments = 20;
constexpr float sSegmentLength = 20.0f;  // metres
constexpr int sBikes = 9;
constexpr int sCars = 30;
constexpr int sWalkers = 20;
// At 0.02 s a step, a run covers 20 s of the race.
constexpr int sSteps = 1000;
constexpr int sQuerySteps = 200;
// 200 queries in each of 200 steps make 40,000 a run, the divisor for the printed time per query.
constexpr int sQueriesPerStep = 200;

/// A flat road piece 12 m wide as a grid of triangles in its local space.
void RoadMesh(std::vector<Vec3>& vertices, std::vector<int>& indices) {
    // Cells of 2 m by 2 m: 7 × 11 = 77 vertices and 120 triangles for each segment.
    const int nx = 6, nz = 10;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x)
            vertices.emplace_back(-6.0f + 12.0f * x / nx, 0.0f, sSegmentLength * z / nz);
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            // i is the cell's corner with the lowest x and z. A row holds nx + 1 = 7 vertices, so
            // i + 7 is the same x one row further on. The cell x = 2, z = 1 has i = 9 and the
            // triangles 9, 16, 10 and 10, 16, 17. This winding points both normals up.
            const int i = z * (nx + 1) + x;
            indices.insert(indices.end(), {i, i + nx + 1, i + 1, i + 1, i + nx + 1, i + nx + 2});
        }
}

// Three abreast, in rows 4 m apart; i / 3 is a whole-number division, so bike 7 starts at x = 0, z
// = 13. At 0.62 m the floor's wheel rays of 0.6 m end 2 cm above the road, so the bikes first drop
// a little.
Vec3 BikeStart(int i) {
    return Vec3(-4.0f + (i % 3) * 4.0f, 0.62f, 5.0f + (i / 3) * 4.0f);
}
// Four lanes 3 m apart, in rows 12 m apart: car 29 starts at x = -1.5, z = 124. Half the car's
// height is 0.75 m, so it starts 1 cm above the road.
Vec3 CarStart(int i) {
    return Vec3(-4.5f + (i % 4) * 3.0f, 0.76f, 40.0f + (i / 4) * 12.0f);
}
// Five across, in rows 25 m apart. 0.9 m is half the capsule's height, so its lower end just
// reaches the road.
Vec3 WalkerStart(int i) {
    return Vec3(-5.0f + (i % 5) * 2.5f, 0.9f, 30.0f + (i / 5) * 25.0f);
}

// steady_clock never goes backwards, so a change of the system time cannot spoil a measurement.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// ---------------------------------------------------------------------------
// Our layer

struct OurScene {
    World world;
    std::vector<WheelCollider*> rearWheels;

    OurScene() {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        RoadMesh(vertices, indices);
        for (int i = 0; i < sSegments; ++i) {
            SceneObject* seg = world.CreateObject("Road");
            seg->setLayer(10);
            seg->transform().setPosition(Vec3(0, 0, i * sSegmentLength));
            seg->AddComponent<MeshCollider>()->SetMesh(vertices, indices);
        }
        for (int i = 0; i < sBikes; ++i) {
            SceneObject* root = world.CreateObject("Bike");
            root->setLayer(11);
            root->transform().setPosition(BikeStart(i));
            auto* body = root->AddComponent<RigidBody>();
            body->setMass(200);
            body->setConstraints(BodyConstraints::FreezeRotation);
            body->setCenterOfMass(Vec3());
            root->AddComponent<BoxCollider>()->setSize(Vec3(0.6f, 0.4f, 1.6f));
            // The front wheel is made first, then the rear one at -0.7; only the rear wheel is
            // kept, to be driven below.
            for (float z : {0.7f, -0.7f}) {
                SceneObject* w = world.CreateObject("Wheel", &root->transform());
                w->setLayer(9);
                w->transform().setLocalPosition(Vec3(0, 0, z));
                auto* wheel = w->AddComponent<WheelCollider>();
                if (z < 0) rearWheels.push_back(wheel);
            }
        }
        for (int i = 0; i < sCars; ++i) {
            SceneObject* car = world.CreateObject("Car");
            car->setLayer(15);
            car->transform().setPosition(CarStart(i));
            car->AddComponent<BoxCollider>()->setSize(Vec3(1.8f, 1.5f, 4.0f));
            auto* body = car->AddComponent<RigidBody>();
            body->setMass(1000);
            body->setConstraints(BodyConstraints::FreezeRotation);
        }
        for (int i = 0; i < sWalkers; ++i) {
            SceneObject* walker = world.CreateObject("Walker");
            walker->setLayer(14);
            walker->transform().setPosition(WalkerStart(i));
            auto* capsule = walker->AddComponent<CapsuleCollider>();
            capsule->setRadius(0.3f);
            capsule->setHeight(1.8f);
            capsule->setIsTrigger(true);
        }
        // Set once for the whole run; PlainScene adds the same 300 to its rear wheels in every
        // step.
        for (WheelCollider* w : rearWheels)
            w->setMotorTorque(300);
        world.RunFrame(0.02);  // builds everything
    }
    void Step() { world.RunFrame(0.02); }
    // Half of the queries are rays, a quarter sphere overlaps and a quarter box sweeps. The start
    // points depend only on q and step, so PlainScene asks at the same places: q = 9 in step 3
    // gives x = 4, z = 66 and a ray. The points spread over the 400 m of road.
    void Queries(int step) {
        std::array<Collider*, 16> found{};
        RaycastHit hit;
        int hits = 0;
        for (int q = 0; q < sQueriesPerStep; ++q) {
            const Vec3 at(-5.0f + (q % 11), 2.0f, float((q * 7 + step) % 400));
            switch (q % 4) {
            case 0:
            case 1:
                hits += Physics::Raycast(at, Vec3::Down(), hit, 5.0f);
                break;
            case 2:
                hits += Physics::OverlapSphere(at, 1.5f, found);
                break;
            default:
                hits += Physics::BoxCast(at, Vec3(0.9f, 0.7f, 2.0f), Vec3::Forward(), hit, Quat::Identity(),
                                         8.0f);
                break;
            }
        }
        // Adding the hits to a member gives the query results a use.
        sink += hits;
    }
    int sink = 0;
};

// ---------------------------------------------------------------------------
// Plain Bullet: the floor

struct PlainScene {
    // Members are built in this order and destroyed in reverse. The world takes the addresses of
    // the four objects before it, so they have to be declared first and outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> roadShape;
    // Bullet takes half extents, so 0.3, 0.2 and 0.8 make the same 0.6 × 0.4 × 1.6 m box as in
    // OurScene.
    btBoxShape bikeShape{btVector3(0.3, 0.2, 0.8)};
    btBoxShape carShape{btVector3(0.9, 0.75, 2.0)};
    // Bullet's capsule height leaves out the round ends: 1.2 + 2 * 0.3 gives the 1.8 m that
    // OurScene sets.
    btCapsuleShape walkerShape{0.3, 1.2};
    // Owns the bodies, while bikes only borrows some of them. The borrowed pointers stay valid as
    // this vector grows, since only the unique_ptrs move.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> bikes;
    struct Wheel {
        float spin = 0, angle = 0, compression = 0;  // rad/s, degrees, metres
        bool grounded = false;
    };
    // Two for each bike: the front wheel of bike b at b * 2, the rear one at b * 2 + 1. They carry
    // spin and compression from one step to the next.
    std::vector<Wheel> wheels;
    int sink = 0;

    PlainScene() {
        world.setGravity(btVector3(0, -9.81, 0));
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        RoadMesh(vertices, indices);
        for (size_t i = 0; i < indices.size(); i += 3) {
            auto at = [&](int k) { return btVector3(vertices[k].x, vertices[k].y, vertices[k].z); };
            // The last argument makes Bullet reuse equal vertices, so corners shared by triangles
            // are stored once.
            mesh.addTriangle(at(indices[i]), at(indices[i + 1]), at(indices[i + 2]), true);
        }
        // Built only once the mesh is full, because the shape makes its search tree from the
        // triangles it finds there. All road segments share this one shape.
        roadShape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
        for (int i = 0; i < sSegments; ++i)
            Add(0, roadShape.get(), btVector3(0, 0, i * sSegmentLength), 0);
        for (int i = 0; i < sBikes; ++i) {
            const Vec3 p = BikeStart(i);
            bikes.push_back(Add(200, &bikeShape, btVector3(p.x, p.y, p.z), 0));
            // A zero angular factor keeps forces and contacts from turning the bike, as
            // FreezeRotation does in OurScene.
            bikes.back()->setAngularFactor(0);
        }
        for (int i = 0; i < sCars; ++i) {
            const Vec3 p = CarStart(i);
            Add(1000, &carShape, btVector3(p.x, p.y, p.z), 0)->setAngularFactor(0);
        }
        for (int i = 0; i < sWalkers; ++i) {
            const Vec3 p = WalkerStart(i);
            // No mass and no contact response: walkers are still detected but push nothing, like
            // the triggers in OurScene.
            Add(0, &walkerShape, btVector3(p.x, p.y, p.z), btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        wheels.assign(sBikes * 2, Wheel{});
        // With 0 as the maximum of substeps, Bullet advances by exactly the time given, in one
        // step. The constructor's step falls outside the timing, like OurScene's first frame.
        world.stepSimulation(0.02, 0, 0.02);
    }
    // Makes a body, puts it into the world and leaves its ownership with bodies; the pointer
    // returned is borrowed. flags are added to those Bullet has already set.
    btRigidBody* Add(float mass, btCollisionShape* shape, const btVector3& at, int flags) {
        btVector3 inertia(0, 0, 0);
        // A mass of 0 marks a static body in Bullet, which needs no inertia.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        // Placed before addRigidBody, which enters the body into the broadphase with the bounds of
        // its current position.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        body->setSleepingThresholds(0.05, 0.05);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    /// The wheel model our layer runs, written out plainly: a ray down that skips the bike's own
    /// body and triggers, a spring-damper load, the tyre's rolling and sideways grip against the
    /// ground's speed at the contact, one force at the contact point, and the wheel's spin.
    void Step() {
        constexpr float step = 0.02f, radius = 0.3f, reach = 0.6f, spring = 35000.0f, damper = 4500.0f;
        // The inertia of a solid disc of 20 kg and 0.3 m radius: 0.5 * 20 * 0.09 = 0.9.
        constexpr float inertia = 0.5f * 20.0f * radius * radius, stiffness = 0.05f;
        for (size_t b = 0; b < bikes.size(); ++b) {
            btRigidBody* body = bikes[b];
            const btTransform& pose = body->getWorldTransform();
            const btVector3 up = pose.getBasis().getColumn(1);
            const btVector3 ahead = pose.getBasis().getColumn(2);
            for (int w = 0; w < 2; ++w) {
                Wheel& wheel = wheels[b * 2 + w];
                const float torque = w == 1 ? 300.0f : 0.0f;
                // Only a front wheel can be skipped here, since the rear one always has torque.
                if (body->getActivationState() == ISLAND_SLEEPING && torque == 0) continue;
                // Drives the wheel before the ground is looked at: 300 / 0.9 * 0.02 adds about 6.7
                // rad/s a step, which the grip below takes back as far as it can.
                wheel.spin += torque / inertia * step;
                const btVector3 mount = pose * btVector3(0, 0, w == 0 ? 0.7 : -0.7);
                const btVector3 to = mount - up * reach;
                struct Ray : btCollisionWorld::ClosestRayResultCallback {
                    using ClosestRayResultCallback::ClosestRayResultCallback;
                    const btCollisionObject* self = nullptr;
                    // The ray starts inside the bike's own box, so the bike itself has to be left
                    // out. This override replaces the base class's group and mask test.
                    bool needsCollision(btBroadphaseProxy* proxy) const override {
                        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                        return o != self &&
                               !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
                    }
                } ray(mount, to);
                // Has to be set before rayTest, which consults needsCollision.
                ray.self = body;
                world.rayTest(mount, to, ray);
                // In the air the wheel carries no load and keeps its spin. Clearing grounded makes
                // the next landing start without a damper force.
                if (!ray.hasHit()) {
                    wheel.grounded = false;
                    wheel.compression = 0;
                    wheel.angle = std::fmod(wheel.angle + wheel.spin * step * 57.29578f, 360.0f);
                    continue;
                }
                // The hit fraction runs from 0 at the mount to 1 at full reach: 0.9 means 0.54 m,
                // a compression of 0.06 m and a spring load of 2100 N.
                const float distance = float(ray.m_closestHitFraction) * reach;
                const float compression = std::max(reach - distance, 0.0f);
                // Reads the previous step's compression, so it has to come before the new one is
                // stored. On the first step of contact the rate counts as 0, or the whole
                // compression would look like one step's movement.
                const float rate = wheel.grounded ? (compression - wheel.compression) / step : 0.0f;
                // The lower limit of 0 keeps a quickly extending damper from pulling the bike down
                // to the road.
                const float load = std::max(spring * compression + damper * rate, 0.0f);
                wheel.compression = compression;
                wheel.grounded = true;

                const btVector3 n = ray.m_hitNormalWorld.normalized();
                // Lays the bike's forward axis into the ground plane, so drive and side forces run
                // along the surface even on a slope.
                const btVector3 forward = (ahead - n * ahead.dot(n)).normalized();
                const btVector3 sideways = n.cross(forward);
                // Bullet wants the point as an offset from the centre of mass. The speed of a
                // movable body under the wheel is taken off, so grip works against that body and
                // not against the world.
                btVector3 relative =
                    body->getVelocityInLocalPoint(ray.m_hitPointWorld - body->getCenterOfMassPosition());
                if (const btRigidBody* ground = btRigidBody::upcast(ray.m_collisionObject);
                    ground && ground->getInvMass() > 0)
                    relative -= ground->getVelocityInLocalPoint(ray.m_hitPointWorld -
                                                                ground->getCenterOfMassPosition());
                const float vf = float(relative.dot(forward)), vs = float(relative.dot(sideways));
                // Each of the two wheels answers for half of the bike's 200 kg.
                const float share = 200.0f / 2;
                const float slip = wheel.spin * radius - vf;
                // The impulse that would end the slip in this one step. A unit of impulse changes
                // the slip by 0.09 / 0.9 = 0.1 through the wheel and 1 / 100 = 0.01 through the
                // bike, so a slip of 1.1 m/s takes 10 N·s.
                float impulse = slip / (radius * radius / inertia + 1.0f / share);
                const float grip = load * step;
                // Within the grip the wheel rolls, and its spin is set to the speed the bike will
                // have after the impulse. Beyond it the impulse is cut to the grip with its sign
                // kept, and the wheel loses only the spin that this smaller impulse takes, so it
                // goes on slipping.
                if (std::fabs(impulse) <= grip) {
                    wheel.spin = (vf + impulse / share) / radius;
                } else {
                    impulse = std::copysign(grip, impulse);
                    wheel.spin -= impulse * radius / inertia;
                }
                // Takes off a twentieth of the sideways speed in a step, within the grip: at 2 m/s
                // that is 2 * 100 * 0.05 = 10 N·s against the movement.
                const float side = std::clamp(-vs * share * stiffness, -grip, grip);
                // Dividing the impulses by the step turns them into forces, which stepSimulation
                // multiplies by the step again.
                const btVector3 force = up * load + forward * (impulse / step) + sideways * (side / step);
                body->applyForce(force, ray.m_hitPointWorld - body->getCenterOfMassPosition());
                // applyForce does not wake a sleeping body, so this has to.
                body->activate();
                wheel.angle = std::fmod(wheel.angle + wheel.spin * step * 57.29578f, 360.0f);
            }
        }
        // Runs after all the wheels, so that every bike's forces count in the same step.
        world.stepSimulation(0.02, 0, 0.02);
        // Reads the contacts of each touching pair, so the step's results are looked at and not
        // just computed.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            sink += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
    }
    // The same mix and start points as OurScene::Queries, put straight to Bullet. The two shapes
    // are built once a call and shared by its queries.
    void Queries(int step) {
        btSphereShape sphere(1.5);
        btBoxShape box(btVector3(0.9, 0.7, 2.0));
        int hits = 0;
        for (int q = 0; q < sQueriesPerStep; ++q) {
            const btVector3 at(-5.0f + (q % 11), 2.0f, float((q * 7 + step) % 400));
            switch (q % 4) {
            case 0:
            case 1: {
                btCollisionWorld::ClosestRayResultCallback ray(at, at - btVector3(0, 5, 0));
                world.rayTest(at, at - btVector3(0, 5, 0), ray);
                hits += ray.hasHit();
                break;
            }
            case 2: {
                btCollisionObject probe;
                probe.setCollisionShape(&sphere);
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
                struct Count : btCollisionWorld::ContactResultCallback {
                    int n = 0;
                    // Called for each contact point, not for each body, so one body can count more
                    // than once and the hit totals of the two scenes need not agree.
                    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                             const btCollisionObjectWrapper*, int, int) override {
                        ++n;
                        return 0;
                    }
                } count;
                world.contactTest(&probe, count);
                hits += count.n;
                break;
            }
            default: {
                const btTransform from(btQuaternion::getIdentity(), at);
                const btTransform to(btQuaternion::getIdentity(), at + btVector3(0, 0, 8));
                btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
                world.convexSweepTest(&box, from, to, sweep);
                hits += sweep.hasHit();
                break;
            }
            }
        }
        sink += hits;
    }
    // Runs before the members are destroyed. bodies is declared after world and so is freed first;
    // without this loop the world would still point at freed bodies.
    ~PlainScene() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
};

// The clock starts after the scene is built and is read before it is torn down, so only the steps
// count.
template <class Scene> double TimeSteps() {
    Scene scene;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < sSteps; ++i)
        scene.Step();
    return Seconds(start);
}

// Steps the scene between the batches so the queries meet moving bodies, but starts the clock
// after each step, so only the queries add to the total.
template <class Scene> double TimeQueries() {
    Scene scene;
    double total = 0;
    for (int i = 0; i < sQuerySteps; ++i) {
        scene.Step();
        const auto start = std::chrono::steady_clock::now();
        scene.Queries(i);
        total += Seconds(start);
    }
    return total;
}

}  // namespace

int main() {
    // Best of a few runs of each, interleaved, so a busy machine hurts both alike.
    double ours = 1e9, plain = 1e9, ourQueries = 1e9, plainQueries = 1e9;
    // The smallest time of three rounds counts. The starting value of 1e9 seconds gives way to the
    // first real measurement.
    for (int round = 0; round < 3; ++round) {
        plain = std::min(plain, TimeSteps<PlainScene>());
        ours = std::min(ours, TimeSteps<OurScene>());
        plainQueries = std::min(plainQueries, TimeQueries<PlainScene>());
        ourQueries = std::min(ourQueries, TimeQueries<OurScene>());
    }
    // Seconds for a whole run become milliseconds a step: 0.3 s over 1,000 steps prints as 0.300.
    std::printf("physics race step: ours %.3f ms/step, plain Bullet %.3f ms/step\n", ours * 1000 / sSteps,
                plain * 1000 / sSteps);
    std::printf("physics queries: ours %.3f us/query, plain Bullet %.3f us/query\n",
                ourQueries * 1e6 / (sQuerySteps * sQueriesPerStep),
                plainQueries * 1e6 / (sQuerySteps * sQueriesPerStep));
    // Above 1 our layer takes longer than plain Bullet; 1.2 means a fifth more time.
    std::printf("ratio physics_race_step %.3f\n", ours / plain);
    std::printf("ratio physics_queries %.3f\n", ourQueries / plainQueries);
    return 0;
}
