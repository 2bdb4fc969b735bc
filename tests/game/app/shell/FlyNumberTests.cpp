/*
 * Spawns floating damage and currency numbers and checks their text, icon, starting place and
 * lifetime. A world point is projected through the main camera onto the root canvas, with a
 * default place for points that cannot be shown there. The returned node then rises and removes
 * itself on real time, so callers hold it through a Ref if they look at it later.
 */
#include "game/app/shell/FlyNumber.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/app/kit/UiAtlas.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class FlyNumberTest : public ::testing::Test {
protected:
    GameTestWorld host;
    GameCanvas ui{host.world};
};

TEST_F(FlyNumberTest, DamageAndCurrencyTextsWithTheirIcons) {
    SceneObject* damage = FlyNumber::ShowDamage(-1500, Vec3::Zero());
    ASSERT_TRUE(damage);
    // Thousands are shortened and the sign is that of the input, while the currency text below
    // puts a plus before its amount.
    EXPECT_EQ(damage->GetComponentInChildren<Text>(true)->text(), "-1.5k");

    SceneObject* coins = FlyNumber::ShowCurrency(500, Vec3::Zero(), false);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->transform().FindDepthFirst("count")->object().GetComponent<Text>()->text(), "+500");
    const Image* icon = coins->transform().FindDepthFirst("icon")->object().GetComponent<Image>();
    EXPECT_EQ(icon->sprite(), UiAtlas::GetSprite("game_coin1"));
    SceneObject* gems = FlyNumber::ShowCurrency(3, Vec3::Zero(), true);
    EXPECT_EQ(gems->transform().FindDepthFirst("icon")->object().GetComponent<Image>()->sprite(),
              UiAtlas::GetSprite("game_diamond"));
}

TEST_F(FlyNumberTest, PointsBehindTheCameraOrAtTheEdgeShowAtTheDefaultPlace) {
    SceneObject* eye = host.world.CreateObject("Main Camera");
    eye->setTag(Camera::sMainTag);
    Camera* camera = eye->AddComponent<Camera>();
    Canvas::ForceUpdateCanvases(host.world);
    // The camera looks along +z from the origin; the canvas is 1080 × 1920 around its centre.
    const Vec2 fallback(0.5f * 1080 - 540, 0.62f * 1920 - 960);
    // The first point is behind the camera; the second is in front but 100 to the side at a depth
    // of 10, far outside the view.
    for (const Vec3 p : {Vec3(0, 0, -10), Vec3(100, 0, 10)}) {
        SceneObject* node = FlyNumber::ShowDamage(10, p);
        ASSERT_TRUE(node);
        const Vec2 at = dynamic_cast<RectTransform&>(node->transform()).anchoredPosition();
        EXPECT_NEAR(at.x, fallback.x, 16.01f) << "within the sideways jitter";
        // Damage starts 48 units above its place, here 230.4 + 48 = 278.4. Currency, checked
        // further down, starts at its place with no lift.
        EXPECT_NEAR(at.y, fallback.y + 48, 1e-2f);
    }
    const Vec3 inView(0.5f, 0.5f, 10);
    SceneObject* ahead = FlyNumber::ShowCurrency(1, inView, false);
    const Vec3 screen = camera->WorldToScreenPoint(inView);
    Vec2 expected;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(ui.rect(), Vec2(screen.x, screen.y),
                                                                         std::nullopt, expected));
    const Vec2 at = dynamic_cast<RectTransform&>(ahead->transform()).anchoredPosition();
    EXPECT_NEAR(at.y, expected.y, 1e-2f) << "a point in view shows where the camera sees it";
    EXPECT_NEAR(at.x, expected.x, 16.01f);
}

TEST_F(FlyNumberTest, NumbersRiseOnRealTimeAndAreGoneBy1_2Seconds) {
    host.world.clock().setTimeScale(0.0f);
    // The node destroys itself, so a Ref is held: it turns false then, where a plain pointer would
    // dangle.
    Ref<SceneObject> node(FlyNumber::ShowCurrency(5, Vec3::Zero(), false));
    ASSERT_TRUE(node);
    const float start = dynamic_cast<RectTransform&>(node->transform()).anchoredPosition().y;
    host.Seconds(0.5);
    EXPECT_GT(dynamic_cast<RectTransform&>(node->transform()).anchoredPosition().y, start + 60);
    host.Seconds(0.5);
    EXPECT_FALSE(node) << "its fade ended at 0.9 s, on real time";

    host.world.clock().setTimeScale(1.0f);
    Ref<SceneObject> second(FlyNumber::ShowDamage(5, Vec3::Zero()));
    host.Seconds(1.25);
    EXPECT_FALSE(second);
}

TEST_F(FlyNumberTest, NothingWithoutTheRootCanvas) {
    // Without the canvas there is nothing to put a number on, and the call returns null instead of
    // failing.
    host.world.DestroyImmediate(&ui.canvas->object());
    EXPECT_FALSE(FlyNumber::ShowDamage(5, Vec3::Zero()));
}

}  // namespace
