/*
 * Runs small worlds in a window and checks the pixels and counters that come out of the GL
 * backend. The first two tests drive the window through SdlHost and let a component act and record
 * in a chosen frame; the test body reads those records once Run has returned. The other tests
 * build a scene, take a picture of it with WindowShot and compare sampled pixels. Colours are
 * compared with a margin, so the tests rest on clear differences and not on exact shading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/host/SdlHost.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/Vignette.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/WindowShot.h"

namespace {

// Looks at the GL backend while the window runs: how many copies came back and what the
// target texture holds, at the third frame.
class Probe final : public Component {
public:
    // The test sets this before the host runs, because LateUpdate uses it without a null check.
    std::shared_ptr<RenderTexture> target;
    // -1 means nothing was recorded. If the third frame never came or the backend were another
    // one, the expected 0, 1 and 2 would fail instead of matching by accident.
    int readBacksBefore = -1, readBacksAfter = -1, culled = -1;
    Color pixel;

    void LateUpdate(float) override {
        // Acts in the third call alone: two frames have been drawn into the target by then, and
        // later frames leave the record as it is.
        if (++mFrames != 3) return;
        auto* gl = dynamic_cast<GlBackend*>(&world().Service<Graphics>().backend());
        if (!gl) return;
        // Taken before the first GetPixel, since that read is what raises the count.
        readBacksBefore = gl->readBacks();
        pixel = target->GetPixel(8, 8);
        // The value is dropped; a second read at another place shows that one fetch brings back
        // the whole texture and not a single pixel.
        target->GetPixel(9, 9);
        readBacksAfter = gl->readBacks();
        culled = gl->lastFrameStats().culled;
    }

private:
    int mFrames = 0;
};

TEST(GlBackendWindow, TargetTexturesComeBackOnlyWhenReadAndUnseenObjectsAreSkipped) {
    World world;
    SceneObject* main = world.CreateObject("MainCamera");
    main->setTag(Camera::sMainTag);
    main->AddComponent<Camera>();
    SceneObject* side = world.CreateObject("TargetCamera");
    auto* camera = side->AddComponent<Camera>();
    // A plain red clear gives the target a known content without drawing any object, so every
    // pixel should read red 1 and green 0.
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor({1, 0, 0, 1});
    auto target = std::make_shared<RenderTexture>(16, 16, TextureFormat::RGBA32, false, "Target");
    camera->setTargetTexture(target);
    // Behind both cameras: never drawn.
    MeshPrimitives::CreateObject(world, PrimitiveType::Cube)->transform().setPosition({0, 0, -20});
    auto* probe = world.CreateObject("Probe")->AddComponent<Probe>();
    probe->target = target;

    SdlHost::Options options;
    options.audio = false;
    SdlHost host(options);
    // Five frames carry the probe past its third one; with fewer than three its fields would stay
    // at -1.
    ASSERT_EQ(host.Run(world, 5), 0);
    EXPECT_EQ(probe->readBacksBefore, 0) << "two frames drawn into the target, nobody looked";
    EXPECT_EQ(probe->readBacksAfter, 1) << "the first read fetches, the next one reuses it";
    EXPECT_NEAR(probe->pixel.r, 1.0f, 0.01f);
    EXPECT_NEAR(probe->pixel.g, 0.0f, 0.01f);
    EXPECT_EQ(probe->culled, 2) << "the cube, once for each camera";
    // Read after Run has returned. The test's own shared pointer keeps the texture object alive,
    // and its pixels must have been brought back before the window went.
    EXPECT_NEAR(target->GetPixel(0, 0).r, 1.0f, 0.01f) << "a closing window leaves the last result behind";
}

// Renders a switched-off camera into a texture of its own in the middle of a frame.
class RenderOnce final : public Component {
public:
    // Not owned: the world holds the camera. It has to be set before the second Update, which
    // dereferences it.
    Camera* camera = nullptr;
    std::shared_ptr<RenderTexture> target;
    Color pixel;

    void Update(float) override {
        if (++mFrames != 2) return;
        // The target is set only around this one render and taken away again, so the camera
        // doesn't hold on to the texture afterwards.
        camera->setTargetTexture(target);
        world().Service<Graphics>().RenderCameraOnce(*camera);
        camera->setTargetTexture(nullptr);
        // Read in the same Update as the render, so the result has to be there at once and not at
        // the end of the frame.
        pixel = target->GetPixel(4, 4);
    }

private:
    int mFrames = 0;
};

TEST(GlBackendWindow, ACameraKeptOffRendersOnceWhenAsked) {
    World world;
    SceneObject* main = world.CreateObject("MainCamera");
    main->setTag(Camera::sMainTag);
    main->AddComponent<Camera>();
    auto* camera = world.CreateObject("SnapshotCamera")->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor({0, 1, 0, 1});
    // Switched off, so the green in the texture should come from the explicit call and not from
    // the regular drawing of cameras.
    camera->setEnabled(false);
    auto* once = world.CreateObject("Once")->AddComponent<RenderOnce>();
    once->camera = camera;
    once->target = std::make_shared<RenderTexture>(8, 8, TextureFormat::RGBA32, true, "Once");
    // Red beforehand tells the outcomes apart: still red means nothing was rendered, green means
    // the camera cleared the texture.
    once->target->Fill({1, 0, 0, 1});

    SdlHost::Options options;
    options.audio = false;
    SdlHost host(options);
    ASSERT_EQ(host.Run(world, 4), 0);
    EXPECT_NEAR(once->pixel.g, 1.0f, 0.01f) << "the camera's clear colour, not what the texture held";
    EXPECT_NEAR(once->pixel.r, 0.0f, 0.01f);
}

TEST(GlBackendWindow, AWorldCanvasIsDrawnWhereItStandsInFrontOfWhatIsBehindIt) {
    World world;
    SceneObject* eye = world.CreateObject("MainCamera");
    eye->setTag(Camera::sMainTag);
    auto* camera = eye->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor({0, 0, 0, 1});
    // A wall 20 m ahead, and 10 m ahead a 4 m wide red panel on the left half of the view.
    SceneObject* wall = MeshPrimitives::CreateObject(world, PrimitiveType::Cube);
    wall->transform().setPosition({0, 0, 20});
    // At 20 m a 60 degree view is about 23 m high and narrower than that in portrait, so a 40 m
    // wall leaves no background showing.
    wall->transform().setLocalScale({40, 40, 1});
    SceneObject* sign = world.CreateObject("Sign");
    RectTransform& rt = sign->UseTransform<RectTransform>();
    // 400 units at a scale of 0.01 make 4 m; centred on x = -2.5 that reaches from -4.5 to -0.5.
    rt.setSizeDelta({400, 400});
    rt.setLocalScale({0.01f, 0.01f, 0.01f});
    rt.setPosition({-2.5f, 0, 10});
    sign->AddComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    SceneObject* panel = world.CreateObject("Panel", &rt);
    RectTransform& prt = panel->UseTransform<RectTransform>();
    prt.setSizeDelta({400, 400});
    panel->AddComponent<Image>()->setColor({1, 0, 0, 1});

    const auto shot = WindowShot(world, 3);
    ASSERT_TRUE(shot);
    // The panel covers x -4.5..-0.5 m at 10 m: left of the middle, on the centre line.
    const Color onPanel = shot->GetPixel(shot->width() * 3 / 10, shot->height() / 2);
    // Half the view is about 3.25 m wide at 10 m, so 0.7 of the width lies near x = +1.3, clear of
    // the panel's edge at -0.5; 0.3 lies near -1.3, on the panel.
    const Color beside = shot->GetPixel(shot->width() * 7 / 10, shot->height() / 2);
    EXPECT_GT(onPanel.r, 0.9f);
    EXPECT_LT(onPanel.g, 0.1f);
    // Grey has nearly equal red and green, while the panel's red would give a difference close to
    // 1.
    EXPECT_LT(beside.r - beside.g, 0.1f) << "the grey wall, not the panel";
    EXPECT_GT(beside.g, 0.1f) << "the wall is lit, not the background";
}

TEST(GlBackendWindow, TheTintShaderBlendsItsColourInByItsAlpha) {
    World world;
    SceneObject* eye = world.CreateObject("MainCamera");
    eye->setTag(Camera::sMainTag);
    auto* camera = eye->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor({0, 0, 0, 1});
    world.CreateObject("Sun")->AddComponent<Light>()->setLightType(LightType::Directional);
    Graphics& graphics = world.Service<Graphics>();
    // Left to right: no tint (alpha 0, however yellow), a full red tint, the plain diffuse shader.
    const std::pair<const char*, Color> looks[] = {{"Custom/Curved Tint", Color(1, 1, 0, 0)},
                                                   {"Custom/Curved Tint", Color(1, 0, 0, 1)},
                                                   {"Custom/Curved Diffuse", Color(1, 1, 1, 1)}};
    for (int i = 0; i < 3; ++i) {
        SceneObject* cube = MeshPrimitives::CreateObject(world, PrimitiveType::Cube);
        // The cubes stand at x = -1.6, 0 and 1.6. At 1.2 m wide they leave gaps of 0.4 m, so no
        // sample can fall on a neighbour.
        cube->transform().setPosition({float(i - 1) * 1.6f, 0, 8});
        cube->transform().setLocalScale({1.2f, 1.2f, 1.2f});
        // A material for each cube, since the colour belongs to the material and a shared one
        // would show the last colour on all three.
        auto material = std::make_shared<Material>(graphics.FindShader(looks[i].first));
        material->setColor(looks[i].second);
        cube->GetComponent<MeshRenderer>()->setSharedMaterial(material);
    }
    const auto shot = WindowShot(world, 3);
    ASSERT_TRUE(shot);
    // Each cube's centre on the screen: 1.6 m aside at 8 m, through the 60 degree view of a portrait
    // screen, is 0.308 of the width off the middle.
    auto at = [&](int i) {
        // Gives about 0.192, 0.5 and 0.808 of the width. The ray to an outer cube meets its front
        // face, at 7.4 m, about 1.48 m aside, inside the face's 1.0 to 2.2 m.
        return shot->GetPixel(int(float(shot->width()) * (0.5f + 0.308f * float(i - 1))), shot->height() / 2);
    };
    const Color none = at(0), red = at(1), plain = at(2);
    // If the alpha were ignored, the yellow would take the blue out of the left cube and the two
    // would differ.
    EXPECT_FALSE(VisiblyDifferent(none, plain)) << "alpha 0 leaves the surface as the plain shader draws it";
    EXPECT_GT(plain.g, 0.1f) << "lit";
    EXPECT_GT(red.r, red.g + 0.2f) << "a full tint takes the tint's colour";
}

TEST(GlBackendWindow, TheVignettesBlurAndColourSplitActAtTheEdgesOnly) {
    World world;
    SceneObject* eye = world.CreateObject("MainCamera");
    eye->setTag(Camera::sMainTag);
    auto* camera = eye->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor({0, 0, 0, 1});
    auto* vignette = eye->AddComponent<Vignette>();
    // Off for the first picture, which is the reference; the same world is shot again with the
    // effect on.
    vignette->setEnabled(false);
    // Black and white bars, 0.5 m wide at 10 m, across the whole view.
    Graphics& graphics = world.Service<Graphics>();
    for (int i = -10; i < 10; ++i) {
        SceneObject* bar = MeshPrimitives::CreateObject(world, PrimitiveType::Cube);
        // Centres run from -4.75 to 4.75, so the bars cover -5 to 5 m, more than the 6.5 m or so
        // that the view shows at this distance.
        bar->transform().setPosition({(float(i) + 0.5f) * 0.5f, 0, 10});
        bar->transform().setLocalScale({0.5f, 14, 0.1f});
        auto material = std::make_shared<Material>(graphics.FindShader("Unlit/Color"));
        // For negative odd i the remainder is -1, which still counts as true, so the colours go on
        // alternating across zero.
        material->setColor(i % 2 ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
        bar->GetComponent<MeshRenderer>()->setSharedMaterial(material);
    }
    const auto plain = WindowShot(world, 3);
    ASSERT_TRUE(plain);
    // Bullet time's values without the darkening, so only the blur and the split act.
    vignette->setEnabled(true);
    vignette->intensity = 0;
    vignette->blur = 0.35f;
    vignette->blurSpread = 1;
    vignette->chromaticAberration = 2;
    const auto lens = WindowShot(world, 3);
    ASSERT_TRUE(lens);
    // Counts the pixels that differ between both pictures in a square of the given size starting
    // at (x0, y0); each true adds one.
    auto differing = [&](int x0, int y0, int size) {
        int n = 0;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                n += VisiblyDifferent(plain->GetPixel(x, y), lens->GetPixel(x, y));
        return n;
    };
    const int w = plain->width(), h = plain->height();
    // 200 of the 3600 pixels in the square are enough: blur and split show at the edges of the
    // bars, while the inside of a wide bar may look the same.
    EXPECT_GT(differing(0, 0, 60), 200) << "a corner";
    EXPECT_GT(differing(w - 60, h - 60, 60), 200) << "the opposite corner";
    // A white and a black bar meet at x = 0, so this square has a hard edge in it and even a
    // slight blur or shift there would be counted.
    EXPECT_EQ(differing(w / 2 - 30, h / 2 - 30, 60), 0) << "the middle";
}

}  // namespace
