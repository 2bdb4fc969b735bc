/*
 * Draws through PixelCanvas into a 256 by 256 one-channel texture and reads the pixels back to
 * check coverage, blending, copying and clipping. The canvas counts rows from the top and the
 * texture from the bottom, so At flips the row before it reads. Marked counts touched pixels over
 * the whole target, which also catches stray ones outside the expected shape.
 */
#include "engine/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace {

struct CanvasFixture : ::testing::Test {
    World world;
    // Members are initialised in the order they are declared, so the world has to stand before
    // this line and the graphics service before the brush that asks it for a shader.
    Graphics& graphics = world.Service<Graphics>();
    Material brush{graphics.FindShader("Custom/Brush")};
    RenderTexture target{256, 256, TextureFormat::R8};

    // Pixel rows counted from the top, the way the canvas is addressed.
    float At(int x, int yFromTop) const { return target.GetPixel(x, target.height() - 1 - yFromTop).r; }
    // Strength does not matter: a half-strength pixel adds one, just like a full one.
    int Marked() const {
        int n = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                n += target.GetPixel(x, y).r > 0.0f;
        return n;
    }
};

TEST_F(CanvasFixture, QuadCoversThePixelsWhoseCentresItContains) {
    brush.setColor(Color(1, 1, 1, 1));
    PixelCanvas canvas(target);
    // A 9-pixel dot centred on (100, 100): corner at 100 - floor(4.5).
    canvas.DrawQuad(Rect(96, 96, 9, 9), nullptr, brush, BuiltinShaders::sBrushStamp);
    // Columns and rows 96 to 104 are covered, 9 × 9 = 81 pixels; 95 and 105 stay empty.
    EXPECT_EQ(Marked(), 81);
    EXPECT_GT(At(96, 96), 0.99f);
    EXPECT_GT(At(104, 104), 0.99f);
    EXPECT_EQ(At(105, 104), 0.0f);
    EXPECT_EQ(At(95, 96), 0.0f);
}

TEST_F(CanvasFixture, StripSharedEdgesBlendOnceAndTintWeighsTheStamp) {
    brush.setColor(Color(0.5f, 1, 1, 1));
    PixelCanvas canvas(target);
    // Six points make four triangles, that is two quads that share the edge at x = 30. Together
    // they cover columns 10 to 59 and rows 10 to 49.
    const Vec2 strip[] = {{10, 10}, {10, 50}, {30, 10}, {30, 50}, {60, 10}, {60, 50}};
    const Vec2 uvs[] = {{0, 0}, {0, 1}, {0.5f, 0}, {0.5f, 1}, {1, 0}, {1, 1}};
    canvas.DrawTriangleStrip(strip, uvs, nullptr, brush, BuiltinShaders::sBrushStamp);
    EXPECT_EQ(Marked(), 50 * 40);
    // Every pixel got exactly one half-strength stamp: diagonals and the shared column included.
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 60; ++x)
            ASSERT_NEAR(At(x, y), 0.5f, 1.0f / 255) << x << "," << y;
}

TEST_F(CanvasFixture, CoverPassCopiesUprightAndClearPassEmpties) {
    RenderTexture source(256, 256, TextureFormat::R8);
    source.SetPixel(5, 255, Color(1, 0, 0, 1));  // top row
    PixelCanvas::Blit(&source, target, brush, BuiltinShaders::sBrushCover);
    EXPECT_EQ(At(5, 0), 1.0f);

    // Drawing the copy 20 pixels lower moves the mark down by 20.
    RenderTexture scratch(256, 256, TextureFormat::R8);
    PixelCanvas::Blit(&target, scratch, brush, BuiltinShaders::sBrushCover);
    PixelCanvas canvas(target);
    // The lowered copy starts at row 20 and does not touch the rows above, so without this clear
    // the old mark at row 0 would remain.
    canvas.DrawQuad(Rect(0, 0, 256, 20), nullptr, brush, BuiltinShaders::sBrushClear);
    // Bilinear sampling could spread the single marked pixel over its neighbours.
    scratch.setBilinear(false);
    canvas.DrawQuad(Rect(0, 20, 256, 256), &scratch, brush, BuiltinShaders::sBrushCover);
    EXPECT_EQ(At(5, 0), 0.0f);
    EXPECT_EQ(At(5, 20), 1.0f);
    EXPECT_EQ(Marked(), 1);
}

TEST_F(CanvasFixture, DrawsOutsideTheTargetAreClipped) {
    brush.setColor(Color(1, 1, 1, 1));
    PixelCanvas canvas(target);
    canvas.DrawQuad(Rect(-50, -400, 40, 30), nullptr, brush, BuiltinShaders::sBrushStamp);
    canvas.DrawQuad(Rect(250, 250, 20, 20), nullptr, brush, BuiltinShaders::sBrushStamp);
    // The first quad ends at x = -10 and adds nothing. The second spans 250 to 269, of which 250
    // to 255 lie on the target, 6 pixels each way.
    EXPECT_EQ(Marked(), 6 * 6);
}

}  // namespace
