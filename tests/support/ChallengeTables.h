#pragma once
#include <string>

#include "game/data/ConfigManager.h"
#include "game/data/GameManager.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameTestWorld.h"

/// Table texts for a challenge run on a Hub() world: main row "1001" naming challenge row "1",
/// whose theme "901" holds `levels` levels C0.. and whose reward rows 1..9 pay 10, 20, .. 90 gems
/// (row 9 also names motorcycle `motor`, empty for none). Loads the tables and sets the main row.
inline void FillChallengeTables(GameTestWorld& t, int levels = 9, const std::string& motor = "") {
    std::string levelRows;
    std::string list;
    for (int n = 0; n < levels; ++n) {
        levelRows += "C" + std::to_string(n);
        for (int i = 0; i < 9; ++i)
            levelRows += "%^%";
        levelRows += "%-%\n";
        list += (n > 0 ? "," : "") + ("C" + std::to_string(n));
    }
    t.texts["LevelTemplate"] += levelRows;
    t.texts["ThemeTemplate"] += "901%^%901%^%Skybox/901%^%true%^%%^%1%^%2%^%3%^%%^%" + list + "%-%\n";
    std::string rewards;
    for (int n = 1; n <= 9; ++n)
        rewards +=
            std::to_string(n) + "%^%" + (n == 9 ? motor : "") + "%^%" + std::to_string(n * 10) + "%-%\n";
    t.texts["ActivityChallengeRewardTemplate"] = rewards;
    t.texts["ActivityChallengeTemplate"] = "1%^%1,2,3,4,5,6,7,8,9%^%901%-%\n";
    if (t.texts["MainTemplate"].empty()) t.texts["MainTemplate"] = "1001%^%%^%%^%1%^%%^%%^%%-%\n";
    ConfigManager::Initialize();
    GameManager::setConfig(MainTemplate::Tem("1001"));
}
