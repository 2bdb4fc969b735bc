/*
 * Covers the animated pointing hand of the lobby hints: where it rests, how far it lifts from the
 * circle it presses, its loop in real time, and which taps the finished hint blocks. MakeHint
 * builds a root with an optional circle and a hand, then adds GuideHandView to the hand. The tests
 * step frames or switch the view off and on and compare positions, while the last one goes through
 * GameManager::ShowFingerHint and taps the canvas.
 */
#include "game/lobby/GuideHandView.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/app/shell/CustomButton.h"
#include "game/data/GameManager.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

class GuideHandViewTest : public ::testing::Test {
protected:
    /// A hint root on the canvas with a hand of `handSize` at `handAt` and, when asked, a circle.
    GuideHandView* MakeHint(Vec2 handSize, Vec2 handAt, bool withCircle, Vec2 circleAt = {}) {
        RectTransform& root = ui.MakeImage("GuideHand", nullptr, {0, 0}, {200, 300}).rectTransform();
        if (withCircle) {
            circle = &ui.MakeImage("Sphere", &root, {96, 96}, circleAt);
            // An alpha below 1 shows that the loop works from the circle's own alpha: it fades to
            // 0.4, half of 0.8, and returns to 0.8.
            circle->setColor({1.0f, 1.0f, 1.0f, 0.8f});
        }
        Image& handImage = ui.MakeImage("hand", &root, handSize, handAt);
        hand = &handImage.rectTransform();
        // Added last, since the view pins the hand and derives its rest and retreat points from
        // the size, place and circle it finds.
        return handImage.object().AddComponent<GuideHandView>();
    }

    GameTestWorld host;
    GameCanvas ui{host.world};
    RectTransform* hand = nullptr;
    Image* circle = nullptr;
};

TEST_F(GuideHandViewTest, TheHandLiftsAwayFromTheCircle) {
    struct Case {
        const char* why;
        Vec2 handSize;
        Vec2 handAt;
        bool circle;
        Vec2 offset;
    };
    const Case cases[] = {
        {"pinned on the circle: down and to the right", {80, 100}, {10, -48}, true, {32.83f, -14.77f}},
        {"a flat hand keeps its pivot, 10 units right", {0, 100}, {10, 0}, true, {36.0f, 0.0f}},
        {"no circle", {80, 100}, {10, -48}, false, {36.0f, -19.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GuideHandView* view = MakeHint(c.handSize, c.handAt, c.circle);
        // With a circle at the origin the lift is 36 units long, as 32.83 squared plus 14.77
        // squared is about 36 squared, and points away from it; a hand at (10, 0) therefore moves
        // straight right by 36.
        const Vec2 offset = view->retreatPosition() - view->restPosition();
        EXPECT_NEAR(offset.x, c.offset.x, 0.01f);
        EXPECT_NEAR(offset.y, c.offset.y, 0.01f);
        // The whole hint goes at once, circle included, so the circle member is cleared below;
        // MakeHint sets hand anew each time but leaves circle alone when none is asked for.
        host.world.DestroyImmediate(&view->object().transform().parent()->object());
        circle = nullptr;
    }
}

TEST_F(GuideHandViewTest, PinningMovesNothingOnScreenAndCentresTheCircleOnTheTarget) {
    RectTransform& root = ui.MakeImage("GuideHand", nullptr, {0, 0}, {200, 300}).rectTransform();
    ui.MakeImage("Sphere", &root, {96, 96}, {-20, 30});
    Image& handImage = ui.MakeImage("hand", &root, {80, 100}, {10, -48});
    hand = &handImage.rectTransform();
    Vec3 corners[4];
    hand->GetWorldCorners(corners);
    // Measured from the root, because adding the view moves the root itself.
    const Vec3 cornerBefore = corners[0] - root.position();

    handImage.object().AddComponent<GuideHandView>();
    hand->GetWorldCorners(corners);
    const Vec3 cornerAfter = corners[0] - root.position();
    EXPECT_NEAR(cornerAfter.x, cornerBefore.x, 1e-3f) << "the hand stays where it was drawn";
    EXPECT_NEAR(cornerAfter.y, cornerBefore.y, 1e-3f);
    // The circle now sits on the centre of the node the hint was added to (the canvas).
    EXPECT_NEAR(root.anchoredPosition().x, 20.0f, 1e-4f);
    // The circle sits at (-20, 30) in the root, so the root moves from (200, 300) to (20, -30) and
    // the two cancel out.
    EXPECT_NEAR(root.anchoredPosition().y, -30.0f, 1e-4f);
    EXPECT_FALSE(handImage.raycastTarget());
}

TEST_F(GuideHandViewTest, PressLoopRunsOnRealTimeAndRestartsWithALiftOff) {
    GuideHandView* view = MakeHint({80, 100}, {10, -48}, true);
    host.world.clock().setTimeScale(0.0f);
    const Vec2 rest = view->restPosition();
    const Vec2 retreat = view->retreatPosition();

    host.Frames(68);  // 1.133 s: the lift has just ended
    EXPECT_NEAR(hand->anchoredPosition().x, retreat.x, 0.2f);
    EXPECT_NEAR(hand->anchoredPosition().y, retreat.y, 0.2f);
    EXPECT_NEAR(circle->color().a, 0.8f, 1e-3f);

    host.Frames(38);  // 1.767 s: pressed down again, circle swollen and faded
    EXPECT_NEAR(hand->anchoredPosition().x, rest.x, 0.2f);
    EXPECT_NEAR(hand->anchoredPosition().y, rest.y, 0.2f);
    EXPECT_NEAR(circle->transform().localScale().x, 1.3f, 0.01f);
    EXPECT_NEAR(circle->color().a, 0.4f, 0.01f);

    host.Frames(80);
    host.Frames(20);  // mid-press
    // The hand is between its two points at this moment, so a match with rest below comes from
    // disabling the view and not from the loop.
    view->setEnabled(false);
    EXPECT_EQ(hand->anchoredPosition(), rest);
    EXPECT_EQ(circle->transform().localScale(), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(circle->color().a, 0.8f, 1e-6f);
    host.Frames(10);
    EXPECT_EQ(hand->anchoredPosition(), rest) << "nothing moves while disabled";

    view->setEnabled(true);
    host.Frames(30);
    const Vec2 moved = hand->anchoredPosition() - rest;
    // A positive dot product means the hand has moved towards the retreat point, whatever the
    // distance.
    EXPECT_GT(Vec2::Dot(moved, retreat - rest), 0.0f) << "first a lift-off";
}

TEST_F(GuideHandViewTest, TheShippedHintBlocksOnlyItsCover) {
    int roadTaps = 0;
    int cardClicks = 0;
    Image& road = ui.MakeImage("Road", nullptr, {1080, 1920});
    road.object().AddComponent<CustomButton>()->onClick.Add([&] { ++roadTaps; });
    Image& card = ui.MakeImage("LeftButtonGround", nullptr, {400, 300}, {-250, -600});
    card.object().AddComponent<CustomButton>()->onClick.Add([&] { ++cardClicks; });
    SceneObject* hint = GameManager::ShowFingerHint(&card.object());
    ASSERT_NE(hint, nullptr);
    Canvas::ForceUpdateCanvases(host.world);

    auto tapScreen = [&](Vec2 screen) {
        ui.events->PointerDown(screen);
        ui.events->PointerUp(screen);
    };
    auto tap = [&](Vec2 canvasPoint) { tapScreen(ui.ToScreen(canvasPoint)); };
    auto* cover = dynamic_cast<RectTransform*>(hint->transform().Find("cover"));
    ASSERT_NE(cover, nullptr);
    const Vec3 coverAt = cover->position();  // screen pixels on an overlay
    tapScreen({coverAt.x, coverAt.y});
    EXPECT_EQ(cardClicks, 0) << "the cover takes the tap";
    EXPECT_EQ(roadTaps, 0);

    tap({-250, -600});
    EXPECT_EQ(cardClicks, 1) << "the card's middle stays free";
    // Outside the card, which spans x -450 to -50 and y -750 to -450, so the tap has to reach the
    // road beneath the hint.
    tap({300, 400});
    EXPECT_EQ(roadTaps, 1) << "the road still takes touches";
}

}  // namespace
