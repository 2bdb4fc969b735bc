/*
 * Checks how a canvas scale is worked out from screen size and reference resolution, first through
 * the static ScaleWithScreenSize and then through a live root canvas whose rectangle must follow
 * the screen.
 */
#include "engine/ui/CanvasScaler.h"

#include "UiFixture.h"

TEST(CanvasScaler, ScaleWithScreenSizeModes) {
    struct Case {
        const char* why;
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    const Vec2 ref(1080, 1920);
    // Width and height each give a ratio: 1440x1920 against 1080x1920 gives 1.333 and 1, and the
    // mode or match chooses between them. The log blend has ratios 2 and 0.5, whose logarithms
    // cancel to a scale of 1; a plain average would be 1.25.
    const Case cases[] = {
        {"reference size", {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"half size, match width", {540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5f},
        {"wide screen, match width",
         {1440, 1920},
         ScreenMatchMode::MatchWidthOrHeight,
         0.0f,
         1440.0f / 1080.0f},
        {"wide screen, match height", {1440, 1920}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        {"log blend halfway", {2160, 960}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
        {"expand takes the smaller", {1440, 1920}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {"shrink takes the larger", {1440, 1920}, ScreenMatchMode::Shrink, 0.0f, 1440.0f / 1080.0f},
        {"tall phone, expand", {1080, 2340}, ScreenMatchMode::Expand, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.screen, ref, c.mode, c.match), c.expected, 1e-4f);
    }
}

using CanvasScalerTest = UiFixture;

TEST_F(CanvasScalerTest, RootCanvasFollowsTheScreen) {
    scaler->setReferenceResolution({1090, 1920});
    scaler->setScreenMatchMode(ScreenMatchMode::Expand);
    world.Service<Screen>().SetSize(540, 960);
    world.RunFrame(1.0 / 60);
    // Width is the tighter side, 0.4954 against 0.5, so the canvas is 1090 units wide while its
    // world corners still land on the screen's pixels.
    const float s = std::min(540.0f / 1090.0f, 960.0f / 1920.0f);
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(canvasRect().rect().width, 540.0f / s, 1e-2f);
    Vec3 corners[4];
    canvasRect().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, 540.0f, 1e-2f);
    EXPECT_NEAR(corners[2].y, 960.0f, 1e-2f);

    scaler->setUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->setScaleFactor(2.0f);
    world.RunFrame(1.0 / 60);
    // 540x960 pixels at a fixed 2 pixels per unit, whatever the reference resolution.
    EXPECT_EQ(canvasRect().rect().Size(), Vec2(270, 480));
}
