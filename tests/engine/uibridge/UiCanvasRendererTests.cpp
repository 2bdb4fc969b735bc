/*
 * Runs whole frames on a null backend and reads back what the canvases handed over. Overlay
 * canvases end up as a list of batches with texture, clip and stencil state; world-space canvases
 * end up as mesh draws in the passes of the cameras that see them. A test builds its widgets,
 * calls RunFrame and inspects the record of that frame, so a later change shows after the next
 * RunFrame. UiCanvasRenderer keeps its own copies of pixel textures and glyph pages and refreshes
 * them after a change. Checks on glyphs depend on a default font and are skipped or relaxed
 * without one.
 */
#include "engine/uibridge/UiCanvasRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/uibridge/InstallUiBridge.h"
#include "support/TempFolder.h"

namespace {

// Four different characters of three UTF-8 bytes each; the glyph counts below rest on there being
// four.
constexpr const char* sChinese = "\xE5\xBC\x80\xE5\xA7\x8B\xE6\xB8\xB8\xE6\x88\x8F";  // 开始游戏

// A 1080 × 1920 screen, an overlay canvas at the reference size and an asset root holding
// two small textures, UI/photo (4 × 2) and UI/panel (8 × 8).
class UiCanvasRendererTest : public ::testing::Test {
protected:
    UiCanvasRendererTest() {
        // The folder has to exist before the PNGs are written into it. Sprites later name them as
        // UI/photo and UI/panel, without Resources/ or the ending.
        std::filesystem::create_directories(mAssets.path() / "Resources/UI");
        Texture photo(4, 2);
        photo.Fill(Color(0.2f, 0.4f, 0.9f));
        photo.WritePng((mAssets.path() / "Resources/UI/photo.png").string());
        Texture panel(8, 8);
        panel.Fill(Color(0.9f, 0.8f, 0.1f));
        panel.WritePng((mAssets.path() / "Resources/UI/panel.png").string());
        world.Service<Resources>().setAssetRoot(mAssets.path());
        world.Service<Screen>().SetSize(1080, 1920);
        canvas = Canvas::CreateOverlay(world, "Canvas", 0, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight);
        InstallUiBridge(world);
    }

    RectTransform& MakeRect(const char* name, Transform* parent, Vec2 size, Vec2 position) {
        SceneObject* o = world.CreateObject(name, parent ? parent : &canvas->transform());
        RectTransform& rt = o->UseTransform<RectTransform>();
        rt.setAnchorMin({0.5f, 0.5f});
        rt.setAnchorMax({0.5f, 0.5f});
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return rt;
    }
    // Without a texture name the image gets no sprite and is drawn plain, which NameOf reports as
    // white.
    Image& MakeImage(const char* name, Transform* parent, Vec2 size, Vec2 position,
                     const char* texture = nullptr, Vec4 border = {}) {
        Image& image = *MakeRect(name, parent, size, position).object().AddComponent<Image>();
        if (texture) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = texture;
            sprite->texture = texture;
            sprite->textureSize = {8, 8};
            sprite->rect = Rect(0, 0, 8, 8);
            sprite->border = border;
            image.setSprite(sprite);
            // border.x alone decides: a border with x at 0 leaves the image unsliced.
            if (border.x > 0) image.setType(ImageType::Sliced);
        }
        return image;
    }
    Text& MakeText(const char* name, Transform* parent, Vec2 size, Vec2 position, const char* text) {
        Text& t = *MakeRect(name, parent, size, position).object().AddComponent<Text>();
        t.setText(text);
        t.setFontSize(60);
        return t;
    }

    // The cast is unchecked and relies on the world's Graphics running on a NullBackend.
    const NullBackend& backend() {
        return static_cast<const NullBackend&>(world.Service<Graphics>().backend());
    }
    static std::string NameOf(const OverlayBatch& b) { return b.texture ? b.texture->name() : "white"; }

    // Declared before world and so destroyed after it: the asset folder outlives the world that
    // reads from it.
    TempFolder mAssets;
    World world;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiCanvasRendererTest, ImagePanelButtonAndChineseTextReachTheBackendAsBatches) {
    MakeImage("Photo", nullptr, {300, 150}, {0, 600}, "UI/photo");
    MakeImage("Panel", nullptr, {600, 400}, {0, 100}, "UI/panel", Vec4(2, 2, 2, 2));
    Image& buttonImage = MakeImage("Button", nullptr, {400, 120}, {0, -300});
    buttonImage.object().AddComponent<Button>();
    MakeText("Label", &buttonImage.transform(), {400, 120}, {}, sChinese);
    MakeText("Title", nullptr, {800, 100}, {0, -600}, sChinese);
    world.RunFrame(1.0 / 60);
    // Tested after the frame, so a machine without the font still runs a frame with text in it.
    if (!world.Service<TextService>().defaultFont()) GTEST_SKIP() << "no CJK font on this machine";

    // The button's label and the title share the glyph page, so they draw as one batch.
    const auto& batches = backend().lastOverlayBatches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(backend().lastOverlayLayerCount(), 1u);
    std::vector<std::string> names;
    for (const OverlayBatch& b : batches) {
        names.push_back(NameOf(b));
        EXPECT_EQ(b.kind, OverlayBatchKind::Draw);
        EXPECT_FALSE(b.clipEnabled);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"UI/photo", "UI/panel", "white", "GlyphPage0"}));
    EXPECT_EQ(batches[0].indexCount, 6u);
    // A border of 2 on each side cuts the 8 × 8 sprite into three columns and three rows, each
    // piece a quad of six indices.
    EXPECT_EQ(batches[1].indexCount, 9u * 6u) << "nine slices";
    // Label and title have four characters each: 8 quads of 6 indices, 48 in one batch.
    EXPECT_EQ(batches[3].indexCount, 8u * 6u) << "four glyphs twice";
    EXPECT_EQ(batches[0].texture->width(), 4) << "the PNG loaded through the resource store";

    // The glyph page is handed over as coverage, row for row.
    const Texture& glyphs = *batches[3].texture;
    const GlyphPage& page = world.Service<TextService>().atlas().page(0);
    EXPECT_EQ(glyphs.format(), TextureFormat::R8);
    EXPECT_TRUE(glyphs.data() == page.alpha);
    EXPECT_TRUE(std::any_of(page.alpha.begin(), page.alpha.end(), [](uint8_t a) { return a > 128; }));

    // Switched off, the canvas draws nothing, and the backend hears that too.
    canvas->object().SetActive(false);
    // The backend's record is of the last frame, so one has to run before the empty list can show.
    world.RunFrame(1.0 / 60);
    EXPECT_TRUE(backend().lastOverlayBatches().empty());
    EXPECT_EQ(backend().lastOverlayLayerCount(), 0u);
}

TEST_F(UiCanvasRendererTest, PixelTexturesAndGlyphPagesAreCopiedAgainWhenTheyChange) {
    auto pixels = std::make_shared<PixelTexture>("Runtime", 2, 2);
    pixels->Fill({10, 20, 30, 255});
    RawImage& raw = *MakeRect("Raw", nullptr, {100, 100}, {0, 0}).object().AddComponent<RawImage>();
    raw.setTexture(pixels);
    Text& text = MakeText("Title", nullptr, {800, 100}, {0, -600}, sChinese);
    world.RunFrame(1.0 / 60);

    UiCanvasRenderer& renderer = world.Service<UiCanvasRenderer>();
    // Names the same pixel texture the raw image shows, so TextureFor returns the copy used for
    // drawing.
    UiTextureKey key;
    key.kind = UiTextureKey::Kind::Pixels;
    key.pixels = pixels;
    const auto copy = renderer.TextureFor(key);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPixel(1, 1).ToRgba32(), (Rgba32{10, 20, 30, 255}));
    // The copy's version tells whether it was written again: it must stand still over an idle
    // frame and grow after Apply.
    const uint32_t copied = copy->version();
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(copy->version(), copied) << "an unchanged texture is not copied (nor uploaded) again";

    // SetPixel touches the pixel texture alone; the copy follows once Apply has been called and a
    // frame has run.
    pixels->SetPixel(1, 1, {200, 0, 0, 255});
    EXPECT_EQ(copy->GetPixel(1, 1).ToRgba32(), (Rgba32{10, 20, 30, 255})) << "not before Apply";
    pixels->Apply();
    world.RunFrame(1.0 / 60);
    // The same Texture object is refreshed in place, so what already points at it shows the new
    // pixels.
    EXPECT_EQ(renderer.TextureFor(key), copy);
    EXPECT_EQ(copy->GetPixel(1, 1).ToRgba32(), (Rgba32{200, 0, 0, 255}));
    EXPECT_GT(copy->version(), copied);

    // The pixel texture part above needs no font, so the skip waits until here.
    if (!world.Service<TextService>().defaultFont()) GTEST_SKIP() << "no CJK font on this machine";
    key = {};
    key.kind = UiTextureKey::Kind::GlyphPage;
    key.page = 0;
    const auto page = renderer.TextureFor(key);
    const uint32_t before = page->version();
    // Neither character is in sChinese, so both have to be added to the page and its copy must
    // follow.
    text.setText("\xE8\xB5\x9B\xE8\xBD\xA6");  // 赛车: new glyphs land on the page
    world.RunFrame(1.0 / 60);
    EXPECT_GT(page->version(), before);
    EXPECT_TRUE(page->data() == world.Service<TextService>().atlas().page(0).alpha);
}

TEST_F(UiCanvasRendererTest, MasksClipsMissingTexturesAndWorldCanvases) {
    Image& stencil = MakeImage("Stencil", nullptr, {400, 400}, {0, 0});
    // The mask shape is hidden, yet it still has to write the stencil: that gives a batch with
    // colour writing off.
    stencil.object().AddComponent<Mask>()->setShowMaskGraphic(false);
    MakeImage("Inside", &stencil.transform(), {100, 100}, {0, 0}, "UI/missing");
    RectTransform& clipper = MakeRect("Clipper", nullptr, {200, 100}, {0, 500});
    clipper.object().AddComponent<RectMask>();
    // Larger than the clipper's 200 × 100, so the clip has something to cut.
    MakeImage("Clipped", &clipper, {300, 300}, {0, 0});

    SceneObject* inWorld = world.CreateObject("WorldCanvas");
    inWorld->UseTransform<RectTransform>();
    // World space, so it must add neither a layer nor a batch to the overlay counts below.
    inWorld->AddComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    MakeImage("Sign", &inWorld->transform(), {1, 1}, {0, 0});
    world.RunFrame(1.0 / 60);

    EXPECT_EQ(backend().lastOverlayLayerCount(), 1u) << "world canvases stand in the scene, not the overlay";
    const auto& b = backend().lastOverlayBatches();
    ASSERT_EQ(b.size(), 4u);
    // The mask's three batches must come in this order: write the shape at depth 0, draw the child
    // at depth 1, then pop from depth 1. The pop keeps the mask from reaching the Clipped image,
    // which is no child of it.
    EXPECT_EQ(b[0].kind, OverlayBatchKind::StencilWrite);
    EXPECT_FALSE(b[0].colorWrite);
    EXPECT_EQ(b[0].stencilDepth, 0);
    EXPECT_EQ(b[1].kind, OverlayBatchKind::Draw);
    EXPECT_EQ(b[1].stencilDepth, 1);
    EXPECT_EQ(b[1].texture, nullptr) << "a texture the store cannot find draws plain";
    EXPECT_EQ(b[2].kind, OverlayBatchKind::StencilPop);
    EXPECT_EQ(b[2].stencilDepth, 1);
    EXPECT_TRUE(b[3].clipEnabled);
    // The clipper is 200 × 100 canvas units at scale 1, 500 above the screen's centre.
    EXPECT_NEAR(b[3].clipRect.x, 440.0f, 0.5f);
    // x is 540 - 200 / 2 = 440; y is 960 + 500 - 100 / 2 = 1410, counted upwards from the bottom
    // of the screen.
    EXPECT_NEAR(b[3].clipRect.y, 1410.0f, 0.5f);
    EXPECT_NEAR(b[3].clipRect.width, 200.0f, 0.5f);
    EXPECT_NEAR(b[3].clipRect.height, 100.0f, 0.5f);
}

TEST_F(UiCanvasRendererTest, WorldCanvasesAreDrawnInTheSceneByTheCamerasThatSeeTheirLayer) {
    SceneObject* eye = world.CreateObject("MainCamera");
    eye->AddComponent<Camera>();
    SceneObject* blind = world.CreateObject("OtherCamera");
    blind->AddComponent<Camera>()->setCullingMask(1u << 3);  // not the canvas's layer

    // A 2 × 1 m sign 10 m ahead: a plain backing, a label on it, and a mask that hides its shape.
    SceneObject* sign = world.CreateObject("Sign");
    sign->setLayer(5);
    RectTransform& rt = sign->UseTransform<RectTransform>();
    rt.setSizeDelta({200, 100});
    rt.setLocalScale({0.01f, 0.01f, 0.01f});  // canvas units are centimetres
    rt.setPosition({0, 2, 10});
    sign->AddComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    MakeImage("Backing", &rt, {200, 100}, {0, 0}, "UI/panel");
    Image& hidden = MakeImage("Hidden", &rt, {50, 50}, {0, 0});
    hidden.object().AddComponent<Mask>()->setShowMaskGraphic(false);
    MakeText("Label", &rt, {200, 100}, {0, 0}, sChinese);
    world.RunFrame(1.0 / 60);

    EXPECT_TRUE(backend().lastOverlayBatches().empty()) << "none of the sign over the screen";
    const auto& passes = backend().lastFrame();
    ASSERT_EQ(passes.size(), 2u);
    // The passes are told apart by camera name, so their order does not matter.
    const auto& seen = passes[0].cameraName == "MainCamera" ? passes[0] : passes[1];
    const auto& other = passes[0].cameraName == "MainCamera" ? passes[1] : passes[0];
    EXPECT_TRUE(other.draws.empty()) << "a camera that does not see the layer draws none of it";
    // Without a font the label has no glyphs, so the backing is the one draw left.
    const bool font = bool(world.Service<TextService>().defaultFont());
    ASSERT_EQ(seen.draws.size(), font ? 2u : 1u) << "backing and label; the hidden mask shape is left out";

    const MeshDraw& backing = seen.draws[0];
    EXPECT_EQ(backing.layer, 5);
    EXPECT_EQ(backing.material->shader()->name(), "UI/Default");
    EXPECT_EQ(backing.material->renderQueue(), Shader::sTransparentQueue)
        << "drawn see-through, back to front";
    ASSERT_TRUE(backing.material->mainTexture());
    EXPECT_EQ(backing.material->mainTexture()->name(), "UI/panel");
    // The mesh is already in world space: x is 0 ± 1, y is 2 ± 0.5 and z is 10, from the 200 × 100
    // size at scale 0.01.
    const Bounds box = backing.mesh->bounds();  // world metres: the sign where it stands
    EXPECT_NEAR(box.Min().x, -1.0f, 1e-3f);
    EXPECT_NEAR(box.Max().x, 1.0f, 1e-3f);
    EXPECT_NEAR(box.Min().y, 1.5f, 1e-3f);
    EXPECT_NEAR(box.Max().y, 2.5f, 1e-3f);
    EXPECT_NEAR(box.center.z, 10.0f, 1e-3f);
    if (font) {
        const MeshDraw& label = seen.draws[1];
        EXPECT_EQ(label.mesh, backing.mesh) << "one mesh per canvas, a submesh per batch";
        EXPECT_EQ(label.submesh, 1);
        ASSERT_TRUE(label.material->mainTexture());
        EXPECT_EQ(label.material->mainTexture()->format(), TextureFormat::R8) << "a glyph page";
    }

    // Moved this frame, drawn where it is this frame.
    rt.setPosition({0, 2, 30});
    // A single frame: vertices kept from the last one would still be centred at z 10.
    world.RunFrame(1.0 / 60);
    // At least one pass must have draws, or the loops below would check nothing.
    ASSERT_FALSE(backend().lastFrame()[0].draws.empty() && backend().lastFrame()[1].draws.empty());
    for (const auto& pass : backend().lastFrame())
        for (const MeshDraw& d : pass.draws)
            EXPECT_NEAR(d.mesh->bounds().center.z, 30.0f, 1e-3f);
}

TEST_F(UiCanvasRendererTest, ARawImageShowsARenderersTextureAsItIs) {
    auto target = std::make_shared<Texture>(4, 4);
    RawImage& raw = *MakeRect("Video", nullptr, {100, 100}, {0, 0}).object().AddComponent<RawImage>();
    // Both textures are set, and the rendered one has to win.
    raw.setTexture(std::make_shared<PixelTexture>("Hidden", 1, 1));
    raw.setRenderedTexture(target);
    world.RunFrame(1.0 / 60);
    // Batches are matched by pointer, since a copy could have the same size and pixels.
    bool found = false;
    for (const OverlayLayer& layer : world.Service<UiCanvasRenderer>().lastLayers())
        for (const OverlayBatch& batch : layer.batches)
            found = found || batch.texture == target;
    EXPECT_TRUE(found) << "the texture itself, not a copy, and ahead of the pixel texture";
}
