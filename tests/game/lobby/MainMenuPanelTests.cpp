#include "game/lobby/MainMenuPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/kit/ParticleSystemTarget.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiAtlas.h"
#include "game/data/GameManager.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

/// A main menu with its coin counter (holding an "Icon") and gem counter on the root canvas.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() {
        SampleSound2D::OnKey2Audio = [this](const std::string& key, std::string& clip, bool&, float&,
                                            float&) {
            sounds.push_back(key);
            clip.clear();
        };
        menuObject = &ui.MakeImage("MainMenu", nullptr, {1080, 1920}).object();
        coin = &ui.MakeImage("Coin", &menuObject->transform(), {200, 80}, {-300, 800}).rectTransform();
        coinIcon = &ui.MakeImage("Icon", coin, {60, 60}, {-60, 0}).rectTransform();
        gem = &ui.MakeImage("Gem", &menuObject->transform(), {200, 80}, {300, 800}).rectTransform();
        menu = menuObject->AddComponent<MainMenuPanel>();
    }

    std::vector<SceneObject*> Flies() {
        std::vector<SceneObject*> flies;
        for (size_t i = 0; i < ui.rect().childCount(); ++i)
            if (SceneObject& o = ui.rect().GetChild(i)->object();
                o.name() == "RewardFly" && !o.IsDestroying())
                flies.push_back(&o);
        return flies;
    }

    GameTestWorld host;
    GameCanvas ui{host.world};
    SceneObject* menuObject = nullptr;
    RectTransform* coin = nullptr;
    RectTransform* coinIcon = nullptr;
    RectTransform* gem = nullptr;
    MainMenuPanel* menu = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(MainMenuTest, ActiveWhileBuiltAndEnabled) {
    EXPECT_FALSE(MainMenuPanel::activePanel()) << "not built yet";
    EXPECT_FALSE(menu->WalletCoin());
    menu->Initialize(coin, gem);
    EXPECT_EQ(MainMenuPanel::activePanel(), menu);
    EXPECT_EQ(menu->WalletCoin(), coinIcon) << "the counter's icon when it has one";
    EXPECT_EQ(menu->WalletGem(), gem);

    menu->setEnabled(false);
    EXPECT_FALSE(MainMenuPanel::activePanel());
    EXPECT_FALSE(MainMenuWallet::Active());
    menu->setEnabled(true);
    EXPECT_EQ(MainMenuPanel::activePanel(), menu);
    host.world.DestroyImmediate(menuObject);
    EXPECT_FALSE(MainMenuPanel::activePanel());
    EXPECT_FALSE(MainMenuWallet::Active());
}

TEST_F(MainMenuTest, EightIconsFlyIntoTheCounterAndFadeWhilePaused) {
    menu->Initialize(coin, gem);
    host.world.clock().setTimeScale(0.0f);
    menu->PlayWalletFly(true, false, std::nullopt);
    EXPECT_EQ(sounds, std::vector<std::string>{"1010"});
    const std::vector<SceneObject*> flies = Flies();
    ASSERT_EQ(flies.size(), 8u);
    for (SceneObject* fly : flies) {
        const Image* image = fly->GetComponent<Image>();
        EXPECT_EQ(image->sprite(), UiAtlas::GetSprite("game_coin1"));
        EXPECT_FALSE(image->raycastTarget());
        const Vec2 at = dynamic_cast<RectTransform&>(fly->transform()).anchoredPosition();
        EXPECT_LE(std::abs(at.x), 24.0f) << "from the canvas centre without an origin";
    }
    host.Seconds(0.9);
    const Vec3 target = ParticleSystemTarget::UiToCanvas(coinIcon, ui.canvas);
    for (SceneObject* fly : flies) {
        const Vec2 at = dynamic_cast<RectTransform&>(fly->transform()).anchoredPosition();
        EXPECT_NEAR(at.x, target.x, 1e-2f);
        EXPECT_NEAR(at.y, target.y, 1e-2f);
        EXPECT_NEAR(fly->GetComponent<Image>()->color().a, 0.0f, 1e-4f);
    }
}

TEST_F(MainMenuTest, TheIconFollowsThePathsWording) {
    struct Case {
        const char* path;
        const char* sprite;
    };
    for (const Case c :
         {Case{"Effect/gold/GEM", "game_diamond"}, Case{"Effect/gold/flag", "game_flag"},
          Case{"Effect/gold/gemflag", "game_diamond"}, Case{"Effect/gold/gold", "game_coin1"}}) {
        SCOPED_TRACE(c.path);
        GameManager::PlayUiFly(c.path, coin, gem, ui.canvas);
        const std::vector<SceneObject*> flies = Flies();
        ASSERT_FALSE(flies.empty());
        EXPECT_EQ(flies.back()->GetComponent<Image>()->sprite(), UiAtlas::GetSprite(c.sprite));
        for (SceneObject* fly : flies)
            host.world.DestroyImmediate(fly);
    }
}

TEST_F(MainMenuTest, QueuedFliesPlayOnceTogetherWhenTheMenuIsShown) {
    menu->Initialize(coin, gem);
    menu->setEnabled(false);
    Image& first = ui.MakeImage("Reward1", nullptr, {10, 10}, {-100, -200});
    Image& last = ui.MakeImage("Reward2", nullptr, {10, 10}, {100, -400});
    GameManager::QueueMainMenuFly(true, false, &first.transform());
    GameManager::QueueMainMenuFly(false, true, &last.transform());
    host.Frames(2);
    EXPECT_TRUE(Flies().empty()) << "waits for the menu";

    menu->setEnabled(true);
    EXPECT_TRUE(Flies().empty()) << "0.05 s later";
    host.Seconds(0.1);
    std::vector<SceneObject*> flies = Flies();
    ASSERT_EQ(flies.size(), 16u) << "coins and gems in one fly";
    // The last icon of each set waits 0.28 s before it moves.
    for (SceneObject* waiting : {flies[7], flies[15]}) {
        const Vec2 start = dynamic_cast<RectTransform&>(waiting->transform()).anchoredPosition();
        EXPECT_NEAR(start.y, -400.0f, 16.01f) << "from the last origin";
        EXPECT_NEAR(start.x, 100.0f, 24.01f);
    }
    EXPECT_EQ(flies[0]->GetComponent<Image>()->sprite(), UiAtlas::GetSprite("game_coin1"));
    EXPECT_EQ(flies[15]->GetComponent<Image>()->sprite(), UiAtlas::GetSprite("game_diamond"));

    for (SceneObject* fly : flies)
        host.world.DestroyImmediate(fly);
    menu->setEnabled(false);
    menu->setEnabled(true);
    host.Seconds(0.1);
    EXPECT_TRUE(Flies().empty()) << "played once";

    GameManager::QueueMainMenuFly(true, false, nullptr);
    menu->setEnabled(false);
    menu->setEnabled(true);
    menu->setEnabled(false);  // gone before the 0.05 s step
    host.Seconds(0.1);
    EXPECT_TRUE(Flies().empty()) << "dropped";
    menu->setEnabled(true);
    host.Seconds(0.1);
    EXPECT_TRUE(Flies().empty()) << "and not kept";
}

TEST_F(MainMenuTest, AStartUnderNoCanvasKeepsTheFlagsAndWarns) {
    LogCapture log;
    menu->Initialize(coin, gem);
    menu->setEnabled(false);
    SceneObject* loose = host.world.CreateObject("Loose");
    GameManager::QueueMainMenuFly(true, false, &loose->transform());
    EXPECT_TRUE(log.Contains("[GameManager]"));
    menu->setEnabled(true);
    host.Seconds(0.1);
    EXPECT_EQ(Flies().size(), 8u) << "still flies, from the canvas centre";
}

TEST_F(MainMenuTest, FlyCoinFromNeedsTheActiveMenu) {
    Image& reward = ui.MakeImage("Reward", nullptr, {10, 10}, {0, -300});
    GameManager::FlyCoinFrom(&reward.transform());
    EXPECT_TRUE(Flies().empty());
    menu->Initialize(coin, gem);
    GameManager::FlyGemFrom(&reward.transform());
    EXPECT_EQ(Flies().size(), 8u);
}

}  // namespace
