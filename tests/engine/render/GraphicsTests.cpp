/*
 * Runs frames without a real graphics device and checks what would have been drawn. The Graphics
 * service hands its camera passes to a null backend, which keeps a record of the last frame: one
 * entry per camera with its name, fog setting, renderers and mesh draws. Tests set up cameras and
 * objects, run a frame and read that record. Shader lookup, lights, temporary textures and
 * renderer bounds are asked for directly.
 */
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTexture.h"

namespace {

struct GraphicsFixture : ::testing::Test {
    World world;
    // Taken from the world while the fixture is being built, so the world must stay declared above
    // it.
    Graphics& graphics = world.Service<Graphics>();
    // The static cast is not checked at run time; it holds as long as a world in these tests uses
    // the null backend.
    const NullBackend& backend() const { return static_cast<const NullBackend&>(graphics.backend()); }

    // Bit n of the mask lets the camera see layer n: 1u << 9 is layer 9 alone, and ~0u is all 32
    // layers.
    Camera* MakeCamera(const char* name, float depth, uint32_t mask) {
        Camera* c = world.CreateObject(name)->AddComponent<Camera>();
        c->setDepth(depth);
        c->setCullingMask(mask);
        return c;
    }
    // The vector's at() throws if there are fewer passes than expected, which fails the test
    // instead of reading past the end. A renderer that no longer exists shows up as "<gone>".
    std::vector<std::string> Drawn(size_t pass) const {
        std::vector<std::string> names;
        for (const auto& r : backend().lastFrame().at(pass).renderers)
            names.push_back(r ? r->name() : "<gone>");
        return names;
    }
};

TEST_F(GraphicsFixture, CamerasRenderInDepthOrderAndDrawOnlyLayersTheySee) {
    SceneObject* a = MeshPrimitives::CreateObject(world, PrimitiveType::Cube, "OnDefault");
    SceneObject* b = MeshPrimitives::CreateObject(world, PrimitiveType::Sphere, "OnNine");
    b->setLayer(9);
    SceneObject* hidden = MeshPrimitives::CreateObject(world, PrimitiveType::Cube, "Inactive");
    hidden->SetActive(false);
    (void)a;
    // The camera with the greater depth is created first, so creation order can't pass for depth
    // order. The two masks are exact opposites, so each object is seen by one camera.
    MakeCamera("Late", 5, 0xFFFFFFFFu & ~(1u << 9));
    MakeCamera("Early", -1, 1u << 9);
    world.RunFrame(1.0 / 60);

    ASSERT_EQ(backend().lastFrame().size(), 2u);
    EXPECT_EQ(backend().lastFrame()[0].cameraName, "Early");
    EXPECT_EQ(Drawn(0), std::vector<std::string>{"OnNine"});
    EXPECT_EQ(Drawn(1), std::vector<std::string>{"OnDefault"});
}

TEST_F(GraphicsFixture, CameraCallbacksWrapItsPassAndCanSwitchFogForIt) {
    graphics.settings().fog = true;
    Camera* garage = MakeCamera("Garage", 1, ~0u);
    MakeCamera("Main", 0, ~0u);
    bool saved = false;
    // Both callbacks share "saved" by reference. Fog is switched off before the Garage pass and
    // put back after it, and Main, with the lower depth, has already been drawn by then.
    garage->onPreRender.Add([&](Camera&) {
        saved = graphics.settings().fog;
        graphics.settings().fog = false;
    });
    garage->onPostRender.Add([&](Camera&) { graphics.settings().fog = saved; });
    world.RunFrame(1.0 / 60);
    ASSERT_EQ(backend().lastFrame().size(), 2u);
    EXPECT_TRUE(backend().lastFrame()[0].fog);
    EXPECT_FALSE(backend().lastFrame()[1].fog);
    EXPECT_TRUE(graphics.settings().fog);
}

TEST_F(GraphicsFixture, DrawMeshLastsOneFrameAndHonoursLayerAndCamera) {
    Camera* main = MakeCamera("Main", 0, 1u << 0);
    MakeCamera("Other", 1, ~0u);
    auto mesh = MeshPrimitives::Create(PrimitiveType::Quad);
    graphics.DrawMesh(mesh, Mat4::Identity(), graphics.defaultMaterial(), 3);           // only "Other" sees 3
    graphics.DrawMesh(mesh, Mat4::Identity(), graphics.defaultMaterial(), 0, 0, main);  // only "Main"
    world.RunFrame(1.0 / 60);
    ASSERT_EQ(backend().lastFrame().size(), 2u);
    // Main sees just layer 0 and so misses the draw on layer 3. Other sees each layer, yet misses
    // the draw that was given to Main alone, which leaves one draw per pass.
    EXPECT_EQ(backend().lastFrame()[0].draws.size(), 1u);
    EXPECT_EQ(backend().lastFrame()[0].draws[0].layer, 0);
    EXPECT_EQ(backend().lastFrame()[1].draws.size(), 1u);
    EXPECT_EQ(backend().lastFrame()[1].draws[0].layer, 3);
    world.RunFrame(1.0 / 60);
    // The second frame has no new DrawMesh calls, so both lists must be empty.
    EXPECT_TRUE(backend().lastFrame()[0].draws.empty());
    EXPECT_TRUE(backend().lastFrame()[1].draws.empty());
}

TEST_F(GraphicsFixture, UnknownShaderAnswersNoneAndLightsListTracksLiveOnes) {
    EXPECT_EQ(graphics.FindShader("No/Such Shader"), nullptr);
    EXPECT_NE(graphics.FindShader("Custom/Curved Diffuse"), nullptr);
    SceneObject* o = world.CreateObject("Sun");
    Light* sun = o->AddComponent<Light>();
    // The list follows the light at once, both when it is added and when its object is switched
    // off, without a frame in between.
    EXPECT_EQ(graphics.lights(), std::vector<Light*>{sun});
    o->SetActive(false);
    EXPECT_TRUE(graphics.lights().empty());
}

TEST_F(GraphicsFixture, TemporaryTexturesAreReusedOnlyAfterRelease) {
    auto a = graphics.GetTemporary(256, 2048, TextureFormat::R8);
    auto b = graphics.GetTemporary(256, 2048, TextureFormat::R8);
    EXPECT_NE(a, b);
    graphics.ReleaseTemporary(a);
    EXPECT_EQ(graphics.GetTemporary(256, 2048, TextureFormat::R8), a);
    // By now a is handed out again, and the format differs too, so it must not come back here.
    EXPECT_NE(graphics.GetTemporary(256, 2048, TextureFormat::RGBA32), a);
}

TEST_F(GraphicsFixture, RendererBoundsFollowTheTransformAndInstancesStayPrivate) {
    SceneObject* o = MeshPrimitives::CreateObject(world, PrimitiveType::Cube);
    o->transform().setPosition({0, 0, 10});
    o->transform().setLocalScale({2, 1, 4});
    auto* r = o->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->bounds().center, Vec3(0, 0, 10));
    // The unit cube takes on the scale, which makes it 2 by 1 by 4 around the object's position.
    EXPECT_EQ(r->bounds().Size(), Vec3(2, 1, 4));

    SceneObject* twin = MeshPrimitives::CreateObject(world, PrimitiveType::Cube);
    auto* shared = twin->GetComponent<MeshRenderer>();
    // Asking for material() gives this renderer a copy of its own, so the red does not reach the
    // twin, which still uses the shared white one.
    r->material()->setColor(Color::Red());
    EXPECT_EQ(shared->sharedMaterial()->color(), Color::White());
    EXPECT_EQ(r->material(), r->sharedMaterial());  // made once
}

}  // namespace
