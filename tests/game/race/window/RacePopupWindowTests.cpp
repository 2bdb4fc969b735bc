/*
 * Creates each popup directly on a bare canvas, with no race behind it, and photographs it. A test
 * with several variants builds a new GameTestWorld, GameManager and canvas on every pass, so one
 * popup can't show up in the next picture. Values a popup reads from static or shared managers are
 * set before its Create call. Picture names differ per variant, so none overwrites another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/Screen.h"
#include "game/data/ChallengeManager.h"
#include "game/data/GameManager.h"
#include "game/data/tables/LevelTemplate.h"
#include "game/race/GameSceneChallengeContinuePanel.h"
#include "game/race/GameSceneChallengeResultPanel.h"
#include "game/race/GameSceneContinuePanel.h"
#include "game/race/GameSceneGemResultPanel.h"
#include "game/race/GameSceneResultPanel.h"
#include "game/race/PausePanel.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/WindowShot.h"

// The end-of-run popups drawn in a real window over the shipped layouts and tables; each frame
// must show the popup, not a blank screen. The pictures stay in the build folder to be looked at.
namespace {

void ExpectPopupShown(World& world, const char* name) {
    ExpectShownInWindow(world, std::filesystem::path(MOTOBRAWL_RUN_DIR) / (std::string(name) + ".png"));
}

}  // namespace

TEST(RacePopupWindow, TheReviveOffer) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "free" : "paid");
        GameTestWorld host{GameTestWorld::WithShell()};
        GameManager::Init();
        GameCanvas ui{host.world};
        // The static flag and the third argument are set as opposites: the free pass uses true and
        // false, the paid pass false and true.
        GameSceneContinuePanel::setSFirstContinue(first);
        GameSceneContinuePanel::Create(&ui.rect(), 40, !first, {}, {});
        ExpectPopupShown(host.world, first ? "revive_free" : "revive_paid");
    }
}

TEST(RacePopupWindow, TheResultsOnAScreenWithInsets) {
    for (bool gems : {false, true}) {
        SCOPED_TRACE(gems ? "gem result" : "race result");
        GameTestWorld host{GameTestWorld::WithShell()};
        GameManager::Init();
        GameCanvas ui{host.world};
        // A notch and a home bar: the popup fits between them.
        host.world.Service<Screen>().SetSafeAreaInsets(0, 60, 0, 120);
        if (gems) {
            auto level = std::make_shared<LevelTemplate>();
            // Only the type is filled in; the other fields of the row keep their defaults.
            level->type = LevelType::boss;
            GameSceneGemResultPanel::Create(&ui.rect(), level, 0, 30, 12, {});
        } else {
            GameSceneResultPanel::Create(&ui.rect(), 42, 0, 2, 0, 3, {});
        }
        ExpectPopupShown(host.world, gems ? "gem_result" : "race_result");
    }
}

TEST(RacePopupWindow, ThePausePopupWithItsSettings) {
    GameTestWorld host{GameTestWorld::WithShell()};
    GameManager::Init();
    GameCanvas ui{host.world};
    // Set before the popup is created, so that it opens with this value already in place.
    GameManager::setSensitivityFactor(0.7f);
    PausePanel::Create(&ui.rect(), {}, {});
    ExpectPopupShown(host.world, "pause");
}

TEST(RacePopupWindow, TheChallengeReviveAndResult) {
    // 3 and 0 are remaining revives and give two pictures of the revive popup. -1 is no count: it
    // selects the result popup, and setRemainingTimes is skipped.
    for (int remaining : {3, 0, -1}) {
        SCOPED_TRACE(remaining);
        GameTestWorld host{GameTestWorld::WithShell()};
        GameManager::Init();
        GameCanvas ui{host.world};
        // Start comes before the setters, so nothing it sets up can replace the level and the
        // count chosen here.
        ChallengeManager::instance().Start();
        ChallengeManager::instance().setLevelIndex(4);
        if (remaining < 0) {
            GameSceneChallengeResultPanel::Create(&ui.rect());
            ExpectPopupShown(host.world, "challenge_result");
        } else {
            ChallengeManager::instance().setRemainingTimes(remaining);
            GameSceneChallengeContinuePanel::Create(&ui.rect(), {}, {});
            ExpectPopupShown(host.world, remaining > 0 ? "challenge_revive" : "challenge_revive_last");
        }
    }
}
