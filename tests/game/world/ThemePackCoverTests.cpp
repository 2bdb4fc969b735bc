/*
 * Exercises the full-screen cover shown while resources load or are missing, and the retry that is
 * the way out of a failure. Two tests await EnsureWeapons inside a routine and set a flag after
 * the await, so the flag tells whether the wait is over. The others call the cover directly and
 * compare its label. The cover is reached through static functions, but its objects live in the
 * scene that was active when it was built and go away with it.
 */
#include "game/world/ThemePackCover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/data/tables/WeaponTemplate.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The hit effect is the same for each weapon built here, so a test with its own asset folder has
// to supply that file as well.
std::shared_ptr<WeaponTemplate> Weapon(const std::string& model, const std::string& attack) {
    auto row = std::make_shared<WeaponTemplate>();
    row->key = "9001";
    row->prefabPath = model;
    row->attackEffect = attack;
    row->hitEffect = "Drenmot_hit_03";
    return row;
}

TEST(ThemePackCover, ReadyWeaponsNeverShowTheCover) {
    GameTestWorld t;
    Component* runner = t.world.CreateObject("Runner")->AddComponent<Component>();
    bool done = false;
    const std::vector<std::shared_ptr<WeaponTemplate>> weapons{
        Weapon("Entities/Dress/Weapon_1/02/weapon_02", "FX_attack_02")};
    // The lambda is a coroutine that reads its captures through the closure object, so it has to
    // be a named local that outlives the routine, not a temporary.
    auto check = [&]() -> Routine {
        co_await ThemePackCover::EnsureWeapons(weapons, false, true);
        done = true;
    };
    runner->StartRoutine(check());
    EXPECT_TRUE(done) << "passes in the frame it starts";
    EXPECT_FALSE(ThemePackCover::IsShown());
    ThemePackCover::Hide();  // harmless without a cover
}

TEST(ThemePackCover, AMissingResourceHoldsTheCoverUntilARetryFindsIt) {
    // A copy of the one effect the weapon needs, removed and put back during the test.
    TempFolder assets;
    // Kept relative so that it can be appended to both the temporary root and the real assets.
    const fs::path effect = fs::path("Resources/Effect/ITO/FX_attack_02.template.json");
    // copy_file does not create folders, so the target folder has to exist before either copy.
    fs::create_directories(assets.path() / effect.parent_path());
    GameTestWorld t;
    t.world.Service<Resources>().setAssetRoot(assets.path());
    const fs::path repo = GameTestWorld::RepoAssets();
    // With the hit effect present, the attack effect is the one file missing and the label must
    // name it.
    fs::copy_file(repo / "Resources/Effect/ITO/Drenmot_hit_03.template.json",
                  assets.path() / "Resources/Effect/ITO/Drenmot_hit_03.template.json");
    Component* runner = t.world.CreateObject("Runner")->AddComponent<Component>();

    bool done = false;
    const std::vector<std::shared_ptr<WeaponTemplate>> weapons{Weapon("", "FX_attack_02")};
    auto check = [&]() -> Routine {
        co_await ThemePackCover::EnsureWeapons(weapons, false, true);
        done = true;
    };
    runner->StartRoutine(check());
    ASSERT_TRUE(ThemePackCover::IsShown());
    EXPECT_EQ(ThemePackCover::LabelText(), "武器资源缺失：Effect/ITO/FX_attack_02");
    ASSERT_TRUE(ThemePackCover::RetryButton());
    EXPECT_TRUE(ThemePackCover::RetryButton()->activeSelf());
    const Canvas* canvas = t.world.FindObjectsOfType<Canvas>().back();
    EXPECT_EQ(canvas->sortingOrder(), 32767);

    t.Frames(30);
    EXPECT_FALSE(done) << "no way out but the retry";
    ThemePackCover::RetryButton()->GetComponent<Button>()->onClick.Raise();
    t.Frames(1);
    EXPECT_FALSE(done);
    EXPECT_TRUE(ThemePackCover::IsShown()) << "still missing: the cover comes back with the same message";
    EXPECT_EQ(ThemePackCover::LabelText(), "武器资源缺失：Effect/ITO/FX_attack_02");

    // Restoring the file is followed by another retry, since the routine looks again on a click.
    fs::copy_file(repo / effect, assets.path() / effect);
    ThemePackCover::RetryButton()->GetComponent<Button>()->onClick.Raise();
    t.Frames(1);
    EXPECT_TRUE(done) << "each retry asks the store again";
    EXPECT_FALSE(ThemePackCover::IsShown());
}

TEST(ThemePackCover, ProgressLabelsAndTheSecondShow) {
    GameTestWorld t;
    ThemePackCover::SetProgress(0.5f);  // no cover: nothing
    ThemePackCover::Show();
    EXPECT_EQ(ThemePackCover::LabelText(), "正在加载路面 0%");
    EXPECT_FALSE(ThemePackCover::RetryButton()->activeSelf());
    struct Case {
        float p;
        const char* text;
    };
    // Exact halves go to the even neighbour: 0.125 is 12.5 percent and shows 12, while 0.135 is
    // about 13.5 and shows 14. Values outside 0 to 1 are clamped.
    for (const Case& c : {Case{0.125f, "正在加载路面 12%"}, Case{0.135f, "正在加载路面 14%"},
                          Case{1.5f, "正在加载路面 100%"}, Case{-0.2f, "正在加载路面 0%"}}) {
        ThemePackCover::SetProgress(c.p);
        EXPECT_EQ(ThemePackCover::LabelText(), c.text) << c.p;
    }
    ThemePackCover::SetLoadingBoss(true);
    ThemePackCover::SetProgress(0.3f);
    EXPECT_EQ(ThemePackCover::LabelText(), "正在加载 30%");
    // The boss flag is still set here, so the motor label takes precedence over it.
    ThemePackCover::SetLoadingMotor(true);
    ThemePackCover::SetProgress(0.3f);
    EXPECT_EQ(ThemePackCover::LabelText(), "正在加载车辆 30%");

    // An unchanged object count shows that the second Show builds no second cover.
    const size_t objects = t.world.objectCount();
    ThemePackCover::Show();
    EXPECT_EQ(ThemePackCover::LabelText(), "正在加载车辆 30%") << "a second Show changes nothing";
    EXPECT_EQ(t.world.objectCount(), objects);

    ThemePackCover::Hide();
    EXPECT_FALSE(ThemePackCover::IsShown());
    ThemePackCover::Show();
    EXPECT_EQ(ThemePackCover::LabelText(), "正在加载路面 0%") << "Hide clears the label flags";
}

TEST(ThemePackCover, AnEmptyErrorAndACoverGoneWithItsScene) {
    GameTestWorld t;
    Scene& scene = t.world.CreateScene("Shop");
    // The cover must be built in this scene, not the host's own, for the unload below to take it
    // along.
    t.world.SetActiveScene(scene);
    Component* runner = t.world.CreateObject("Runner")->AddComponent<Component>();
    // An empty error is replaced by a general failure text, so the label is not left blank.
    runner->StartRoutine(ThemePackCover::WaitForRetry(""));
    EXPECT_EQ(ThemePackCover::LabelText(), "路面下载失败");
    t.world.UnloadScene(scene);
    EXPECT_FALSE(ThemePackCover::IsShown()) << "destroyed with the scene it was built in";
    EXPECT_EQ(ThemePackCover::LabelText(), "");
}

}  // namespace
