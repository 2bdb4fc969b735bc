/*
 * Loads the race scene and reads back the state its component leaves, then feeds a settlement view
 * ad reservations on both sides of zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldBend.h"
#include "engine/scene/SceneManager.h"
#include "game/race/GameScene.h"
#include "game/race/SettlementView.h"
#include "support/GameTestWorld.h"

TEST(GameScene, LoadingTheSceneRunsTheSceneBaseStep) {
    GameTestWorld host;
    // Zeroed first, so the -14 read at the end must have been written during the load.
    host.world.Service<Graphics>().globals().SetFloat(WorldBend::sGlobalY, 0.0f);
    Scene* loaded = host.world.Service<SceneManager>().LoadScene("GameScene");
    ASSERT_NE(loaded, nullptr);
    GameScene* scene = nullptr;
    // Only the root objects are asked for the component.
    for (SceneObject* root : loaded->roots())
        if (auto* found = root->GetComponent<GameScene>()) scene = found;
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->page(), SceneBase::Page::GameScene);
    EXPECT_EQ(int(scene->page()), 0);
    EXPECT_FLOAT_EQ(host.world.Service<Graphics>().globals().GetFloat(WorldBend::sGlobalY), -14.0f);
}

TEST(SettlementView, KeepsANonNegativeAdSpace) {
    GameTestWorld host;
    auto* view = host.world.CreateObject("SettlementView")->AddComponent<SettlementView>();
    // A request of -5 is kept as 0, while 240.5 passes through without rounding.
    const std::pair<float, float> cases[] = {{-5.0f, 0.0f}, {240.5f, 240.5f}, {0.0f, 0.0f}};
    for (const auto& [asked, kept] : cases) {
        view->ReserveNativeAdSpace(asked);
        EXPECT_FLOAT_EQ(view->nativeAdReservedPixels, kept) << asked;
    }
}
