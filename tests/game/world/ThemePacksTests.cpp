/*
 * Checks the pack loading routines and the direct store lookups with remote packs switched off. In
 * that state the routines have nothing to wait for, so most tests demand that one ends within the
 * call that starts it. Each routine reports through a shared result whose error is filled
 * beforehand, so an empty error at the end proves that the routine cleared it. Only the weapon
 * check looks for missing assets and names the first one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/world/ThemePacks.h"
#include "game/world/WeaponResources.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

using Result = std::shared_ptr<ThemePacks::LoadResult>;
using Weapons = std::vector<std::shared_ptr<WeaponTemplate>>;

// Empty because it is needed only as the owner on which routines are started.
class Runner final : public Component {};

std::shared_ptr<WeaponTemplate> Weapon(std::string prefabPath) {
    auto w = std::make_shared<WeaponTemplate>();
    w->prefabPath = std::move(prefabPath);
    return w;
}

class ThemePacksTest : public ::testing::Test {
protected:
    // Runs routine nested in a routine of our own: true when it finished without a frame passing.
    bool EndsAtOnce(Routine routine) {
        bool done = false;
        // Captures nothing: the inner routine and the flag are parameters, which are kept in the
        // coroutine's own frame.
        auto outer = [](Routine inner, bool* flag) -> Routine {
            co_await std::move(inner);
            *flag = true;
        };
        // StartRoutine runs the routine up to its first wait. The flag is therefore set on return
        // only if the inner routine neither waited nor threw.
        mRunner->StartRoutine(outer(std::move(routine), &done));
        return done;
    }
    // Starts with an error, as if reused after a failed load.
    Result Failed() {
        auto r = std::make_shared<ThemePacks::LoadResult>();
        r->error = "left over";
        return r;
    }

    GameTestWorld mHost;
    World& mWorld = mHost.world;
    // Members are initialised in declaration order, so the host and its world must stay above the
    // runner that is created in them.
    Runner* mRunner = mWorld.CreateObject("Runner")->AddComponent<Runner>();
};

constexpr const char* sShipped = "Entities/Dress/Weapon_1/01/weapon_01";

}  // namespace

TEST_F(ThemePacksTest, EnsureWeaponsReportsTheFirstMissingPathInListOrder) {
    struct Case {
        const char* why;
        Weapons weapons;
        std::string error;
    };
    // Missing/B is listed before Missing/A, so an answer in sorted order would fail. A weapon with
    // an empty model path has nothing to load and is no error.
    const Case cases[] = {
        {"no weapons", {}, ""},
        {"all load, shared model checked once", {Weapon(sShipped), Weapon(sShipped), Weapon("")}, ""},
        {"first missing in collection order",
         {Weapon(sShipped), Weapon("Missing/B"), Weapon("Missing/A"), Weapon("Missing/B")},
         "武器资源缺失：Missing/B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Result result = Failed();
        EXPECT_TRUE(EndsAtOnce(ThemePacks::EnsureWeapons(c.weapons, false, result)));
        EXPECT_EQ(result->error, c.error);
    }
}

TEST_F(ThemePacksTest, EnsureWeaponsFailsOnANullWeapon) {
    LogCapture log;
    const Result result = Failed();
    // The exception ends the routine and is logged instead of leaving StartRoutine, so the flag
    // after the await is not set.
    EXPECT_FALSE(EndsAtOnce(ThemePacks::EnsureWeapons({Weapon(sShipped), nullptr}, false, result)));
    EXPECT_TRUE(log.Contains("\"weapon\"")) << "the routine's error names the argument";
    // Called directly, outside a routine, the same mistake reaches the caller as an exception.
    EXPECT_THROW(WeaponResources::Paths(nullptr, false), std::invalid_argument);
}

TEST_F(ThemePacksTest, EveryShippedShopWeaponIsReady) {
    const Result result = Failed();
    Weapons weapons;
    for (const auto& w : WeaponTemplate::Dic())
        weapons.push_back(w);
    // An empty table would make the check below succeed without testing a weapon.
    ASSERT_FALSE(weapons.empty());
    EXPECT_TRUE(EndsAtOnce(ThemePacks::EnsureWeapons(weapons, false, result)));
    EXPECT_EQ(result->error, "");
}

TEST_F(ThemePacksTest, PackRoutinesEndAtOnceWithACleanResult) {
    // One entry per overload or routine, wrapped to a common signature so that a single loop can
    // run them. A path like Entities/Motor/none still yields an empty error, as these routines do
    // not check the store here.
    const std::vector<std::pair<const char*, std::function<Routine(Result)>>> routines = {
        {"EnsureLevel", [](Result r) { return ThemePacks::EnsureLevel("Maps/Level_1", r); }},
        {"EnsureLevel boss", [](Result r) { return ThemePacks::EnsureLevel("Maps/Level_1", true, r); }},
        {"EnsureLevel skybox",
         [](Result r) { return ThemePacks::EnsureLevel("Maps/Level_1", true, std::string("Skybox/x"), r); }},
        {"EnsureLevel full",
         [](Result r) {
             return ThemePacks::EnsureLevel("Maps/Level_1", true, "Skybox/x", {"Textures/a"}, r);
         }},
        {"EnsureSkinTextures", [](Result r) { return ThemePacks::EnsureSkinTextures({"Textures/a"}, r); }},
        {"EnsureMotorcycle", [](Result r) { return ThemePacks::EnsureMotorcycle("Entities/Motor/none", r); }},
        {"EnsureVehicle",
         [](Result r) { return ThemePacks::EnsureVehicle(std::make_shared<MotorcycleTemplate>(), r); }},
    };
    for (const auto& [name, make] : routines) {
        SCOPED_TRACE(name);
        const Result result = Failed();
        EXPECT_TRUE(EndsAtOnce(make(result)));
        EXPECT_EQ(result->error, "");
    }
    EXPECT_TRUE(EndsAtOnce(ThemePacks::EnsureLevel("Maps/Level_1"))) << "a result is made when none is given";
    EXPECT_TRUE(EndsAtOnce(ThemePacks::EnsureMotorcycle("Entities/Motor/none")));
}

TEST_F(ThemePacksTest, StoreLookups) {
    LogCapture log;
    EXPECT_EQ(ThemePacks::LoadSkinTexture(""), nullptr);
    EXPECT_FALSE(ThemePacks::IsSkinReady(""));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "an empty path never reaches the store";

    const auto slashed = ThemePacks::LoadSkinTexture("Textures/CurvedWorld/bend_01");
    // Must not be null, or two failed loads would compare equal in the next check.
    ASSERT_NE(slashed, nullptr);
    EXPECT_EQ(ThemePacks::LoadSkinTexture("Textures\\CurvedWorld\\bend_01"), slashed);
    EXPECT_FALSE(ThemePacks::IsSkinReady("Textures/none"));

    EXPECT_TRUE(ThemePacks::IsWeaponAssetReady(sShipped));
    EXPECT_FALSE(ThemePacks::IsWeaponAssetReady("Entities/none"));
    // The same path is ready in the store just above, so null here speaks only for the packs, and
    // callers need to fall back to the store.
    EXPECT_EQ(ThemePacks::LoadTemplate(sShipped), nullptr)
        << "no packs: the store's template is used instead";
    EXPECT_FALSE(ThemePacks::RemoteEnabled);
}
