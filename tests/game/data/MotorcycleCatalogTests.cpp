#include "game/data/MotorcycleCatalog.h"

#include <gtest/gtest.h>

#include "game/data/tables/MotorcycleTemplate.h"

namespace {

std::shared_ptr<MotorcycleTemplate> Row(std::string key, std::string path, std::string effect = "own") {
    auto row = std::make_shared<MotorcycleTemplate>();
    row->key = std::move(key);
    row->prefabPath = std::move(path);
    row->accelerateEffect = std::move(effect);
    return row;
}

TEST(MotorcycleCatalog, BoostEffectAndSpeedLinesFollowTheModelNumber) {
    struct Case {
        const char* key;
        const char* path;
        const char* effect;
        bool legacyOverlay;
    };
    for (const Case& c : {
             Case{"1007", "Entities/Motocycle_1/moto_13/motor_13", "FS_penqi_13", false},  // released by key
             Case{"1099", "Entities/Motocycle_1/moto_19/motor_19", "FS_penqi_19", true},
             Case{"1099", "Entities/Motocycle_1/moto_4/motor_04", "FS_penqi_04", false},
             Case{"1099", "Entities/Motocycle_1/moto_20/motor_20", "own", true},
             Case{"1099", "Entities/Motorcycle/old_bike", "own", true},
             Case{"1099", "Entities/Motocycle_1/moto_/x", "own", true},
         }) {
        const auto row = Row(c.key, c.path);
        EXPECT_EQ(MotorcycleCatalog::ResolveAccelerateEffect(row), c.effect) << c.path;
        EXPECT_EQ(MotorcycleCatalog::UsesLegacySpeedLineOverlay(row), c.legacyOverlay) << c.path;
    }
    EXPECT_EQ(MotorcycleCatalog::ResolveAccelerateEffect(nullptr), "");
    EXPECT_EQ(MotorcycleCatalog::GetNewMotorNumber(Row("1010", "")), 10);
}

}  // namespace
