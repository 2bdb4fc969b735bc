// Feeds arbitrary text to the configuration table loader: the input is cut at every "\x01"
// into texts handed to the tables in the loader's order (the last text serves the rest), then
// every table parses and answers a few lookups. Bad input must give warnings, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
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

namespace {
// Refilled for each input but read by a text source that is installed only once, so it lives at
// file level.
std::vector<std::string> sTexts;
// Counts the source's calls and may run past the last text, where the source clamps it. It returns
// to 0 for each input so that a result does not depend on the inputs before it.
size_t sNextText = 0;

// Looks up each loaded row by its own key, then asks for a fixed key that arbitrary input will
// often lack, so both found and missing rows are exercised.
template <class Row> void Touch() {
    for (const auto& row : Row::Lis())
        (void)Row::Tem(row->key);
    (void)Row::Tem("1");
    (void)Row::Lis("1");
    (void)Row::Dic().size();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initialiser of a static local runs once, so the first input sets up the world and the
    // text source and later inputs reuse them.
    static World* world = [] {
        Log::SetConsoleLevel(LogLevel::Error);  // a warning per bad record is the expected answer
        auto* w = new World();
        ConfigManager::SetTextSource([](const std::string&) -> std::optional<std::string> {
            // With no texts, size() - 1 below would wrap round to a huge index.
            if (sTexts.empty()) return std::string();
            // With two texts, successive calls get indices 0, 1, 1, 1.
            const size_t i = sNextText < sTexts.size() ? sNextText : sTexts.size() - 1;
            ++sNextText;
            return sTexts[i];
        });
        return w;
    }();
    (void)world;

    sTexts.clear();
    sNextText = 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Adds at least one text whatever the input: empty input gives one empty text, and "a\x01"
    // gives "a" and an empty one.
    for (size_t start = 0;;) {
        const size_t cut = input.find('\x01', start);
        // A length of npos makes substr take everything that is left, which handles the last
        // piece.
        sTexts.emplace_back(input.substr(start, cut == std::string_view::npos ? cut : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    // Comes after the split, so that the lookups below answer from this input's texts and not from
    // rows left by the previous one.
    ConfigManager::Reset();
    Touch<ActivityChallengeRewardTemplate>();
    Touch<ActivityChallengeTemplate>();
    Touch<AITemplate>();
    Touch<BossAttributeTemplate>();
    Touch<BossTemplate>();
    Touch<CombKillTemplate>();
    Touch<ConstantTemplate>();
    Touch<HatTemplate>();
    Touch<LevelTemplate>();
    Touch<MainTemplate>();
    Touch<MessageTemplate>();
    Touch<MotorcycleAttributeTemplate>();
    Touch<MotorcycleTemplate>();
    Touch<QualityTemplate>();
    Touch<SigninTemplate>();
    Touch<SoundTemplate>();
    Touch<StringTemplate>();
    Touch<SuitTemplate>();
    Touch<TaskTemplate>();
    Touch<ThemeListTemplate>();
    Touch<ThemeTemplate>();
    Touch<UrgentTaskTemplate>();
    Touch<WeaponAttributeTemplate>();
    Touch<WeaponMotionTemplate>();
    Touch<WeaponTemplate>();
    return 0;
}
