#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/data/GameManager.h"
#include "game/data/tables/MainTemplate.h"
#include "support/GameTestWorld.h"

/// The small shop table set of tests/fixtures/shop: ten released motorcycles and the older keys
/// a main row may list (1011, 1015, 1015_a, 1020, 1028, 2001), weapons 1001 to 1011 (1010 without
/// attribute rows, 1011 without a quality), qualities 1 to 4 with no two rows tied, and the main
/// row "M1". Tests may replace a text before the first table use.
inline void LoadShopTables(GameTestWorld& t) {
    const std::filesystem::path folder = std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests/fixtures/shop";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        t.texts[entry.path().stem().string()] = text.str();
    }
}

/// Makes "M1" (or the given row) the hub's main row.
inline void UseMainRow(const std::string& key = "M1") {
    GameManager::setConfig(MainTemplate::Find(key));
}

/// A main row text: key, try-out weapons, shop weapons, shop motorcycles.
inline std::string MainRecord(const std::string& key, const std::string& trial, const std::string& weapons,
                              const std::string& motorcycles) {
    return key + "%^%%^%%^%%^%" + trial + "%^%" + weapons + "%^%" + motorcycles + "%-%\n";
}
