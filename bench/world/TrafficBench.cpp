// A whole headless race frame on a shipped level (the player, eight rivals, 30 driving cars,
// 20 pedestrians, the road streaming, every game component's frame work, the null renderer)
// against the same bodies (copied out of the race's own Bullet world) stepped in plain Bullet; and the gap
// cut of every shipped deadly obstacle against building the same model with a plain copy of its meshes.
// Prints the race run's peak resident memory too (the process's, taken before the obstacle runs).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/time/Clock.h"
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
#include "world/PlainBulletWorld.h"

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

// The race's world keeps changing (the road streams, rammed cars turn into debris, struck walkers
// into ragdolls), so both sides run the same stretch of race: this many frames from the start.
constexpr int sRaceFrames = 900;  // main's ratio names carry it
// The floor copies the race's Bullet world afresh this often, to keep up with what it holds.
constexpr int sCopyEvery = 30;
constexpr int sCensusEvery = 300;

long sRacePeakKb = 0;                     // the process's high-water mark once the race benchmark has run
std::map<int, std::string> sRaceCensus;   // frame → what the race's Bullet world held then
std::map<int, std::string> sFloorCensus;  // frame → what the floor's copy held when made

btDiscreteDynamicsWorld& BulletOf(Race& race) {
    return race.world.Service<PhysicsWorld>().bullet();
}

void RaceFrame(benchmark::State& state) {
    Race race;
    sRaceCensus[1] = BulletCensus::Of(BulletOf(race)).ToString();
    int frame = 1;
    for (auto _ : state) {
        race.Frame();
        if (++frame % sCensusEvery == 0) {
            state.PauseTiming();
            sRaceCensus[frame] = BulletCensus::Of(BulletOf(race)).ToString();
            state.ResumeTiming();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    sRacePeakKb = usage.ru_maxrss;
}
BENCHMARK(RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(sRaceFrames);

// The same bodies in plain Bullet: every sCopyEvery frames a second race is brought to the frame
// the floor has reached (not timed), its Bullet world is copied object for object, joint for
// joint, the copy takes one step to find its pairs (not timed), and then only the copy is stepped
// at the engine's fixed step for the next frames. The rider is driven as Race::Frame drives it.
void RaceFrameBulletFloor(benchmark::State& state) {
    Race race;
    std::unique_ptr<PlainBulletWorld> plain;
    btRigidBody* rider = nullptr;
    double accumulator = sFrame;  // the frame Race's constructor ran
    int frame = 1;
    for (auto _ : state) {
        if (!plain || frame % sCopyEvery == 1) {
            state.PauseTiming();
            if (plain)
                for (int f = 0; f < sCopyEvery; ++f)
                    race.Frame();
            plain.reset();
            plain = std::make_unique<PlainBulletWorld>(BulletOf(race));
            if (frame % sCensusEvery == 1) sFloorCensus[frame] = BulletCensus::Of(plain->world()).ToString();
            rider = plain->CopyOf(*race.rider->body());
            plain->world().stepSimulation(btScalar(Clock::sFixedStep), 0, btScalar(Clock::sFixedStep));
            state.ResumeTiming();
        }
        if (rider) rider->setLinearVelocity(btVector3(0, 0, sRiderSpeed));
        accumulator += double(float(sFrame));  // as the frame loop adds the frame time
        while (accumulator >= Clock::sFixedStep - 1e-7) {
            accumulator -= Clock::sFixedStep;
            plain->world().stepSimulation(btScalar(Clock::sFixedStep), 0, btScalar(Clock::sFixedStep));
        }
        ++frame;
    }
}
BENCHMARK(RaceFrameBulletFloor)->Unit(benchmark::kMicrosecond)->Iterations(sRaceFrames);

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
    const int status =
        RunWithRatios(argc, argv,
                      {{"race_frame", "RaceFrame/iterations:900", "RaceFrameBulletFloor/iterations:900"},
                       {"obstacle_cut", "ObstacleCut", "ObstacleCopyFloor"}});
    std::printf("peak_rss_mb %.1f\n", double(sRacePeakKb) / 1024.0);
    for (const auto& [frame, census] : sRaceCensus)
        std::printf("race_world frame %d: %s\n", frame, census.c_str());
    for (const auto& [frame, census] : sFloorCensus)
        std::printf("floor_world frame %d: %s\n", frame, census.c_str());
    return status;
}
