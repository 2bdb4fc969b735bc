// Loading all 25 configuration tables: the loader hands each text over and every table parses
// its rows (field conversions, references, row objects). The floor splits the same texts into
// records and fields and nothing more. Both read the texts from memory, so disk speed is out.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/ActivityChallengeRewardTemplate.h"
#include "game/data/tables/ActivityChallengeTemplate.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/data/tables/CombKillTemplate.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/HatTemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MessageTemplate.h"
#include "game/data/tables/MotorcycleAttributeTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/QualityTemplate.h"
#include "game/data/tables/SigninTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/StringTemplate.h"
#include "game/data/tables/SuitTemplate.h"
#include "game/data/tables/TaskTemplate.h"
#include "game/data/tables/ThemeListTemplate.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/data/tables/UrgentTaskTemplate.h"
#include "game/data/tables/WeaponAttributeTemplate.h"
#include "game/data/tables/WeaponMotionTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "support/RatioReporter.h"

namespace {

std::map<std::string, std::string>& Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(MOTOBRAWL_SOURCE_DIR) + "/assets/Resources/" + name + ".txt",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts the loader asks for in the game's language, read once before timing.
void PrepareTexts() {
    if (!Texts().empty()) return;
    ConfigManager::onLanguageConvert.Add([](const std::string&) { return std::string("chinese"); });
    ConfigManager::SetTextSource([](const std::string& name) -> std::optional<std::string> {
        auto [it, added] = Texts().try_emplace(name);
        if (added) it->second = ReadAsset(name);
        return it->second;
    });
    ConfigManager::Reset();
}

size_t ParseAll() {
    return ActivityChallengeRewardTemplate::Dic().size() + ActivityChallengeTemplate::Dic().size() +
           AITemplate::Dic().size() + BossAttributeTemplate::Dic().size() + BossTemplate::Dic().size() +
           CombKillTemplate::Dic().size() + ConstantTemplate::Dic().size() + HatTemplate::Dic().size() +
           LevelTemplate::Dic().size() + MainTemplate::Dic().size() + MessageTemplate::Dic().size() +
           MotorcycleAttributeTemplate::Dic().size() + MotorcycleTemplate::Dic().size() +
           QualityTemplate::Dic().size() + SigninTemplate::Dic().size() + SoundTemplate::Dic().size() +
           StringTemplate::Dic().size() + SuitTemplate::Dic().size() + TaskTemplate::Dic().size() +
           ThemeListTemplate::Dic().size() + ThemeTemplate::Dic().size() + UrgentTaskTemplate::Dic().size() +
           WeaponAttributeTemplate::Dic().size() + WeaponMotionTemplate::Dic().size() +
           WeaponTemplate::Dic().size();
}

void LoadAndParseAllTables(benchmark::State& state) {
    World world;
    PrepareTexts();
    size_t rows = 0;
    for (auto _ : state) {
        ConfigManager::Reset();
        rows = ParseAll();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(LoadAndParseAllTables)->Unit(benchmark::kMicrosecond);

// Records at "%-%\n", fields at "%^%", each field copied out as a string.
void PlainSplitFloor(benchmark::State& state) {
    World world;
    PrepareTexts();
    for (auto _ : state) {
        std::vector<std::vector<std::string>> records;
        for (const auto& [name, owned] : Texts()) {
            const std::string text = owned;  // the loader also takes its own copy
            std::string_view rest = text;
            while (!rest.empty()) {
                const size_t end = rest.find("%-%\n");
                const std::string_view record = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 4);
                std::vector<std::string>& fields = records.emplace_back();
                for (size_t at = 0;;) {
                    const size_t sep = record.find("%^%", at);
                    fields.emplace_back(record.substr(at, sep == std::string_view::npos ? sep : sep - at));
                    if (sep == std::string_view::npos) break;
                    at = sep + 3;
                }
            }
        }
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(PlainSplitFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"table_load", "LoadAndParseAllTables", "PlainSplitFloor"}});
}
