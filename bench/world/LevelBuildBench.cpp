// Building every shipped level at once (the level viewer's Serialize: every segment and element
// spawned, the shadow applied) against a plain parse of the same files. Also the slices of the
// remaining build the race runs after the first touch: the longest frame and its item count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/riders/RegisterRidersTypes.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/RegisterWorldTypes.h"
#include "support/RatioReporter.h"

namespace {
namespace fs = std::filesystem;

struct LevelFile {
    std::string resPath;  // "Maps/Level_1"
    std::string text;
};

const std::vector<LevelFile>& Levels() {
    static std::vector<LevelFile> levels = [] {
        std::vector<LevelFile> out;
        const fs::path root = fs::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources";
        for (const auto& entry : fs::directory_iterator(root / "Maps")) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            out.push_back({"Maps/" + entry.path().stem().string(), text.str()});
        }
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.resPath < b.resPath; });
        return out;
    }();
    return levels;
}

void SetUp(World& world) {
    world.Service<Resources>().setAssetRoot(fs::path(MOTOBRAWL_SOURCE_DIR) / "assets");
    RegisterEngineComponents(world);
    RegisterWorldTypes(world);
    RegisterRidersTypes(world);
    GameWorldUtils::RegisterLayerNames();
}

void BuildEveryLevel(benchmark::State& state) {
    World world;
    SetUp(world);
    // Templates, materials and texts load once per run, as in the game; the first build warms them.
    for (const LevelFile& level : Levels()) {
        SceneObject* root = world.CreateObject("MapRoot");
        root->AddComponent<GameWorldMap>()->Serialize(std::string_view(level.resPath), true);
        world.Destroy(root);
        world.RunFrame(1.0 / 60);
    }
    for (auto _ : state) {
        for (const LevelFile& level : Levels()) {
            SceneObject* root = world.CreateObject("MapRoot");
            root->AddComponent<GameWorldMap>()->Serialize(std::string_view(level.resPath), true);
            // Taking the level down is no part of building it; the frame end frees what it held, as
            // it does in the game between levels.
            state.PauseTiming();
            world.Destroy(root);
            world.RunFrame(1.0 / 60);
            state.ResumeTiming();
        }
    }
    state.counters["levels"] = double(Levels().size());
}
BENCHMARK(BuildEveryLevel)->Unit(benchmark::kMillisecond);

void ParseEveryLevelFloor(benchmark::State& state) {
    World world;
    for (auto _ : state)
        for (const LevelFile& level : Levels()) {
            nlohmann::json document = nlohmann::json::parse(level.text);
            benchmark::DoNotOptimize(document);
        }
}
BENCHMARK(ParseEveryLevelFloor)->Unit(benchmark::kMillisecond);

class SliceRunner final : public Component {
public:
    bool done = false;
    Routine Run(Ref<GameWorldMap> map) {
        co_await map->BuildRemaining();
        done = true;
    }
};

int SpawnedItems(const GameWorldMap& map) {
    int n = map.HasRemainingContent() ? 0 : 1;  // the shadow step, once everything is spawned
    for (const MapSegmentObject& r : map.mapSegmentBuffer())
        n += bool(r.segmentObject);
    return n;
}

// The worst frame of the remaining build over every level: its real time and item count.
void RemainingBuildSlices(benchmark::State& state) {
    double worstSeconds = 0;
    int worstItems = 0, mostItems = 0;
    for (auto _ : state) {
        for (const LevelFile& level : Levels()) {
            World world;
            SetUp(world);
            SceneObject* root = world.CreateObject("MapRoot");
            GameWorldMap* map = root->AddComponent<GameWorldMap>();
            map->BuildOpening(level.resPath, 120);
            auto* runner = root->AddComponent<SliceRunner>();
            int before = SpawnedItems(*map);
            runner->StartRoutine(runner->Run(map));  // the first slice runs at once
            mostItems = std::max(mostItems, SpawnedItems(*map) - before);
            while (!runner->done) {
                before = SpawnedItems(*map);
                const double frameStart = Time::realtimeNow();
                world.RunFrame(1.0 / 60);
                const double seconds = Time::realtimeNow() - frameStart;
                const int frameItems = SpawnedItems(*map) - before;
                if (seconds > worstSeconds) {
                    worstSeconds = seconds;
                    worstItems = frameItems;
                }
                mostItems = std::max(mostItems, frameItems);
            }
        }
    }
    state.counters["worst_frame_ms"] = worstSeconds * 1000;
    state.counters["worst_frame_items"] = worstItems;
    state.counters["most_items_in_a_frame"] = mostItems;
    std::printf("slice worst_frame_ms %.3f items %d; at most %d items in any frame\n", worstSeconds * 1000,
                worstItems, mostItems);
}
BENCHMARK(RemainingBuildSlices)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"level_build", "BuildEveryLevel", "ParseEveryLevelFloor"}});
}
