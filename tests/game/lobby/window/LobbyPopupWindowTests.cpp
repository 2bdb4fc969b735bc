/*
 * Builds one popup per world and passes that world to the window check along with a picture path.
 * The set-up order is the same throughout: host world, GameManager::Init, canvas, then the popup,
 * which takes its texts and items from the initialised data. Nothing is clicked here, so callbacks
 * are passed as null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/DifferenceManager.h"
#include "game/data/GameManager.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/features/MotorTrialPanel.h"
#include "game/lobby/ChallengePanel.h"
#include "game/lobby/GemGetPanel.h"
#include "game/lobby/SettingPanel.h"
#include "game/lobby/SigninPanel.h"
#include "game/lobby/TaskPanel.h"
#include "game/shop/WeaponChangePanel.h"
#include "game/startup/PrivacyPolicyView.h"
#include "game/startup/UserAgreementView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/WindowShot.h"

// The lobby's popups drawn in a real window over the shipped layouts and tables; each frame must
// show the panel, not a blank screen. The pictures stay in the build folder to be looked at.
namespace {

// The name becomes the picture's file name, so two popups sharing a name would write to the same
// path.
void ExpectPanelShown(World& world, const char* name) {
    ExpectShownInWindow(world, std::filesystem::path(MOTOBRAWL_RUN_DIR) / (std::string(name) + ".png"));
}

}  // namespace

TEST(LobbyPopupWindow, TheFreeGemsPopup) {
    GameTestWorld host{GameTestWorld::WithShell()};
    GameManager::Init();
    GameCanvas ui{host.world};
    GemGetPanel::Create(&ui.rect(), nullptr, "@30009", eAdsTag::reward_gem_airdrop);
    ExpectPanelShown(host.world, "free_gems");
}

TEST(LobbyPopupWindow, TheTryOutAndItemChangePopups) {
    // Each pass has its own world, so the first popup cannot show up in the second one's picture.
    for (bool trial : {true, false}) {
        SCOPED_TRACE(trial ? "try-out" : "item change");
        GameTestWorld host{GameTestWorld::WithShell()};
        GameManager::Init();
        GameCanvas ui{host.world};
        ShopManager& shop = ShopManager::Instance();
        if (trial) {
            MotorTrialPanel* panel = MotorTrialPanel::Create(&ui.rect());
            // The trial panel gets its state and motorcycle after creation, while the change panel
            // takes its weapon as an argument. Both use the last shop entry, so those lists must
            // not be empty.
            panel->setState(TrialPanel::State::trialAds);
            panel->setShopData(shop.motorcycles().back());
        } else {
            WeaponChangePanel::Create(shop.weapons().back(), &ui.rect(), nullptr);
        }
        ExpectPanelShown(host.world, trial ? "try_out" : "item_change");
    }
}

TEST(LobbyPopupWindow, TheSignInTaskAndChallengePopups) {
    for (const char* name : {"daily_sign_in", "daily_tasks", "challenge"}) {
        SCOPED_TRACE(name);
        GameTestWorld host{GameTestWorld::WithShell()};
        GameManager::Init();
        GameCanvas ui{host.world};
        // Copied into a string so that the comparisons below look at the text and not at pointers.
        const std::string popup = name;
        if (popup == "daily_sign_in")
            SigninPanel::Create(&ui.rect(), nullptr, nullptr);
        else if (popup == "daily_tasks")
            TaskPanel::Create(&ui.rect(), nullptr);
        else
            ChallengePanel::Create(&ui.rect(), nullptr, nullptr);
        ExpectPanelShown(host.world, name);
    }
}

TEST(LobbyPopupWindow, TheSettingsAndTheLegalTexts) {
    // Each name serves as trace label, picture name and selector. The final branch takes whatever
    // the others don't match, so a name added here needs its own branch.
    for (const char* name : {"settings", "privacy_policy", "user_agreement"}) {
        SCOPED_TRACE(name);
        GameTestWorld host{GameTestWorld::WithShell()};
        GameManager::Init();
        GameCanvas ui{host.world};
        const std::string view = name;
        if (view == "settings")
            SettingPanel::Create(&ui.rect(), nullptr, nullptr);
        else if (view == "privacy_policy")
            PrivacyPolicyView::Create(GameManager::GetText(DifferenceManager::privacyStringKey()), &ui.rect(),
                                      true, nullptr);
        else
            UserAgreementView::Create(GameManager::GetText(DifferenceManager::userStringKey()), &ui.rect());
        ExpectPanelShown(host.world, name);
    }
}
