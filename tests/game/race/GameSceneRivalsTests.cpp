// A level's rivals on the shipped assets: they spawn on distinct looks, ride with the player
// and carry their badges.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/data/tables/AITemplate.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/riders/AppearanceCatalog.h"
#include "game/riders/MotorcycleAI.h"
#include "game/riders/MotorcycleHost.h"
#include "game/world/GameWorldMap.h"
#include "support/GameHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {
using Access = GameSceneTestAccess;

std::vector<MotorcycleAI*> Rivals(GameScene& scene) {
    std::vector<MotorcycleAI*> rivals;
    for (const Ref<Motorcycle>& rider : scene.ccMapRoot_GameWorldMap()->players())
        if (auto* rival = dynamic_cast<MotorcycleAI*>(rider.Get())) rivals.push_back(rival);
    return rivals;
}
}  // namespace

TEST(GameSceneRivals, TheOpeningLevelsRivalsRideDistinctLooksAndKeepUp) {
    TempFolder data;
    GameHost race(data.path());  // from the start-up on, into the opening level
    race.UsePhoneScreen();
    GameScene* scene = race.StartToLobby();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Access::presented(*scene));
    const std::vector<MotorcycleAI*> rivals = Rivals(*scene);
    ASSERT_EQ(rivals.size(), Access::level(*scene)->aiList.size());
    ASSERT_GE(rivals.size(), 2u);

    const auto& catalog = AppearanceCatalog::Get();
    std::set<std::string> models, skins;
    for (const MotorcycleAI* rival : rivals) {
        models.insert(rival->templateRow->prefabPath);
        skins.insert(rival->skinPath());
        EXPECT_NE(
            std::find(catalog.openingNpcSkins->begin(), catalog.openingNpcSkins->end(), rival->skinPath()),
            catalog.openingNpcSkins->end())
            << rival->skinPath();
        EXPECT_EQ(rival->groupID, 1);
        ASSERT_NE(rival->rankRenderer(), nullptr);
    }
    EXPECT_EQ(models.size(), rivals.size()) << "one look per rival";
    EXPECT_EQ(skins.size(), rivals.size()) << "one opening skin per rival";

    // Hold the finger down: the player drives and the rivals ride with it.
    const Screen& screen = race.world.Service<Screen>();
    Touch::Push(race.world, InputEventType::PointerDown, Vec2(screen.width() / 2.0f, screen.height() / 3.0f));
    race.Frames(2);
    ASSERT_TRUE(Access::playing(*scene));
    std::vector<float> startZ;
    for (const MotorcycleAI* rival : rivals)
        startZ.push_back(rival->transform().position().z);
    // A rival may knock the player off meanwhile: the run then ends behind the revive offer, and
    // keeping up with the player means nothing from there on.
    const Ref<MotorcycleHost> host(Access::host(*scene));
    ASSERT_TRUE(host);
    std::vector<Ref<MotorcycleAI>> refs(rivals.begin(), rivals.end());
    std::vector<int> secondsAhead(refs.size(), 0);
    for (int second = 0; second < 20; ++second) {
        race.Frames(60);
        if (!host || host->HP < 1) break;
        for (const Ref<MotorcycleAI>& ref : refs) {
            const MotorcycleAI* rival = ref.Get();
            if (!rival || rival->HP < 1) continue;
            const Vec3 at = rival->transform().position();
            EXPECT_LT(std::fabs(at.x), 8.0f) << "on the road at " << second << " s";
            EXPECT_GT(at.y, -1.0f) << "never falls through";
            // A rival braking from its full pace overshoots its waiting distance by a few metres; one
            // that took a boost strip and a jump is carried further, but falls back within seconds.
            int& ahead = secondsAhead[static_cast<size_t>(&ref - refs.data())];
            ahead = at.z - host->transform().position().z < rival->waitingDistance() + 8.0f ? 0 : ahead + 1;
            EXPECT_LE(ahead, 3) << "waits instead of running away, at " << second << " s";
            if (rival->rank != 0) {
                EXPECT_TRUE(rival->rankRenderer()->object().activeSelf()) << "a badge";
            }
        }
    }
    int riding = 0;
    for (size_t i = 0; i < refs.size(); ++i)
        if (const MotorcycleAI* rival = refs[i].Get();
            rival && rival->transform().position().z > startZ[i] + 50)
            ++riding;
    EXPECT_GE(riding, 1) << "rivals ride, not stand";
    if (host && host->HP >= 1) {
        EXPECT_GT(host->transform().position().z, 50.0f);
    }
}
