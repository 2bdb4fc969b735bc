/*
 * Runs the shop's warm-up routines frame by frame and checks which asset keys they record and how
 * long they take. A small component hosts each routine, and the frame count tells a real load from
 * one that is skipped because its key is already recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/data/tables/MotorcycleTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "game/data/tables/WeaponTemplate.h"
#include "game/shop/ShopTransitionWarmup.h"
#include "game/world/WeaponResources.h"
#include "support/RaceHost.h"

namespace {

// Empty on purpose: routines are started on a component, and this one has no behaviour of its own
// to interfere.
class WarmupRunner final : public Component {};

struct Warm {
    RaceHost race;
    // Built from race, so it must stay declared after it.
    WarmupRunner* runner = race.host.world.CreateObject("Warmup")->AddComponent<WarmupRunner>();

    /// Runs the routine to its end; the frames it took.
    int Run(Routine routine) {
        // Shared with the routine, because a routine that is still running when the loop gives up
        // would otherwise write to a dead local.
        auto done = std::make_shared<bool>(false);
        runner->StartRoutine(Wrap(std::move(routine), done));
        int frames = 0;
        // The limit keeps a routine that never ends from hanging the test. Run then returns 60.
        while (!*done && frames < 60) {
            race.Frames(1);
            ++frames;
        }
        return frames;
    }
    // Takes both arguments by value, so they live in the coroutine's own frame and stay valid
    // across its suspensions.
    static Routine Wrap(Routine inner, std::shared_ptr<bool> done) {
        co_await std::move(inner);
        *done = true;
    }
};

}  // namespace

TEST(ShopTransitionWarmup, EachAssetIsLoadedOncePerProcess) {
    Warm warm;
    const auto motor = MotorcycleTemplate::Find("1001");
    const auto weapon = WeaponTemplate::Find("1002");
    ASSERT_TRUE(motor && weapon && weapon->sound);

    EXPECT_GT(warm.Run(ShopTransitionWarmup::ForMotorcycle(motor)), 1);
    const std::set<std::string> garage{"atlas:1", ShopTransitionWarmup::sUpgradePanelPath, motor->prefabPath};
    EXPECT_EQ(ShopTransitionWarmup::warmed(), garage) << "the race model, not the showcase one";
    EXPECT_LE(warm.Run(ShopTransitionWarmup::ForMotorcycle(motor)), 1) << "nothing left to load";

    warm.Run(ShopTransitionWarmup::ForWeapon(weapon));
    std::set<std::string> both = garage;
    both.insert({"atlas:2", WeaponResources::PreviewPath(weapon), "audio:" + weapon->sound->ClipPath});
    EXPECT_EQ(ShopTransitionWarmup::warmed(), both) << "the panel layout only once";
}

TEST(ShopTransitionWarmup, AKeyIsTakenBeforeItsLoadEnds) {
    Warm warm;
    // No frame is run before the check, so the key has to be recorded before the routine first
    // suspends.
    warm.runner->StartRoutine(ShopTransitionWarmup::WarmLoad("Entities/Dress/Weapon_1/02/weapon_02"));
    EXPECT_EQ(ShopTransitionWarmup::warmed().count("Entities/Dress/Weapon_1/02/weapon_02"), 1u);
    // A second warm-up meanwhile neither loads nor waits.
    EXPECT_LE(warm.Run(ShopTransitionWarmup::WarmLoad("Entities/Dress/Weapon_1/02/weapon_02")), 1);
}

TEST(ShopTransitionWarmup, MissingPartsEndTheirStep) {
    Warm warm;
    // A template with nothing filled in has no model path, so just the atlas and the panel layout
    // are recorded.
    auto bare = std::make_shared<MotorcycleTemplate>();
    warm.Run(ShopTransitionWarmup::ForMotorcycle(bare));
    EXPECT_EQ(ShopTransitionWarmup::warmed(),
              (std::set<std::string>{"atlas:1", ShopTransitionWarmup::sUpgradePanelPath}));
    auto silent = std::make_shared<WeaponTemplate>();
    silent->prefabPath = "Entities/Dress/Weapon_1/03/weapon_03";
    warm.Run(ShopTransitionWarmup::ForWeapon(silent));
    // The two keys from the motorcycle's run plus two new ones.
    EXPECT_EQ(ShopTransitionWarmup::warmed().size(), 4u) << "the arms atlas and the model, no sound";
    warm.Run(ShopTransitionWarmup::WarmAudio("no-such-sound"));
    // A clip that cannot be found leaves no key behind, so the count stays at 4.
    EXPECT_EQ(ShopTransitionWarmup::warmed().size(), 4u);
}
