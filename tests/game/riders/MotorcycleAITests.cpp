#include "game/riders/MotorcycleAI.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/InvalidOperation.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/data/MotorcycleCatalog.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldUtils.h"

namespace {

class MotorcycleRows : public ::testing::Test {
protected:
    MotorcycleRows() { MotorcycleTemplate::Dic().Clear(); }
    ~MotorcycleRows() override { MotorcycleTemplate::Dic().Clear(); }
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            auto row = std::make_shared<MotorcycleTemplate>();
            row->prefabPath = "Entities/Motor/m" + std::to_string(i);
            row->key = std::to_string(1001 + i);  // the released keys first
            MotorcycleTemplate::Dic().TryAdd(row->key, row);
        }
    }
    World world;
};

TEST_F(MotorcycleRows, RivalsTakeDistinctModelsUntilTheFirstTenAreUsed) {
    AddRows(12);
    Random::Global().Seed(11);
    MotorcycleAI::BeginUniqueSpawn();
    std::set<std::string> models;
    for (int i = 0; i < 10; ++i) {
        const auto row = MotorcycleAI::ResolveMotorcycle(nullptr);
        ASSERT_TRUE(row);
        models.insert(row->prefabPath);
    }
    EXPECT_EQ(models.size(), 10u);
    EXPECT_EQ(models.count(MotorcycleCatalog::ReleasedModelPath(7)), 1u) << "the catalog's models";
    EXPECT_EQ(models.count("Entities/Motor/m10"), 0u) << "only the released rows";
    EXPECT_TRUE(MotorcycleAI::ResolveMotorcycle(nullptr)) << "all taken: the start row";
    MotorcycleAI::BeginUniqueSpawn();
    models.clear();
    for (int i = 0; i < 10; ++i)
        models.insert(MotorcycleAI::ResolveMotorcycle(nullptr)->prefabPath);
    EXPECT_EQ(models.size(), 10u) << "a new level forgets the used models";
}

TEST_F(MotorcycleRows, AListIsDrawnFromAndTheCatalogNeedsEveryReleasedRow) {
    AddRows(3);
    auto rival = std::make_shared<AITemplate>();
    rival->motorList = {MotorcycleTemplate::Dic()[2]};
    EXPECT_EQ(MotorcycleAI::ResolveMotorcycle(rival), MotorcycleTemplate::Dic()[2]);
    EXPECT_THROW(MotorcycleAI::ResolveMotorcycle(nullptr), InvalidOperation);
}

TEST_F(MotorcycleRows, StandInBodiesSitOnTheMotorLayer) {
    GameWorldUtils::RegisterLayerNames();
    MotorcycleHost* host =
        MotorcycleHost::Create(nullptr, 2, nullptr, "LT_tiretrace_01", true, Vec3(1, 0, 5));
    EXPECT_EQ(host->object().layer(), GameWorldUtils::Layer_Motor);
    ASSERT_NE(host->body(), nullptr);
    EXPECT_EQ(host->transform().position(), Vec3(1, 0, 5));
    EXPECT_EQ(host->upgradeLevel(), 2);
    host->Stop();
    EXPECT_FLOAT_EQ(host->body()->drag(), 1.0f);
    host->FreezeMatch(true);
    EXPECT_TRUE(host->isFrozen());
    host->FreezeMatch(true);  // unchanged: nothing
    host->FreezeMatch(false);
    EXPECT_FALSE(host->isFrozen());
}

}  // namespace
