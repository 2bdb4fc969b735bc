// A whole headless race frame on a shipped level (the player, eight rivals, 30 driving cars,
// 20 pedestrians, the road streaming, every game component's frame work, the null renderer)
// against the same bodies stepped in plain Bullet; and the gap cut of every shipped deadly
// obstacle against building the same model with a plain copy of its meshes. Prints the race
// run's peak resident memory too (the process's, taken before the obstacle runs).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "game/app/RegisterGameTypes.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/Motorcycle.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/MapElementVehicle.h"
#include "game/world/MapElementWalker.h"
#include "support/RatioReporter.h"

namespace {
namespace fs = std::filesystem;

constexpr int sRivals = 8;
constexpr int sCars = 30;
constexpr int sWalkers = 20;
constexpr double sFrame = 1.0 / 60;
constexpr float sRiderSpeed = 20.0f;  // m/s

Vec3 CarAt(int i) {
    return Vec3(-4.5f + float(i % 4) * 3.0f, 0, 40.0f + float(i / 4) * 12.0f);
}
Vec3 WalkerAt(int i) {
    return Vec3(-5.0f + float(i % 5) * 2.5f, 0, 30.0f + float(i / 5) * 25.0f);
}

struct Race {
    World world;
    GameWorldMap* map = nullptr;
    MotorcycleHost* rider = nullptr;
    float z = 0;

    Race() {
        world.Service<Resources>().setAssetRoot(fs::path(MOTOBRAWL_SOURCE_DIR) / "assets");
        RegisterEngineComponents(world);
        RegisterGameTypes(world);
        GameWorldUtils::RegisterLayerNames();
        // Headless: sounds resolve to no clip, as the test hosts do.
        SampleSound2D::OnKey2Audio = [](const std::string&, std::string& clip, bool&, float&, float&) {
            clip.clear();
        };
        ConfigManager::Initialize();
        map = world.CreateObject("MapRoot")->AddComponent<GameWorldMap>();
        map->BuildOpening("Maps/Level_1", 120);
        std::vector<std::shared_ptr<AITemplate>> rivals;
        for (int i = 0; i < sRivals; ++i)
            rivals.push_back(AITemplate::Dic()[size_t(i) % AITemplate::Dic().size()]);
        map->InitPlayers(rivals);
        rider = MotorcycleHost::Create(MotorcycleTemplate::Dic()[0], 0, map, "", false, Vec3());
        map->SortPlayerRank();
        Transform* node = &map->mapElementsNode()->transform();
        for (int i = 0; i < sCars; ++i) {
            SceneObject* car = QZUtils::Instantiate("Entities/MapElement/Vehicle/car_01", node);
            car->transform().setLocalPosition(CarAt(i));
            car->GetComponent<MapElementVehicle>()->Enter();
        }
        for (int i = 0; i < sWalkers; ++i) {
            SceneObject* walker = QZUtils::Instantiate("Entities/MapElement/Walker/walker_01", node);
            walker->transform().setLocalPosition(WalkerAt(i));
            walker->GetComponent<MapElementWalker>()->Enter();
        }
        map->Play();
        Frame();
    }
    void Frame() {
        z += sRiderSpeed * float(sFrame);
        rider->transform().setPosition(Vec3(0, 0, z));
        rider->body()->setVelocity(Vec3(0, 0, sRiderSpeed));
        world.RunFrame(sFrame);
    }
};

long sRacePeakKb = 0;  // the process's high-water mark once the race benchmark has run

void RaceFrame(benchmark::State& state) {
    Race race;
    for (auto _ : state)
        race.Frame();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    sRacePeakKb = usage.ru_maxrss;
}
BENCHMARK(RaceFrame)->Unit(benchmark::kMicrosecond);

// The same bodies in plain Bullet: road boxes, nine motorcycles, the cars and the pedestrians'
// triggers, stepped at the same fixed step for the same frame time.
struct PlainRace {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape road{btVector3(6, 0.25, 20)};
    btBoxShape bike{btVector3(0.3, 0.4, 0.9)};
    btBoxShape car{btVector3(0.95, 0.8, 2.0)};
    btCapsuleShape walker{0.3, 1.2};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> bikes;

    PlainRace() {
        world.setGravity(btVector3(0, -9.81, 0));
        for (int i = 0; i < 10; ++i)
            Add(0, &road, btVector3(0, -0.25, 20 + i * 40.0f), 0);
        for (int i = 0; i <= sRivals; ++i)
            bikes.push_back(
                Add(200, &bike, btVector3(-4.0f + (i % 3) * 4.0f, 0.45f, 5.0f + (i / 3) * 4.0f), 0));
        for (int i = 0; i < sCars; ++i) {
            const Vec3 p = CarAt(i);
            Add(900, &car, btVector3(p.x, 0.8f, p.z), 0)->setAngularFactor(0);
        }
        for (int i = 0; i < sWalkers; ++i) {
            const Vec3 p = WalkerAt(i);
            Add(0, &walker, btVector3(p.x, 0.9f, p.z), btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }
    btRigidBody* Add(float mass, btCollisionShape* shape, const btVector3& at, int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    ~PlainRace() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
};

void RaceFrameBulletFloor(benchmark::State& state) {
    PlainRace race;
    for (auto _ : state) {
        for (btRigidBody* b : race.bikes)
            b->setLinearVelocity(btVector3(0, b->getLinearVelocity().y(), sRiderSpeed));
        race.world.stepSimulation(btScalar(sFrame), 1, btScalar(0.02));
    }
}
BENCHMARK(RaceFrameBulletFloor)->Unit(benchmark::kMicrosecond);

std::vector<std::string> DeadlyTemplates() {
    std::vector<std::string> out;
    const fs::path dir = fs::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources/Entities/MapElement/Obstacle";
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("deadly_")) out.push_back(name.substr(0, name.find('.')));
    }
    return out;
}

struct Obstacles {
    World world;
    std::vector<std::shared_ptr<ObjectTemplate>> cut, plain;
    Obstacles() {
        world.Service<Resources>().setAssetRoot(fs::path(MOTOBRAWL_SOURCE_DIR) / "assets");
        RegisterEngineComponents(world);
        RegisterGameTypes(world);
        const fs::path dir = fs::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources/Entities/MapElement/Obstacle";
        for (const std::string& name : DeadlyTemplates()) {
            const std::string path = "Entities/MapElement/Obstacle/" + name;
            cut.push_back(world.Service<Resources>().Load<ObjectTemplate>(path));
            std::ifstream in(dir / (name + ".template.json"));
            std::ostringstream text;
            text << in.rdbuf();
            nlohmann::json node = nlohmann::json::parse(text.str());
            auto& components = node["components"];
            for (size_t i = 0; i < components.size(); ++i)
                if (components[i]["type"] == "MapElementDeadlyObstacle") components.erase(i--);
            plain.push_back(ObjectTemplate::Parse(node.dump(), path));
        }
    }
};

void ObstacleCut(benchmark::State& state) {
    Obstacles o;
    for (auto _ : state)
        for (const auto& t : o.cut)
            o.world.DestroyImmediate(Templates::Instantiate(*t));
}
BENCHMARK(ObstacleCut)->Unit(benchmark::kMicrosecond);

void ObstacleCopyFloor(benchmark::State& state) {
    Obstacles o;
    for (auto _ : state)
        for (const auto& t : o.plain) {
            SceneObject* model = Templates::Instantiate(*t);
            for (MeshFilter* filter : model->GetComponentsInChildren<MeshFilter>(true))
                if (filter->sharedMesh()) filter->mesh();  // the filter's own copy of the shared mesh
            o.world.DestroyImmediate(model);
        }
}
BENCHMARK(ObstacleCopyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = RunWithRatios(argc, argv,
                                     {{"race_frame", "RaceFrame", "RaceFrameBulletFloor"},
                                      {"obstacle_cut", "ObstacleCut", "ObstacleCopyFloor"}});
    std::printf("peak_rss_mb %.1f\n", double(sRacePeakKb) / 1024.0);
    return status;
}
