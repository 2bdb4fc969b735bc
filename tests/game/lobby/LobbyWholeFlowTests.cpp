// The lobby from the start-up on: the executable's host and platform simulation, headless, over a
// save with one completed level, the upgrade card tapped and the race started as a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/ZelvadDisplayAds.h"
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/data/ShopDataWeapon.h"
#include "game/data/ShopManager.h"
#include "game/lobby/GameAttributePanel.h"
#include "game/lobby/MainMenuPanel.h"
#include "game/race/GameScene.h"
#include "game/race/GameSceneLevelInfo.h"
#include "game/riders/MotorcycleHost.h"
#include "support/GameHost.h"
#include "support/GameSceneTestAccess.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {

// Written into the save and used again as the base of the expected balance, so it has to cover the
// cost of one weapon upgrade.
constexpr int32_t sStartCoins = 5000;

/// Names of the race display's graphics a player would see: active, enabled and not faded out.
std::vector<std::string> VisibleHudGraphics(World& world) {
    // The list is empty when everything is hidden and also when there is no race display at all,
    // so a test that expects an empty list first asserts that the display exists. Inactive
    // displays are searched too, but below them only active graphics, and a CanvasGroup faded to 0
    // hides its children; the alpha of a graphic's own colour is not looked at.
    std::vector<std::string> names;
    for (GameSceneLevelInfo* hud : world.FindObjectsOfType<GameSceneLevelInfo>(true))
        for (Graphic* graphic : hud->object().GetComponentsInChildren<Graphic>(false))
            if (graphic->isActiveAndEnabled() && CanvasGroup::GroupAlpha(graphic->transform()) > 0.0f)
                names.push_back(graphic->object().name());
    return names;
}

/// One run of the executable's host on the data folder, up to the lobby.
struct Lobby {
    explicit Lobby(const TempFolder& data) : host(data.path()) { host.UsePhoneScreen(); }
    // Fills `scene`, which the other methods read without a check, so they may be called only
    // after this has returned true.
    bool Start() {
        scene = host.StartToLobby();
        return scene != nullptr;
    }
    // Reads the text from the card itself, so it shows whether the card was redrawn and not merely
    // whether the data changed.
    std::string CardLevelText() const {
        return menu()->leftUpgrade()->transform().Find("LevelText")->object().GetComponent<Text>()->text();
    }
    // Looked up from the scene at each call, so no menu pointer is kept between steps.
    MainMenuPanel* menu() const { return GameSceneTestAccess::mainMenu(*scene); }

    GameHost host;
    GameScene* scene = nullptr;
};

}  // namespace

// The first run buys one weapon upgrade and saves; the second opens the same folder, compares with
// the values carried over, then starts a race. The inner scopes end one host before the next
// begins.
TEST(LobbyWholeFlow, AnUpgradeOnTheHomePageLastsAndTheRoadStillStartsTheRace) {
    TempFolder data;
    LogCapture log;
    // These three outlive the first host, and the second run is checked against them.
    std::string weaponId;
    int32_t upgradedLevel = 0;
    int32_t coinsLeft = 0;
    {
        Lobby lobby(data);
        Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);  // a save of this format
        Prefs::SetInt("gamePlayTimes", 1);
        Prefs::SetInt("coin", sStartCoins);
        Prefs::Save();
        ASSERT_TRUE(lobby.Start());
        MainMenuPanel* menu = lobby.menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->initialized());
        // The level shown is the next one to play: one completed level gives 2.
        EXPECT_EQ(menu->transform().Find("TopBar/LevelText")->object().GetComponent<Text>()->text(),
                  GameManager::GetText("@2022", {2}));
        EXPECT_EQ(menu->transform().Find("TopBar/CoinItem/AmounText")->object().GetComponent<Text>()->text(),
                  GameManager::KM(sStartCoins));
        MotorcycleHost* bike = GameSceneTestAccess::host(*lobby.scene);
        ASSERT_NE(bike, nullptr);
        EXPECT_NEAR(bike->transform().position().x, 0.0f, 1e-3f);
        GameAttributePanel* cards = GameSceneTestAccess::cards(*lobby.scene);
        ASSERT_NE(cards, nullptr);
        ASSERT_NE(cards->upgradeFingerHint(), nullptr) << "the hand on the weapon card";
        EXPECT_TRUE(menu->task()->object().transform().Find("AlertIcon")->object().activeSelf())
            << "the first visit with one level done";

        // Cost and level are read before the tap, as both belong to the level about to be left
        // behind. The shared pointer keeps the weapon readable after the upgrade.
        const std::shared_ptr<ShopDataWeapon> weapon = ShopManager::Instance().selectedWeapon();
        const int32_t cost = weapon->upgradeCoinCost();
        const int32_t level = weapon->level();
        weaponId = weapon->id();
        Touch::Tap(lobby.host.world, menu->leftUpgrade()->transform());
        lobby.host.Frames(2);
        lobby.host.Frames(5);
        coinsLeft = sStartCoins - cost;
        upgradedLevel = level + 1;
        EXPECT_EQ(GameManager::coin(), coinsLeft);
        // The saved value is checked as well as the one in memory; the key is the weapon's id
        // followed by "level".
        EXPECT_EQ(Prefs::GetInt(weaponId + "level", 0), upgradedLevel);
        EXPECT_FALSE(GameManager::guideFirstUpgrade());
        // The hand was there before the tap, so its absence now shows that the upgrade ended the
        // hint.
        EXPECT_EQ(cards->upgradeFingerHint(), nullptr);
        EXPECT_EQ(lobby.CardLevelText(), GameManager::GetText("@2014", {upgradedLevel}));
        // Without this the second run might not find the upgrade in the folder.
        Prefs::Save();
    }
    {
        Lobby again(data);
        // On failure the name of the active scene is printed, which tells how far the start-up
        // got.
        ASSERT_TRUE(again.Start()) << again.host.world.activeScene().name();
        EXPECT_EQ(GameManager::coin(), coinsLeft);
        EXPECT_EQ(ShopManager::Instance().selectedWeapon()->level(), upgradedLevel);
        EXPECT_EQ(again.CardLevelText(), GameManager::GetText("@2014", {upgradedLevel}));
        EXPECT_EQ(GameSceneTestAccess::cards(*again.scene)->upgradeFingerHint(), nullptr)
            << "the tutorial is done";

        // The road still takes the touch that starts the race.
        const Screen& screen = again.host.world.Service<Screen>();
        // Middle of the width and 0.55 of the height: a spot on the road, away from the menu's
        // buttons. The press alone starts the race; no release is sent.
        Touch::Push(again.host.world, InputEventType::PointerDown,
                    {screen.width() / 2.0f, screen.height() * 0.55f});
        again.host.Frames(30);
        EXPECT_TRUE(GameSceneTestAccess::playing(*again.scene));
        EXPECT_FALSE(again.scene->ccHomePage()->activeSelf());
        // Checked after the race has begun, when a press must no longer reach the menu's handlers.
        EXPECT_FALSE(again.menu()->motor()->onClick.HasListeners()) << "its buttons unbound";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Looks at the race display at four moments: on arrival, with the bottom UI hidden, with it shown
// again, and during the race. The first three must show nothing, and the last proves that the
// display was hidden and not absent.
TEST(LobbyWholeFlow, TheRaceDisplayStaysOutOfTheLobbyUntilTheRaceStarts) {
    TempFolder data;
    LogCapture log;
    Lobby lobby(data);
    Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);
    Prefs::SetInt("gamePlayTimes", 1);
    Prefs::Save();
    ASSERT_TRUE(lobby.Start());
    ASSERT_NE(lobby.menu(), nullptr);
    World& world = lobby.host.world;
    // Makes the empty lists below meaningful, since a scene without the display would give the
    // same result.
    ASSERT_EQ(world.FindObjectsOfType<GameSceneLevelInfo>(true).size(), 1u);
    using Names = std::vector<std::string>;
    // Its strip, pause button and health bar would stand over the menu's level, coins and buttons.
    EXPECT_EQ(VisibleHudGraphics(world), Names{});

    // The same hide and show that a popup causes, done without one.
    lobby.scene->HideBottomUI();
    lobby.host.Frames(2);
    EXPECT_EQ(VisibleHudGraphics(world), Names{});
    lobby.scene->ShowBottomUI();
    lobby.host.Frames(2);
    EXPECT_EQ(VisibleHudGraphics(world), Names{}) << "a closed popup brings back the lobby only";

    const Screen& screen = world.Service<Screen>();
    Touch::Push(world, InputEventType::PointerDown, {screen.width() / 2.0f, screen.height() * 0.55f});
    lobby.host.Frames(30);
    ASSERT_TRUE(GameSceneTestAccess::playing(*lobby.scene));
    // Taken once, so all the names below are looked up in the same frame's state.
    const Names shown = VisibleHudGraphics(world);
    for (const char* name : {"PauseButton", "PlayerHp", "HpFill"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "levelInfoBg"), shown.end()) << "the strip stays down";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Compares rectangles in world space between parts that hang under different parents. Start and
// end icons, both cards and each feature button are measured on the real layout while the banner
// takes its share of the screen.
TEST(LobbyWholeFlow, AboveTheBannerTheButtonsClearTheCardsAndTheProgressBar) {
    TempFolder data;
    Lobby lobby(data);
    Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);
    Prefs::SetInt("gamePlayTimes", 1);
    Prefs::Save();
    ASSERT_TRUE(lobby.Start());
    lobby.host.Frames(30);
    // Without a reserved banner height the layout would be a different one and the checks below
    // would say nothing about this case.
    ASSERT_GT(ZelvadDisplayAds::BannerReservedPixels(), 0.0f) << "the lobby's banner is up";
    MainMenuPanel* menu = lobby.menu();
    ASSERT_NE(menu, nullptr);
    // The comparisons are strict, so boxes that merely touch do not overlap: on one axis, 0 to 10
    // against 10 to 20 fails at 10 < 10.
    struct Box {
        Vec2 min, max;
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    // Corners 0 and 2 are the bottom left and the top right, enough for an unrotated rectangle.
    // The cast to a reference throws when the transform is not a RectTransform.
    auto box = [](const Transform& t) {
        Vec3 corners[4];
        dynamic_cast<const RectTransform&>(t).GetWorldCorners(corners);
        return Box{Vec2(corners[0].x, corners[0].y), Vec2(corners[2].x, corners[2].y)};
    };
    const Transform& root = menu->transform();
    const Box start = box(*root.Find("ProgressArea/ProgressBar/StartIcon"));
    const Box end = box(*root.Find("ProgressArea/ProgressBar/EndIcon"));
    const Box left = box(*root.Find("Btn/LeftButtonGround"));
    const Box right = box(*root.Find("Btn/RightButtonGround"));
    const Transform& buttons = *root.Find("FeatureButtons");
    // Walks the children as they come, so a button added to the layout later is checked without a
    // change here; the trace names the one that fails.
    for (size_t i = 0; i < buttons.childCount(); ++i) {
        const Transform& button = *buttons.GetChild(i);
        SCOPED_TRACE(button.object().name());
        for (const Box& other : {start, end, left, right})
            EXPECT_FALSE(box(button).Overlaps(other));
        // A button may have no caption. Where there is one, it is tested against the cards only,
        // not against the two icons of the progress bar.
        if (const Transform* caption = button.Find("LabelText")) {
            for (const Box& card : {left, right})
                EXPECT_FALSE(box(*caption).Overlaps(card));
        }
    }
}
