/*
 * Checks how renderers are moved onto the curved shader and how a point is bent in code. Apply()
 * goes through an object and its children and swaps materials for curved copies, which are cached
 * so that renderers with the same source share one; the tests therefore compare materials by
 * pointer as well as by property. ToCurvedWorld() stands apart from that: it takes a point and a
 * camera position and bends the point by the values in the world's shader globals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldBend.h"
#include "game/world/CurvedWorldVisual.h"
#include "game/world/ObstacleCurvedVisual.h"
#include "support/GameTestWorld.h"

namespace {

class CurvedWorldVisualTest : public ::testing::Test {
protected:
    Graphics& graphics() { return mWorld.Service<Graphics>(); }
    // The tests compare shaders by pointer, so they rely on FindShader() giving the same object
    // for the same name within a world.
    std::shared_ptr<Shader> curved() { return graphics().FindShader("Custom/Curved Diffuse"); }

    std::shared_ptr<Material> Standard(std::string name) {
        return std::make_shared<Material>(graphics().FindShader("Standard"), std::move(name));
    }
    MeshRenderer* AddRenderer(const std::string& name, Transform* parent,
                              std::shared_ptr<Material> material) {
        SceneObject* o = mWorld.CreateObject(name, parent);
        o->AddComponent<MeshFilter>()->setSharedMesh(graphics().SharedPrimitive(PrimitiveType::Cube));
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->setSharedMaterial(std::move(material));
        return r;
    }

    GameTestWorld mHost;
    World& mWorld = mHost.world;
};

}  // namespace

TEST_F(CurvedWorldVisualTest, ConvertsWhatItShouldAndLeavesTheRest) {
    SceneObject* root = mWorld.CreateObject("Segment");
    auto wt = Standard("WT_Water");
    auto already = std::make_shared<Material>(curved(), "Road_curved");
    auto source = Standard("Rock");

    SceneObject* trail = mWorld.CreateObject("trail", &root->transform());
    MeshRenderer* onTrail = AddRenderer("ribbon", &trail->transform(), source);
    MeshRenderer* trailItself = trail->AddComponent<MeshRenderer>();
    trailItself->setSharedMaterial(source);
    MeshRenderer* trailer = AddRenderer("trailer", &root->transform(), source);
    MeshRenderer* hidden = AddRenderer("hidden", &root->transform(), source);
    hidden->object().SetActive(false);
    MeshRenderer* mixed = AddRenderer("mixed", &root->transform(), nullptr);
    // Four slots with four outcomes: the WT_Water material and the one already curved stay as they
    // are, the empty slot stays empty, and the last is converted. Count and order must hold,
    // because a slot's position decides which part of the mesh it paints.
    mixed->setSharedMaterials({wt, already, nullptr, source});

    CurvedWorldVisual::Apply(root);

    EXPECT_EQ(onTrail->sharedMaterial(), source) << "under a node named trail";
    EXPECT_EQ(trailItself->sharedMaterial(), source) << "on a node named trail";
    ASSERT_NE(trailer->sharedMaterial(), source) << "a name that only begins with trail is converted";
    EXPECT_EQ(trailer->sharedMaterial()->shader(), curved());
    EXPECT_EQ(hidden->sharedMaterial(), trailer->sharedMaterial())
        << "inactive renderers too, sharing one copy";
    const auto& m = mixed->sharedMaterials();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0], wt);
    EXPECT_EQ(m[1], already);
    EXPECT_EQ(m[2], nullptr);
    EXPECT_EQ(m[3], trailer->sharedMaterial());
}

TEST_F(CurvedWorldVisualTest, CopyCarriesTextureTintAndShadowFactor) {
    auto texture = std::make_shared<Texture>(2, 2);
    auto source = Standard("Grass");
    // The values differ from the defaults, so a property that was not copied shows up. The texture
    // itself is shared with the copy, not duplicated.
    source->SetTexture("_MainTex", texture);
    source->SetTextureScale("_MainTex", Vec2(2, 3));
    source->SetTextureOffset("_MainTex", Vec2(0.25f, 0.5f));
    source->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1));
    MeshRenderer* r = AddRenderer("ground", nullptr, source);

    ObstacleCurvedVisual::Apply(&r->object());

    const auto copy = r->sharedMaterial();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->name(), "Grass_curved");
    EXPECT_EQ(copy->GetTexture("_MainTex"), texture);
    EXPECT_EQ(copy->GetTextureScale("_MainTex"), Vec2(2, 3));
    EXPECT_EQ(copy->GetTextureOffset("_MainTex"), Vec2(0.25f, 0.5f));
    EXPECT_EQ(copy->GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FLOAT_EQ(copy->GetFloat("_SMFactor"), 1.0f);
    EXPECT_TRUE(ObstacleCurvedVisual::IsCurved(copy->shader().get()));
}

TEST_F(CurvedWorldVisualTest, SourceWithoutMainTextureGivesItsBaseMap) {
    // This shader declares _BaseMap alone, so the copy has to fall back to it for _MainTex, while
    // scale and tint have no source and stay at (1, 1) and white.
    graphics().RegisterShader(std::make_shared<Shader>(
        "Test/BaseMapOnly", ShaderProgram::Lit,
        std::vector<ShaderProperty>{{"_BaseMap", ShaderPropertyType::Texture, Vec4::Zero()}}));
    auto texture = std::make_shared<Texture>(2, 2);
    auto source = std::make_shared<Material>(graphics().FindShader("Test/BaseMapOnly"), "Leaf");
    source->SetTexture("_BaseMap", texture);
    MeshRenderer* r = AddRenderer("tree", nullptr, source);

    CurvedWorldVisual::Apply(&r->object());

    EXPECT_EQ(r->sharedMaterial()->GetTexture("_MainTex"), texture);
    EXPECT_EQ(r->sharedMaterial()->GetTextureScale("_MainTex"), Vec2(1, 1)) << "no scale to copy";
    EXPECT_EQ(r->sharedMaterial()->GetColor("_Color"), Color::White()) << "no tint to copy";
}

TEST_F(CurvedWorldVisualTest, CopiesAreKeptPerSourceForTheRun) {
    auto source = Standard("Wall");
    MeshRenderer* first = AddRenderer("a", nullptr, source);
    CurvedWorldVisual::Apply(&first->object());
    MeshRenderer* later = AddRenderer("b", nullptr, source);
    CurvedWorldVisual::Apply(&later->object());
    EXPECT_EQ(later->sharedMaterial(), first->sharedMaterial()) << "a later object reuses the copy";

    // A new material must get its own copy even if it lands where a freed one lived.
    first->setSharedMaterial(nullptr);
    later->setSharedMaterial(nullptr);
    // Drops the test's last reference, so unless something else holds the old material, its memory
    // can go to the next one.
    source.reset();
    // The name is the same as before, so a cache keyed by name would fail here just like one keyed
    // by a bare address. The blue tint shows whose copy came back.
    auto fresh = Standard("Wall");
    fresh->SetColor("_Color", Color(0, 0, 1, 1));
    MeshRenderer* other = AddRenderer("c", nullptr, fresh);
    CurvedWorldVisual::Apply(&other->object());
    EXPECT_EQ(other->sharedMaterial()->GetColor("_Color"), Color(0, 0, 1, 1));
}

TEST(CurvedWorldVisual, EveryWorldStartsWithItsOwnShaderAndCache) {
    // Both pointers outlive the first world. The source is used again in the second, and holding
    // firstCopy keeps its address taken, so a new copy cannot land there and upset the comparison
    // by pointer.
    std::shared_ptr<Material> source;
    std::shared_ptr<Material> firstCopy;
    {
        GameTestWorld host;
        World& world = host.world;
        source = std::make_shared<Material>(world.Service<Graphics>().FindShader("Standard"), "Sign");
        SceneObject* o = world.CreateObject("o");
        o->AddComponent<MeshRenderer>()->setSharedMaterial(source);
        CurvedWorldVisual::Apply(o);
        firstCopy = o->GetComponent<MeshRenderer>()->sharedMaterial();
    }
    GameTestWorld host;
    World& world = host.world;
    SceneObject* o = world.CreateObject("o");
    o->AddComponent<MeshRenderer>()->setSharedMaterial(source);
    // A cache that outlived its world would return firstCopy here, with a shader that belongs to
    // the world just torn down.
    CurvedWorldVisual::Apply(o);
    const auto copy = o->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_NE(copy, firstCopy);
    EXPECT_EQ(copy->shader(), world.Service<Graphics>().FindShader("Custom/Curved Diffuse"));
}

TEST_F(CurvedWorldVisualTest, ToCurvedWorldFollowsTheBend) {
    ShaderGlobals& g = graphics().globals();
    // Set directly, with no controller and no frame run: ToCurvedWorld() works from the globals as
    // they are at the call.
    g.SetFloat(WorldBend::sGlobalX, 0.1f);
    g.SetFloat(WorldBend::sGlobalY, -0.2f);
    g.SetFloat(WorldBend::sGlobalZ, 0.05f);
    const Vec3 camera(1, 2, 10);
    struct Case {
        const char* why;
        Vec3 point;
        Vec3 expected;
    };
    // d is the distance ahead of the camera in units of 100: (110 - 10) / 100 = 1. The roll angle
    // is d x 2 x the z bend, here 0.1 radians.
    const float angle = 1.0f * 2 * 0.05f;  // d = 1 ahead
    // Behind, d = (-40 - 10) / 100 = -0.5 and its square 0.25, so x = 3 + 0.8 = 3.8 and y = 4 -
    // 0.05 = 3.95. Ahead, the roll comes first and the offsets after: x is about 2.586 + 3.2 =
    // 5.786 and y about 4.280 - 0.2 = 4.080. The factor 32 applies to x alone, and the roll turns
    // about x = 0, y = 0, not about the camera at (1, 2).
    const Case cases[] = {
        {"at the camera's z nothing moves", {3, 4, 10}, {3, 4, 10}},
        {"behind: no roll, offsets grow with d squared",
         {3, 4, -40},
         {3 + 0.25f * 0.1f * 32, 4 + 0.25f * -0.2f, -40}},
        {"ahead: rolled and offset",
         {3, 4, 110},
         {3 * std::cos(angle) - 4 * std::sin(angle) + 0.1f * 32,
          4 * std::cos(angle) + 3 * std::sin(angle) - 0.2f, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Vec3 p = CurvedWorldVisual::ToCurvedWorld(c.point, camera);
        // x and y go through sine and cosine and get a small tolerance; z has to come back as it
        // went in.
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
}
