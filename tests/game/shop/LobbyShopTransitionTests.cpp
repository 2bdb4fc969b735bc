// The shop scenes over the lobby, headless on the real assets: entering hides and pauses the lobby,
// leaving hands it back with or without a new motorcycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldBend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/app/shell/LoadingScene.h"
#include "game/data/ShopDataMotorcycle.h"
#include "game/data/ShopManager.h"
#include "game/race/GameScene.h"
#include "game/riders/MotorcycleHost.h"
#include "game/shop/LobbyShopTransition.h"
#include "game/shop/MotorcycleScene.h"
#include "game/world/GameWorldUtils.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/RaceHost.h"

// Sets the flag without opening a shop, so a test can start from a pause that has no shop behind
// it.
class LobbyShopTransitionTestAccess {
public:
    static void setPaused(bool paused) { LobbyShopTransition::sLobbyPaused = paused; }
};

namespace {
using Access = GameSceneTestAccess;

/// Runs the entry on the lobby's controller, as its shop buttons do, until it ends.
class EntryRunner {
public:
    EntryRunner(RaceHost& race, GameScene& lobby, std::string sceneName) : mRace(race) {
        // Members are initialised before this body runs, so mDone exists even if the routine's
        // first step runs straight away.
        lobby.StartRoutine(Run(std::move(sceneName)));
    }
    // False means the entry was still running when the frames ran out. The flag is read before
    // each frame, so no extra frame follows once the entry has ended.
    bool FramesUntilDone(int limit = 120) {
        for (int i = 0; i < limit && !*mDone; ++i)
            mRace.Frames(1);
        return *mDone;
    }

private:
    Routine Run(std::string sceneName) {
        // The routine is started on the lobby and may outlast this runner, so it holds its own
        // share of the flag.
        auto done = mDone;
        co_await LobbyShopTransition::EnterFromLobby(std::move(sceneName));
        *done = true;
    }
    RaceHost& mRace;
    std::shared_ptr<bool> mDone = std::make_shared<bool>(false);
};

// Searches only under the lobby scene's own roots, so that an event system belonging to the shop
// scene is not returned instead. The lobby scene must be loaded.
EventSystem* LobbyEventSystem(World& world) {
    Scene* lobby = world.Service<SceneManager>().FindLoadedScene("GameScene");
    for (SceneObject* root : lobby->roots())
        if (EventSystem* system = root->GetComponentInChildren<EventSystem>(true)) return system;
    return nullptr;
}

// The camera is switched by its enabled flag and the four nodes by their active state. The lobby
// scene stays loaded behind a shop, which is why its objects can still be read while hidden.
void ExpectLobbyShown(GameScene& lobby, bool shown) {
    EXPECT_EQ(lobby.ccMainCamera_Camera()->enabled(), shown);
    for (SceneObject* node : {lobby.ccMapRoot(), lobby.ccCanvas(), lobby.ccTopLayer(), lobby.ccHomePage()})
        EXPECT_EQ(node->activeSelf(), shown) << node->name();
}

}  // namespace

// Each pass gets a new race: without refresh the same motorcycle must come back, with it another
// one. The log spans both passes and must end without errors.
TEST(LobbyShopTransition, TheGarageOpensOverTheHiddenLobbyAndClosesWithOrWithoutANewMotorcycle) {
    LogCapture log;
    for (const bool refresh : {false, true}) {
        SCOPED_TRACE(refresh ? "play" : "back");
        RaceHost race;
        GameScene* lobby = race.Load();
        ASSERT_NE(lobby, nullptr);
        World& world = race.host.world;
        SceneManager& scenes = world.Service<SceneManager>();
        MotorcycleHost* bike = Access::host(*lobby);
        ASSERT_NE(bike, nullptr);
        ASSERT_NE(LobbyEventSystem(world), nullptr);

        EntryRunner entry(race, *lobby, LobbyShopTransition::sMotorcycleSceneName);
        ASSERT_TRUE(entry.FramesUntilDone());
        EXPECT_TRUE(LobbyShopTransition::LobbyPaused());
        // Both scenes are loaded at once and only the active one changes, which lets the exit hand
        // the lobby back without loading it again.
        EXPECT_TRUE(scenes.IsSceneLoaded("GameScene"));
        EXPECT_TRUE(scenes.IsSceneLoaded("MotorcycleScene"));
        EXPECT_EQ(world.activeScene().name(), "MotorcycleScene");
        ExpectLobbyShown(*lobby, false);
        EXPECT_FALSE(LobbyEventSystem(world)->enabled());

        LobbyShopTransition::RequestExitToLobby(refresh);
        race.Frames(3);
        EXPECT_FALSE(LobbyShopTransition::LobbyPaused());
        EXPECT_FALSE(scenes.IsSceneLoaded("MotorcycleScene"));
        EXPECT_EQ(world.activeScene().name(), "GameScene");
        ExpectLobbyShown(*lobby, true);
        EXPECT_TRUE(LobbyEventSystem(world)->enabled());
        EXPECT_EQ(race.scene(), lobby) << "the lobby was handed back, not reloaded";
        MotorcycleHost* after = Access::host(*lobby);
        ASSERT_NE(after, nullptr);
        // The pointer must change exactly when refresh was asked for: the first pass fails on a
        // rebuilt motorcycle, the second on a kept one.
        EXPECT_EQ(after != bike, refresh);
        EXPECT_NEAR(after->transform().position().x, 0.0f, 1e-3f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(LobbyShopTransition, TheLobbyComesBackWithItsOwnBendAndGroundShadow) {
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    ShaderGlobals& globals = race.host.world.Service<Graphics>().globals();
    const Vec3 bend = WorldBend::Current(globals);
    // Without a bend to begin with, the flat check in the garage and the restored value would
    // prove nothing.
    ASSERT_NE(bend.y, 0.0f) << "the lobby's road bends down";
    const GameWorldUtils::ShadowMapState shadow = GameWorldUtils::CurrentShadowMap();

    EntryRunner entry(race, *lobby, LobbyShopTransition::sMotorcycleSceneName);
    ASSERT_TRUE(entry.FramesUntilDone());
    EXPECT_EQ(WorldBend::Current(globals).y, 0.0f) << "the garage is flat";
    LobbyShopTransition::RequestExitToLobby(false);
    race.Frames(3);

    const Vec3 after = WorldBend::Current(globals);
    EXPECT_EQ(after.x, bend.x);
    EXPECT_EQ(after.y, bend.y);
    EXPECT_EQ(after.z, bend.z);
    const GameWorldUtils::ShadowMapState restored = GameWorldUtils::CurrentShadowMap();
    EXPECT_EQ(restored.texture, shadow.texture);
    EXPECT_EQ(restored.width, shadow.width);
    EXPECT_EQ(restored.height, shadow.height);
    EXPECT_EQ(restored.offset, shadow.offset);
}

TEST(LobbyShopTransition, AShopThatCannotLoadHandsTheLobbyBackAtOnce) {
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    EntryRunner entry(race, *lobby, "NoSuchShop");
    // Two frames instead of the default 120: a failed load must end the entry quickly rather than
    // keep the lobby waiting.
    ASSERT_TRUE(entry.FramesUntilDone(2));
    EXPECT_FALSE(LobbyShopTransition::LobbyPaused());
    ExpectLobbyShown(*lobby, true);
    EXPECT_TRUE(LobbyEventSystem(race.host.world)->enabled());
    EXPECT_EQ(race.host.world.activeScene().name(), "GameScene");
}

TEST(LobbyShopTransition, AnEventSystemAlreadyOffStaysOff) {
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    // Switched off before the entry, so the exit has to restore the state found then; simply
    // enabling the event system would fail here.
    LobbyEventSystem(race.host.world)->setEnabled(false);
    EntryRunner entry(race, *lobby, LobbyShopTransition::sWeaponSceneName);
    ASSERT_TRUE(entry.FramesUntilDone());
    LobbyShopTransition::RequestExitToLobby(false);
    race.Frames(3);
    EXPECT_FALSE(LobbyEventSystem(race.host.world)->enabled());
}

TEST(LobbyShopTransition, TwoExitRequestsInOneFrameLeaveTheLobbyShownAndUnpaused) {
    LogCapture log;
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    EntryRunner entry(race, *lobby, LobbyShopTransition::sMotorcycleSceneName);
    ASSERT_TRUE(entry.FramesUntilDone());
    LobbyShopTransition::RequestExitToLobby(false);
    // This request comes before any frame has run since the first. It must not end like an exit
    // with no shop open, which reloads the lobby; the scene pointer below would then differ.
    LobbyShopTransition::RequestExitToLobby(false);
    race.Frames(4);
    EXPECT_FALSE(LobbyShopTransition::LobbyPaused());
    ExpectLobbyShown(*lobby, true);
    EXPECT_EQ(race.scene(), lobby);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(LobbyShopTransition, LeavingAShopOpenedForATryOutGoesOnToTheNextLevel) {
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    // With this set, leaving the shop leads to the next level instead of showing the lobby. The
    // exit clears it, so it works for one visit.
    Access::setContinueLevelAfterShop(*lobby, true);
    EntryRunner entry(race, *lobby, LobbyShopTransition::sMotorcycleSceneName);
    ASSERT_TRUE(entry.FramesUntilDone());
    LobbyShopTransition::RequestExitToLobby(true);
    race.Frames(3);
    EXPECT_FALSE(lobby->ContinueLevelAfterShop());
    ExpectLobbyShown(*lobby, false);
    // Either state passes, since after three frames the load may be under way or already done.
    EXPECT_TRUE(LoadingScene::Loading || race.scene() != lobby) << "the next level loads";
}

TEST(LobbyShopTransition, LeavingWhenNoShopLiesOverTheLobbyReloadsIt) {
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    LobbyShopTransition::RequestExitToLobby(false);
    race.Seconds(3);
    // Checked first because a null scene would also differ from the lobby and pass the next line.
    ASSERT_NE(race.scene(), nullptr);
    EXPECT_NE(race.scene(), lobby);
}

TEST(LobbyShopTransition, AFreshLobbyForgetsAPauseWhoseShopIsGone) {
    RaceHost race;
    // The flag is static, so it outlives a scene and would still be set in a lobby loaded later
    // unless loading clears it.
    LobbyShopTransitionTestAccess::setPaused(true);
    ASSERT_NE(race.Load(), nullptr);
    EXPECT_FALSE(LobbyShopTransition::LobbyPaused());
}

TEST(LobbyShopTransition, TheGarageButtonOpensTheGarageAndEscGoesBackWithoutQuitting) {
    LogCapture log;
    RaceHost race;
    GameScene* lobby = race.Load();
    ASSERT_NE(lobby, nullptr);
    MotorcycleHost* bike = Access::host(*lobby);
    lobby->OnClickMotor();
    lobby->OnClickMotor();  // a second press while opening is ignored
    // The click leaves the chosen motorcycle in a static for the garage to pick up; it must be
    // null again by the check fifteen frames later.
    EXPECT_EQ(MotorcycleScene::selected, ShopManager::Instance().selectedMotorcycle());
    race.Frames(10);
    SceneManager& scenes = race.host.world.Service<SceneManager>();
    ASSERT_TRUE(scenes.IsSceneLoaded("MotorcycleScene"));
    // The transition counts as pending while the garage is open, not just while it loads, and
    // clears once the lobby is back.
    EXPECT_TRUE(Access::shopTransitionPending(*lobby));
    race.Frames(5);
    EXPECT_EQ(MotorcycleScene::selected, nullptr) << "the boot took it";

    // This first back press only closes the garage, so the quit count stays 0; the second one
    // reaches the lobby and quits.
    race.Back();
    race.Frames(4);
    EXPECT_FALSE(scenes.IsSceneLoaded("MotorcycleScene"));
    EXPECT_FALSE(Access::shopTransitionPending(*lobby));
    EXPECT_EQ(Access::host(*lobby), bike);
    EXPECT_EQ(race.host.device->quitCount(), 0);
    race.Back();
    race.Frames(2);
    EXPECT_EQ(race.host.device->quitCount(), 1) << "the lobby's own back key again";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
