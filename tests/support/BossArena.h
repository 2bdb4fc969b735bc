#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/data/tables/BossAttributeTemplate.h"
#include "game/data/tables/BossTemplate.h"
#include "game/riders/Motorcycle.h"
#include "support/GameTestWorld.h"

/// A test world with the player's vehicle at the origin, too sturdy to fall in a fight, and the
/// boss rows a test fights it with: the shipped models of each kind, one phase or several.
class BossArena : public ::testing::Test {
public:
    /// A phase; `effect` is the phase's trigger effect (none when empty).
    static std::shared_ptr<BossAttributeTemplate> Phase(std::string effect = "", int minComb = 1,
                                                        int maxComb = 1, float cd = 2.0f,
                                                        float interval = 0.5f, float rockets = 1000.0f,
                                                        float gap = 20.0f) {
        auto row = std::make_shared<BossAttributeTemplate>();
        row->key = "9:" + effect;
        row->triggerEffect = std::move(effect);
        row->ATK = 10;
        row->attackCD = cd;
        row->attackMinComb = minComb;
        row->attackMaxComb = maxComb;
        row->attackCombInterval = interval;
        row->generateRocketInterval = rockets;
        row->keepDistance = gap;
        return row;
    }
    /// A boss of `type` on its shipped model unless `path` names another.
    static std::shared_ptr<BossTemplate> Row(BossType type, int maxHP,
                                             std::vector<std::shared_ptr<BossAttributeTemplate>> phases,
                                             std::string path = "") {
        auto row = std::make_shared<BossTemplate>();
        row->key = "9001";
        row->type = type;
        if (path.empty())
            path = type == BossType::beast ? "Entities/Boss/boss_beast/boss_beast"
                   : type == BossType::car ? "Entities/Boss/boss_car/boss_car"
                                           : "Entities/Boss/boss_copter/boss_copter";
        row->prefabPath = std::move(path);
        row->driveHeight = type == BossType::copter ? 6.5f : 0.0f;
        row->halfRoadWidth = 4.0f;
        row->maxHP = maxHP;
        row->attributeList = std::move(phases);
        return row;
    }

protected:
    void SetUp() override {
        player = game.world.CreateObject("player");
        vehicle = player->AddComponent<Motorcycle>();
        vehicle->HP = 1000;
    }

    GameTestWorld game;
    SceneObject* player = nullptr;
    Motorcycle* vehicle = nullptr;
};
