// The level checks of AssetChecker: every level the level table names is built with the
// game's own map, as the race scene builds it, and then read back for what the map itself
// does not refuse but a level must not have.
#include <algorithm>
#include <exception>
#include <limits>
#include <set>

#include "AssetChecker.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/riders/MotorcycleAI.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "game/world/MapElement.h"
#include "game/world/MapElementTerminal.h"

namespace fs = std::filesystem;

namespace {
// Runs the map's remaining build the way the race scene does: as a routine of its own.
class LevelBuildRunner final : public Component {
public:
    // Set only after the awaited build has run to its end, so it stays false while the build is
    // spread over frames. CheckLevel polls it to know when to stop running frames.
    bool done = false;
    // The map is taken by value, so the routine keeps its own reference across each suspension and
    // does not depend on the caller's variable.
    Routine Run(Ref<GameWorldMap> map) {
        co_await map->BuildRemaining();
        done = true;
    }
};

// Upper bound on the frames one level may take. At 1/60 s per frame, 2000 frames are about 33
// seconds of game time; a build that never finishes becomes a reported problem and not an endless
// loop.
constexpr int sMaxBuildFrames = 2000;
constexpr const char* sBannerKey = "@110001";

// Prefix that points to an array entry, counted from zero: Entry("MapSegments", 3) gives
// "MapSegments[3]: ".
std::string Entry(const char* array, size_t index) {
    return std::string(array) + "[" + std::to_string(index) + "]: ";
}
}  // namespace

void AssetChecker::CheckLevels(World& world) {
    GameWorldUtils::RegisterLayerNames();
    // Outside Collect: table problems are the table checker's; here the tables are only read.
    ConfigManager::Initialize();
    // Rows may share a level file. It is built once, with the type and rival count of the first
    // row that names it; CheckRivals also looks up the first such row, so the count and the rival
    // list agree.
    std::set<std::string> seen;
    for (const auto& row : LevelTemplate::Dic()) {
        if (row->resPath.empty() || !seen.insert(row->resPath).second) continue;
        CheckLevel(world, row->resPath, row->type == LevelType::normal, row->aiList.size());
    }
    CheckBanners(world);
}

// Builds one level under a root of its own, reads it back, places the rivals and then destroys
// everything, so the next level starts in a world without leftovers. The level counts as checked
// even when its build fails.
void AssetChecker::CheckLevel(World& world, const std::string& resPath, bool needsFinish, size_t rivals) {
    const fs::path file = world.Service<Resources>().resourceRoot() / (resPath + ".json");
    ++mChecked;
    SceneObject* root = world.CreateObject("MapRoot");
    GameWorldMap* map = root->AddComponent<GameWorldMap>();
    // The returns inside leave only this function object, so the log sink is still removed and the
    // cleanup after it still runs.
    Collect(file, [&] {
        try {
            map->BuildOpening(resPath, 120);
        } catch (const std::exception& error) {
            // The exception must be caught here: Collect removes its sink after the call, and an
            // exception passing through would leave the sink registered with a reference to a file
            // path that is gone.
            Report(file, error.what());
            return;
        }
        // The rest of the build is a routine that advances only as frames run, so it needs a live
        // component to start it and the loop below to drive the world.
        auto* runner = root->AddComponent<LevelBuildRunner>();
        runner->StartRoutine(runner->Run(map));
        for (int i = 0; i < sMaxBuildFrames && !runner->done && root->IsAlive(); ++i)
            world.RunFrame(1.0 / 60);
        if (!map->elementsReady()) {
            Report(file, "the remaining build did not finish");
            return;
        }

        const auto& records = map->mapSegmentBuffer();
        float previousEnd = 0;
        int32_t previousPiece = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            const MapSegmentObject& record = records[i];
            const SceneObject* node = record.segmentObject.Get();
            // A record without a live node is passed over, and previousEnd keeps the end of the
            // last segment that had one.
            if (!node) continue;
            const float z = node->transform().localPosition().z;
            // Segments must join exactly: one at z 0 with length 120 needs the next at z 120. The
            // first may start anywhere. The comparison is on the floats, while the message prints
            // whole numbers, so a tiny gap can show the same number twice.
            if (i > 0 && z != previousEnd)
                Report(file, Entry("MapSegments", i) + "starts at " + std::to_string(int(z)) +
                                 " but the segment before ends at " + std::to_string(int(previousEnd)));
            previousEnd = z + record.length;
            const int measured = GameWorldUtils::CalcMapSegmentLength(*node);
            // The file's length is cut to a whole number before comparing, so 99.8 in the file
            // agrees with a measured 99.
            if (measured != int(record.length))
                Report(file, Entry("MapSegments", i) + "\"" + record.path + "\" measures " +
                                 std::to_string(measured) + " along z, the file says " +
                                 std::to_string(int(record.length)));
            // The fork is pieces 4, 9 and 10, one after another.
            const int32_t id = record.theme30Id;
            // Each half demands that two facts hold together or not at all: 9 exactly after 4, and
            // 10 exactly after 9. For 10 after 4, the first half compares false with true and
            // fails; for 9 after 0 it compares true with false and fails too. A 4 may follow
            // anything except 4 or 9.
            const bool ordered = (id == 9) == (previousPiece == 4) && (id == 10) == (previousPiece == 9);
            if (!ordered && (id == 9 || id == 10 || previousPiece == 4 || previousPiece == 9))
                Report(file, Entry("MapSegments", i) + "forked-road piece " + std::to_string(id) +
                                 " out of order after piece " + std::to_string(previousPiece) +
                                 " (the fork is 4, 9, 10)");
            previousPiece = id;
        }
        // The loop judges a piece only when the next one arrives, so a fork cut short by the end
        // of the level has to be caught here.
        if (previousPiece == 4 || previousPiece == 9)
            Report(file, "the fork (pieces 4, 9, 10) ends after piece " + std::to_string(previousPiece));

        // Minus infinity lets the first element pass at any z.
        float previousZ = -std::numeric_limits<float>::infinity();
        const auto& elements = map->mapElements();
        for (size_t i = 0; i < elements.size(); ++i) {
            const MapElement* element = elements[i].Get();
            if (!element) continue;
            if (element->object().GetComponents<MapElement>().size() != 1)
                Report(file, Entry("MapElements", i) + "the template carries more than one map element");
            const float z = element->transform().localPosition().z;
            if (z < previousZ)
                Report(file, Entry("MapElements", i) + "at z " + std::to_string(z) +
                                 " comes after an element further on: sort the elements by z");
            // Keeps the furthest z so far, not the last one. With elements at 10, 50, 20 and 30,
            // both 20 and 30 are reported, as each lies before 50. Equal positions are accepted.
            previousZ = std::max(previousZ, z);
        }
        if (map->pendingTheme30Binds() > 0)
            Report(file, std::to_string(map->pendingTheme30Binds()) +
                             " elements never found their branch of the forked road (no road under them)");
        if (needsFinish && map->length() == GameWorldMap::sNoFinish)
            Report(file, "a normal level without a finish (MapElementTerminal)");
    });
    // Rivals are placed only on a level whose elements are all built. This runs before the root is
    // destroyed, because the placement works on the map.
    if (map->elementsReady()) CheckRivals(world, *map, file, resPath, rivals);
    // CheckRivals counts the rivals in the whole world, so any left here would be counted for the
    // next level and hide a missing start lane.
    for (MotorcycleAI* rival : world.FindObjectsOfType<MotorcycleAI>(true))
        world.DestroyImmediate(&rival->object());
    if (root->IsAlive()) world.DestroyImmediate(root);
}

// Lets the map place the row's rivals as for a race, then compares how many exist with how many
// the row lists. The path must come from the level table, since the row found below is used
// without a test for a miss.
void AssetChecker::CheckRivals(World& world, GameWorldMap& map, const fs::path& file,
                               const std::string& resPath, size_t rivals) {
    const auto& rows = LevelTemplate::Dic();
    const auto level =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row->resPath == resPath; });
    // Outside Collect: the rivals' motorcycle models belong to the motorcycle table, not to the
    // level, so only the placement is judged here.
    try {
        map.InitPlayers((*level)->aiList);
    } catch (const std::exception& error) {
        // The count below still runs after an exception, so a level can get both this message and
        // the one about missing lanes.
        Report(file, error.what());
    }
    const size_t placed = world.FindObjectsOfType<MotorcycleAI>().size();
    // The test also guards the subtraction, which is unsigned and would wrap if more rivals
    // existed than the row lists.
    if (placed < rivals)
        Report(file, std::to_string(rivals - placed) + " of the level's " + std::to_string(rivals) +
                         " rivals find no free start lane");
}

void AssetChecker::CheckBanners(World& world) {
    Resources& resources = world.Service<Resources>();
    // Every language's text table names the banner its finish line shows.
    for (const fs::path& file : {resources.resourceRoot()}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(file, ec)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("StringTemplate") || entry.path().extension() != ".txt") continue;
            // Text assets are loaded by name without the extension, so "StringTemplate.txt" is
            // asked for as "StringTemplate".
            const auto text = resources.Load<TextAsset>(entry.path().stem().string());
            if (!text) continue;
            const std::string& t = text->text();
            const size_t at = t.find(std::string(sBannerKey) + "%^%");
            if (at == std::string::npos) continue;
            // The 3 is the length of the "%^%" separator. The key has 7 characters, so the value
            // starts 10 after the match and runs to the next "%-%", or to the end of the text if
            // there is none.
            const size_t start = at + std::string(sBannerKey).size() + 3;
            const size_t end = t.find("%-%", start);
            const std::string path =
                t.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Whatever the texture loader logs is filed under the text table that names the
            // banner, next to the message below, since the table is where the path is written.
            Collect(entry.path(), [&] {
                if (!resources.Load<TextureAsset>(path))
                    Report(entry.path(),
                           "the finish banner \"" + path + "\" (" + sBannerKey + ") does not load");
            });
        }
    }
}
