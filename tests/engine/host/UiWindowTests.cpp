/*
 * Draws a test canvas over the 3D test scene in a real window and compares the pixels with rects
 * computed without one. BuildCanvas creates the interface, a forced layout at the window's size
 * yields the expected rects, and WindowShot then captures the picture from the same world.
 * PixelsOff counts samples that miss a colour inside a rect, while PixelsLike counts pixels that
 * have it, to find leaks and glyphs. The order matters: images on disk, asset root, scene and
 * canvas, layout, then the window.
 */
#include "engine/host/SdlHost.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"
#include "support/WindowShot.h"

namespace {

// Any two of these seven colours differ by about 0.4 or more in some channel, well above the
// largest tolerance of 0.1, so a matching pixel cannot belong to another of the test images. A new
// colour should keep that distance.
constexpr Color sPhotoColor{0.1f, 0.85f, 0.25f, 1.0f};     // the photo's lower half
constexpr Color sPhotoTopColor{0.95f, 0.45f, 0.1f, 1.0f};  // and its upper half
constexpr Color sMaskedColor{0.1f, 0.9f, 0.9f, 1.0f};
constexpr Color sClippedColor{0.6f, 0.1f, 0.9f, 1.0f};
constexpr Color sPanelColor{0.95f, 0.85f, 0.1f, 1.0f};
constexpr Color sButtonColor{0.15f, 0.3f, 0.95f, 1.0f};
constexpr Color sTextColor{1.0f, 0.0f, 1.0f, 1.0f};

// The largest difference over red, green and blue; alpha is ignored.
float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Screen pixels covered by a rect of an overlay canvas (world units are pixels there).
Rect ScreenRect(const RectTransform& rt) {
    // Corners 0 and 2 are diagonally opposite, the minimum and the maximum, which is enough for a
    // rect that is not rotated.
    Vec3 c[4];
    rt.GetWorldCorners(c);
    return Rect::FromMinMax(Vec2(c[0].x, c[0].y), Vec2(c[2].x, c[2].y));
}

// The test canvas over the render test scene: a photo (a PNG by resource path), a sliced
// panel, a button, a line of Chinese, and an image larger than the stencil mask and the
// rect mask it sits in, laid out against the 1080 × 1920 reference.
struct TestCanvas {
    // All six pointers are null until BuildCanvas sets them. They point at transforms of objects
    // in the world and own nothing, so they must not be used after it is gone.
    RectTransform* stencil = nullptr;
    RectTransform* clipper = nullptr;
    RectTransform* photo = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* button = nullptr;
    RectTransform* line = nullptr;
};

// The object's transform is swapped for a RectTransform before anything else, because size and
// anchored position belong to that kind. The reference returned is to the swapped-in transform.
RectTransform& MakeRect(World& world, const char* name, Transform& parent, Vec2 size, Vec2 position) {
    RectTransform& rt = world.CreateObject(name, &parent)->UseTransform<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(position);
    return rt;
}

// With a null texture the image gets no sprite and shows as a plain rect in its own colour. A
// border whose x is above 0 also switches the image to sliced drawing; the default border leaves
// the type alone.
Image& MakeImage(World& world, const char* name, Transform& parent, Vec2 size, Vec2 position,
                 const char* texture, Vec4 border = {}) {
    Image& image = *MakeRect(world, name, parent, size, position).object().AddComponent<Image>();
    if (texture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = texture;
        // This is a resource path without folder or extension: "UI/photo" stands for
        // Resources/UI/photo.png under the asset root. The 16 × 16 size below must match the PNGs
        // the test writes.
        sprite->texture = texture;
        sprite->textureSize = {16, 16};
        sprite->rect = Rect(0, 0, 16, 16);
        sprite->border = border;
        image.setSprite(sprite);
        if (border.x > 0) image.setType(ImageType::Sliced);
    }
    return image;
}

TestCanvas BuildCanvas(World& world) {
    Canvas* canvas =
        Canvas::CreateOverlay(world, "Canvas", 0, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight);
    Transform& root = canvas->transform();
    TestCanvas t;
    // The cast holds because MakeRect gave the object a RectTransform; it would be undefined
    // behaviour for an object that kept a plain Transform.
    t.photo = &static_cast<RectTransform&>(
        MakeImage(world, "Photo", root, {360, 240}, {-250, 650}, "UI/photo").transform());
    t.panel = &static_cast<RectTransform&>(
        MakeImage(world, "Panel", root, {500, 300}, {200, 600}, "UI/panel", Vec4(4, 4, 4, 4)).transform());
    Image& buttonImage = MakeImage(world, "Button", root, {480, 140}, {0, -500}, nullptr);
    buttonImage.setColor(sButtonColor);
    buttonImage.object().AddComponent<Button>()->setTargetGraphic(&buttonImage);
    t.button = &static_cast<RectTransform&>(buttonImage.transform());
    t.line = &MakeRect(world, "Line", root, {900, 120}, {0, -750});
    Text& text = *t.line->object().AddComponent<Text>();
    text.setText("\xE6\xAC\xA2\xE8\xBF\x8E\xE6\x9D\xA5\xE5\x88\xB0\xE6\x91\xA9\xE6\x89\x98\xE5\xA4\xA7\xE4"
                 "\xB9\xB1\xE6\x96\x97");
    text.setFontSize(80);
    text.setAlignment(TextAnchor::MiddleCenter);
    text.setColor(sTextColor);

    // The child is 400 × 300 in a 200 × 100 mask, so it overhangs by 100 units on every side.
    // Without masking it would cover the bands RingAround checks a few pixels outside. The clipper
    // below uses the same sizes.
    Image& stencil = MakeImage(world, "Stencil", root, {200, 100}, {-250, 150}, nullptr);
    stencil.object().AddComponent<Mask>()->setShowMaskGraphic(false);
    MakeImage(world, "Masked", stencil.transform(), {400, 300}, {}, nullptr).setColor(sMaskedColor);
    t.stencil = &static_cast<RectTransform&>(stencil.transform());
    t.clipper = &MakeRect(world, "Clipper", root, {200, 100}, {250, 150});
    t.clipper->object().AddComponent<RectMask>();
    MakeImage(world, "Clipped", *t.clipper, {400, 300}, {}, nullptr).setColor(sClippedColor);
    return t;
}

// Every pixel of r, shrunk by inset, is within tolerance of want.
int PixelsOff(const Texture& shot, Rect r, float inset, Color want, float tolerance) {
    // Samples every second pixel in x and y and returns the number of misses, so 0 means a match.
    // The inset keeps blended edge pixels out; a rect no larger than twice the inset has no
    // samples and also gives 0.
    int off = 0;
    for (int y = int(std::ceil(r.y + inset)); y < int(r.y + r.height - inset); y += 2)
        for (int x = int(std::ceil(r.x + inset)); x < int(r.x + r.width - inset); x += 2)
            if (Distance(shot.GetPixel(x, y), want) > tolerance) ++off;
    return off;
}

// Bands 3 px wide, 3 px outside each edge of r.
std::vector<Rect> RingAround(Rect r) {
    // The 3 px gap keeps edge blending from counting as a leak: the left band covers x - 6 to x -
    // 3. The corners are not covered.
    return {{r.x - 6, r.y, 3, r.height},
            {r.x + r.width + 3, r.y, 3, r.height},
            {r.x, r.y - 6, r.width, 3},
            {r.x, r.y + r.height + 3, r.width, 3}};
}

// Looks at every pixel, unlike PixelsOff, so that a thin leak or a glyph stroke is not stepped
// over and the count can be compared with an area.
int PixelsLike(const Texture& shot, Rect r, Color want, float tolerance) {
    int like = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x)
            if (Distance(shot.GetPixel(x, y), want) <= tolerance) ++like;
    return like;
}

TEST(UiWindow, TheCanvasIsDrawnOverTheSceneWhereTheHeadlessLayoutPutsIt) {
    struct Case {
        int width;
        int height;
    };
    // Both sizes have the reference's 9:16 shape, at scales 0.5 and 1, so fitting by width or by
    // height gives the same layout.
    for (const Case c : {Case{540, 960}, Case{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TempFolder assets;
        std::filesystem::create_directories(assets.path() / "Resources/UI");
        Texture photo(16, 16), panel(16, 16);
        photo.Fill(sPhotoColor);
        // Rows 8 to 15 are the upper half, as y counts up from the bottom. Two different halves
        // make a vertically flipped picture fail, which a plain fill would not.
        for (int y = 8; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                photo.SetPixel(x, y, sPhotoTopColor);
        panel.Fill(sPanelColor);
        ASSERT_TRUE(photo.WritePng((assets.path() / "Resources/UI/photo.png").string()));
        ASSERT_TRUE(panel.WritePng((assets.path() / "Resources/UI/panel.png").string()));

        World world;
        world.Service<Resources>().setAssetRoot(assets.path());
        RenderTestScene::Build(world);
        const TestCanvas ui = BuildCanvas(world);
        // GTEST_SKIP returns from the whole test, so a missing font also skips the sizes still to
        // come.
        if (!world.Service<TextService>().defaultFont()) GTEST_SKIP() << "no CJK font on this machine";
        // The headless layout at the window's size, before any window exists.
        world.Service<Screen>().SetSize(c.width, c.height);
        // The rects are read only after this layout pass, which has to follow SetSize. They are
        // copied as values, so nothing the window run does can alter what is expected.
        Canvas::ForceUpdateCanvases(world);
        const Rect photoRect = ScreenRect(*ui.photo), panelRect = ScreenRect(*ui.panel);
        const Rect buttonRect = ScreenRect(*ui.button), lineRect = ScreenRect(*ui.line);
        const Rect stencilRect = ScreenRect(*ui.stencil), clipRect = ScreenRect(*ui.clipper);

        SdlHost::Options options;
        options.width = c.width;
        options.height = c.height;
        const auto shot = WindowShot(world, 10, options);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->width(), c.width);
        ASSERT_EQ(shot->height(), c.height);

        // Upright: the PNG's upper half on top. The bilinear seam between them is left out.
        const float half = photoRect.height / 2;
        // At 540 × 960 the photo is 120 px high, so half is 60 and seam is 12, leaving 48 px to
        // check in each part. A texel covers 7.5 px there, so the blend between the colours stays
        // well inside the gap.
        const float seam = half * 0.2f;
        const Rect lower{photoRect.x, photoRect.y, photoRect.width, half - seam};
        const Rect upper{photoRect.x, photoRect.y + half + seam, photoRect.width, half - seam};
        EXPECT_EQ(PixelsOff(*shot, lower, 2, sPhotoColor, 0.03f), 0) << "the PNG's lower half";
        EXPECT_EQ(PixelsOff(*shot, upper, 2, sPhotoTopColor, 0.03f), 0) << "the PNG's upper half";
        // The panel texture is a single colour, so this proves that the slices leave no holes, not
        // how wide the borders are.
        EXPECT_EQ(PixelsOff(*shot, panelRect, 2, sPanelColor, 0.03f), 0) << "the sliced panel fills its rect";
        EXPECT_EQ(PixelsOff(*shot, buttonRect, 2, sButtonColor, 0.03f), 0)
            << "the button's colour fills its rect";
        // Just outside the button the scene shows through.
        for (const Rect& r : RingAround(buttonRect))
            EXPECT_EQ(PixelsLike(*shot, r, sButtonColor, 0.03f), 0) << "button colour outside its rect";

        // The images under the masks show only inside them (the stencil mask's own graphic is hidden).
        EXPECT_EQ(PixelsOff(*shot, stencilRect, 2, sMaskedColor, 0.03f), 0);
        EXPECT_EQ(PixelsOff(*shot, clipRect, 2, sClippedColor, 0.03f), 0);
        for (const Rect& r : RingAround(stencilRect))
            EXPECT_EQ(PixelsLike(*shot, r, sMaskedColor, 0.1f), 0) << "stencil mask leaks";
        for (const Rect& r : RingAround(clipRect))
            EXPECT_EQ(PixelsLike(*shot, r, sClippedColor, 0.1f), 0) << "rect mask leaks";

        // The Chinese line puts glyph pixels in its rect and none above or below it.
        const float scale = float(c.height) / 1920.0f;
        const int glyphPixels = PixelsLike(*shot, lineRect, sTextColor, 0.1f);
        // Glyph area grows with the square of the scale: at 960 high the scale is 0.5 and the
        // limit is 2000 × 0.25 = 500 pixels.
        EXPECT_GT(glyphPixels, int(2000 * scale * scale)) << "ten 80-unit glyphs";
        EXPECT_LT(glyphPixels, int(lineRect.width * lineRect.height * 0.6f)) << "glyphs, not a filled box";
        EXPECT_EQ(PixelsLike(*shot, {lineRect.x, lineRect.y + lineRect.height + 2, lineRect.width, 40},
                             sTextColor, 0.1f),
                  0);
    }
}

}  // namespace
