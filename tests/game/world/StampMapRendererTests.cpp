/*
 * Draws stamps into a 256 by 2048 single-channel texture and reads pixels back to check their
 * shape, the scrolling of the window and the release of textures. WorldOf turns a pixel into the
 * world point to stamp, and Marked reads the same pixel, both counting rows from the far edge.
 * Stamps are queued and drawn late in the frame, so a test has to run a frame before it looks.
 */
#include "game/world/StampMapRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "support/GameTestWorld.h"

namespace {

class StampMapRendererTest : public ::testing::Test {
protected:
    StampMapRendererTest() {
        camera = t.world.CreateObject("Camera");
        camera->setTag(Camera::sMainTag);
        camera->AddComponent<Camera>();
        stamps = t.world.CreateObject("Stamps")->AddComponent<StampMapRenderer>();
    }

    /// Whether the pixel at x and y (counted down from the far edge) holds a mark.
    bool Marked(int x, int y) const { return stamps->stampTexture()->GetPixel(x, 2047 - y).r > 0; }
    // Scans the whole texture, so stray marks far from the expected place are counted as well.
    int MarkedCount() const {
        int n = 0;
        for (int y = 0; y < 2048; ++y)
            for (int x = 0; x < 256; ++x)
                n += Marked(x, y);
        return n;
    }
    /// The world point of a pixel centre.
    Vec3 WorldOf(float px, float py) const {
        // 256 pixels span 15 units across and 2048 span 120 along z. With the offset at -5, pixel
        // (100, 100) is x -1.64, z 109.14. The current offset is used, so after a scroll the same
        // pixel gives another world point.
        return Vec3((px / 256.0f - 0.5f) * 15.0f, 0, stamps->mapOffsetZ() + (1.0f - py / 2048.0f) * 120.0f);
    }
    ShaderGlobals& globals() { return t.world.Service<Graphics>().globals(); }

    GameTestWorld t;
    SceneObject* camera = nullptr;
    StampMapRenderer* stamps = nullptr;
};

TEST_F(StampMapRendererTest, ADotCoversTheSquareAroundItsPixel) {
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_Stamp_OffsetZ"), -5.0f);
    EXPECT_EQ(globals().GetTexture("_Global_Stamp_Texture"), stamps->stampTexture());
    EXPECT_FLOAT_EQ(globals().GetVector("_Global_Stamp_TexelSize").w, 1.0f / 2048);
    EXPECT_EQ(stamps->stampTexture()->width(), 256);
    EXPECT_EQ(stamps->stampTexture()->height(), 2048);
    EXPECT_EQ(stamps->stampTexture()->format(), TextureFormat::R8);

    const Vec3 at = WorldOf(100, 100);
    ASSERT_NEAR(stamps->PixelOf(Vec2(at.x, at.z)).x, 100, 1e-3);
    // A width of 9 around pixel 100 reaches 4 to each side, 96 to 104, which makes 9 * 9 = 81
    // marks.
    stamps->AddStamp(at, at, 9, "no_such_brush");  // untextured: the canvas samples white
    EXPECT_EQ(MarkedCount(), 0) << "drawn late in the frame";
    t.Frames(1);
    for (int i = 96; i <= 104; ++i) {
        EXPECT_TRUE(Marked(i, 100)) << i;
        EXPECT_TRUE(Marked(100, i)) << i;
    }
    EXPECT_FALSE(Marked(95, 100));
    EXPECT_FALSE(Marked(105, 100));
    EXPECT_FALSE(Marked(100, 95));
    EXPECT_FALSE(Marked(100, 105));
    EXPECT_EQ(MarkedCount(), 81);
}

TEST_F(StampMapRendererTest, AStrokeRunsBetweenItsEndsWithHalfItsWidthAsCaps) {
    stamps->AddStamp(WorldOf(50, 500), WorldOf(150, 500), 8, "no_such_brush");
    // Rows 3000 and 2500 lie past the last row, 2047, so this stroke must add nothing to the
    // count.
    stamps->AddStamp(WorldOf(20, 3000), WorldOf(200, 2500), 8, "no_such_brush");  // below the window
    t.Frames(1);
    for (int x : {47, 100, 153})
        EXPECT_TRUE(Marked(x, 500)) << x;
    EXPECT_FALSE(Marked(44, 500));
    EXPECT_FALSE(Marked(156, 500));
    EXPECT_TRUE(Marked(100, 497));
    EXPECT_FALSE(Marked(100, 505));
    const int stroke = MarkedCount();
    // 100 pixels between the ends plus a cap of 4 at each make 108, times a width of 8. The
    // tolerance covers rounding at the border.
    EXPECT_NEAR(stroke, 108 * 8, 16);

    stamps->AddStamp(WorldOf(100, -10), WorldOf(120, -300), 8, "no_such_brush");  // past the far edge
    t.Frames(1);
    // An equal count shows two things: the stroke beyond row 0 left no mark, and the earlier one
    // survived a further frame.
    EXPECT_EQ(MarkedCount(), stroke);
}

TEST_F(StampMapRendererTest, TheWindowScrollsOneStepAFrameAndTheMarksMoveDown) {
    t.Frames(1);
    // The window at -5 stays for a camera at 12.9 and moves for one at 13.1, so the step falls due
    // when the camera is about 18 ahead of the offset.
    camera->transform().setPosition(Vec3(0, 0, 12.9f));
    t.Frames(1);
    EXPECT_FLOAT_EQ(stamps->mapOffsetZ(), -5.0f);

    const Vec3 at = WorldOf(100, 100);
    stamps->AddStamp(at, at, 9, "no_such_brush");
    t.Frames(1);
    camera->transform().setPosition(Vec3(0, 0, 13.1f));
    t.Frames(1);
    EXPECT_FLOAT_EQ(stamps->mapOffsetZ(), 3.0f);
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_Stamp_OffsetZ"), 3.0f);
    // 8 units are 136.53 pixels: rows 96..104 move to about 233..241.
    EXPECT_FALSE(Marked(100, 100));
    for (int y = 234; y <= 240; ++y)
        EXPECT_TRUE(Marked(100, y)) << y;
    EXPECT_FALSE(Marked(100, 231));
    EXPECT_FALSE(Marked(100, 243));
    // A scroll of 136.53 pixels is not a whole number, so the square may gain or lose about one
    // row of 9.
    EXPECT_NEAR(MarkedCount(), 81, 9);

    camera->transform().setPosition(Vec3(0, 0, 45.0f));  // a jump is caught up step by step
    t.Frames(1);
    EXPECT_FLOAT_EQ(stamps->mapOffsetZ(), 11.0f);
    t.Frames(5);
    // The offset goes 3, 11, 19, 27 and then rests, since 27 + 18 = 45 is where the camera stands;
    // the remaining frames must not push it further.
    EXPECT_FLOAT_EQ(stamps->mapOffsetZ(), 27.0f) << "until the camera is within a step of the window";
}

TEST_F(StampMapRendererTest, ThePoolServesEveryFrameWithoutGrowing) {
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i < 3; ++i)
            stamps->AddStamp(WorldOf(40.0f + 20 * i, 300), WorldOf(40.0f + 20 * i, 310), 4, "no_such_brush");
        t.Frames(1);
    }
    // Twelve stamps were added over four frames, three in each, so a count of 3 means that the
    // objects are reused.
    EXPECT_EQ(stamps->stampCount(), 3);
}

TEST_F(StampMapRendererTest, DestroyReleasesBothTexturesAndClearsTheGlobal) {
    // This shared pointer keeps the texture object alive after the renderer is gone, so its inUse
    // flag can still be read.
    std::shared_ptr<RenderTexture> texture = stamps->stampTexture();
    ASSERT_TRUE(texture->inUse());
    t.world.Destroy(&stamps->object());
    t.Frames(1);
    EXPECT_FALSE(texture->inUse());
    EXPECT_EQ(globals().GetTexture("_Global_Stamp_Texture"), nullptr);
    // Both went back to the pool: the next two requests of the size reuse them.
    Graphics& graphics = t.world.Service<Graphics>();
    // Holding the first while asking for the second makes the pool hand out both released
    // textures, so the order in which it does so does not matter.
    auto a = graphics.GetTemporary(256, 2048, TextureFormat::R8);
    auto b = graphics.GetTemporary(256, 2048, TextureFormat::R8);
    EXPECT_TRUE(a == texture || b == texture);
}

}  // namespace
