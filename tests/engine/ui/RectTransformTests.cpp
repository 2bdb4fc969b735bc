#include "engine/ui/RectTransform.h"

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    Layout();
    // Parent: 400 × 200 centred on the canvas.
    RectTransform& parent = MakeRect("Parent", nullptr, {400, 200});
    struct Case {
        const char* why;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expectedInParent;  // in the parent's local space
    };
    const Case cases[] = {
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {50, 30},
         Rect(-15, 5, 50, 30)},
        {"bottom-left anchor, bottom-left pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {50, 30},
         Rect(-195, -95, 50, 30)},
        {"top-right anchor, top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {50, 30},
         Rect(150, 70, 50, 30)},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         Rect(-190, -80, 380, 160)},
        {"stretched horizontally only",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 40},
         Rect(-200, 50, 400, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RectTransform& rt = MakeRect("Child", &parent, {});
        rt.setAnchorMin(c.anchorMin);
        rt.setAnchorMax(c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.position);
        const Rect r = rt.rect();
        const Vec3 p = rt.localPosition();
        EXPECT_NEAR(p.x + r.x, c.expectedInParent.x, 1e-3f);
        EXPECT_NEAR(p.y + r.y, c.expectedInParent.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expectedInParent.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expectedInParent.height, 1e-3f);
        world.DestroyImmediate(&rt.object());
    }
}

TEST_F(RectTransformTest, OffsetsAndParentResizeKeepAnchoring) {
    Layout();
    RectTransform& parent = MakeRect("Parent", nullptr, {400, 200});
    RectTransform& child = MakeRect("Child", &parent, {});
    child.setAnchorMin({0, 0});
    child.setAnchorMax({1, 1});
    child.setOffsetMin({10, 20});
    child.setOffsetMax({-30, -40});
    EXPECT_EQ(child.rect().Size(), Vec2(360, 140));
    EXPECT_EQ(child.offsetMin(), Vec2(10, 20));
    EXPECT_EQ(child.offsetMax(), Vec2(-30, -40));
    // The parent grows: the stretched child grows with it and keeps its insets.
    parent.setSizeDelta({600, 300});
    EXPECT_EQ(child.rect().Size(), Vec2(560, 240));
    Vec3 corners[4];
    child.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 540 - 300 + 10, 1e-3f);
    EXPECT_NEAR(corners[2].y, 960 + 150 - 40, 1e-3f);
    // A plain transform move (as a tween does) becomes the anchored position.
    child.setLocalPosition(Vec3(5, 6, 0));
    EXPECT_EQ(child.anchoredPosition(), Vec2(5, 6));
    EXPECT_EQ(child.offsetMin(), Vec2(5 - 280 + 300, 6 - 120 + 150));
}

TEST_F(RectTransformTest, InsetFromEdgeAndSizeWithAnchors) {
    Layout();
    RectTransform& parent = MakeRect("Parent", nullptr, {400, 200});
    RectTransform& child = MakeRect("Child", &parent, {50, 50});
    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 30);
    child.SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 60);
    const Vec3 p = child.localPosition();
    EXPECT_NEAR(p.x + child.rect().xMin(), -200 + 20, 1e-3f);
    EXPECT_NEAR(p.y + child.rect().yMax(), 100 - 10, 1e-3f);
    child.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 90);
    EXPECT_NEAR(child.rect().width, 90, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoRectsThroughTheScaler) {
    world.Service<Screen>().SetSize(540, 960);  // half the reference: scale 0.5
    Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvasRect().rect().Size(), Vec2(1080, 1920));
    RectTransform& box = MakeRect("Box", nullptr, {200, 100}, {100, 0});
    Vec2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {270 + 50, 480}, std::nullopt, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {270 + 50 + 49, 480}, std::nullopt));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {270 + 50 + 51, 480}, std::nullopt));
    // Rotated 90 degrees about z: width and height swap on screen.
    box.setLocalEulerAngles(Vec3(0, 0, 90));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {320, 480 + 45}, std::nullopt));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {320 + 45, 480}, std::nullopt));
}

TEST_F(RectTransformTest, CameraViewConvertsThroughTheProjection) {
    // An orthographic-like camera: clip = world / 10 on x and y; 200 × 200 pixel rect.
    CameraView cam;
    cam.worldToClip = Mat4::Scale(Vec3(0.1f, 0.1f, 0.1f));
    cam.pixelRect = Rect(0, 0, 200, 200);
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(cam, Vec3(5, -5, 0)), Vec2(150, 50));
    Layout();
    RectTransform& box = MakeRect("Box", nullptr, {4, 4});
    box.setPosition(Vec3(5, -5, 0));
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {160, 50}, cam, local));
    EXPECT_NEAR(local.x, 1.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsEitherTheLayoutOrTheWorldPlace) {
    Layout();
    // A wallet strip along the top of a 1080 × 1920 popup, moved onto a taller full-screen host.
    RectTransform& host = MakeRect("Host", nullptr, {1080, 2400});
    RectTransform& popup = MakeRect("Popup", &host, {1080, 1920});
    auto makeStrip = [&] {
        RectTransform& strip = MakeRect("Strip", &popup, {0, 110});
        strip.setAnchorMin({0, 1});
        strip.setAnchorMax({1, 1});
        strip.setPivot({0.5f, 1});
        strip.setAnchoredPosition({0, -20});
        return &strip;
    };
    auto topOf = [&](const RectTransform& rect) {
        return host.InverseTransformPoint(rect.TransformPoint(Vec3(0, rect.rect().yMax(), 0))).y;
    };

    // Local values kept: the strip lays out against the host's top edge, as it did the popup's.
    RectTransform* strip = makeStrip();
    strip->SetParent(&host, false);
    EXPECT_EQ(strip->anchoredPosition(), Vec2(0, -20));
    EXPECT_NEAR(topOf(*strip), 1200 - 20, 1e-3f);
    EXPECT_NEAR(strip->rect().width, 1080, 1e-3f);

    // Moved by its plain transform (as a tween does) just before: that place, read in the rect it
    // left, is what is kept.
    strip = makeStrip();
    strip->setLocalPosition(Vec3(0, 960 - 50, 0));
    strip->SetParent(&host, false);
    EXPECT_EQ(strip->anchoredPosition(), Vec2(0, -50));
    EXPECT_NEAR(topOf(*strip), 1200 - 50, 1e-3f);

    // World place kept: same spot on screen, so the anchored position takes up the difference.
    strip = makeStrip();
    strip->SetParent(&host, true);
    EXPECT_NEAR(topOf(*strip), 960 - 20, 1e-3f);
    EXPECT_NEAR(strip->anchoredPosition().y, -20 - 240, 1e-3f);

    // A new sibling order under the same parent moves nothing.
    strip->SetAsFirstSibling();
    EXPECT_NEAR(topOf(*strip), 960 - 20, 1e-3f);
}
