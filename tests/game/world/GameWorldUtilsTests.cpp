/*
 * Checks the helpers for layer names, the global shadow map and the size of a road segment inside
 * a small test world. The shadow tests read the result back from the shader globals and use the
 * resource store's UnloadUnused to see which texture is still held. The segment test builds its
 * geometry from scaled cubes, so the expected sizes can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureAsset.h"
#include "engine/resources/Resources.h"
#include "game/world/GameWorldUtils.h"
#include "support/GameTestWorld.h"

TEST(GameWorldUtils, LayerNamesMatchTheNumbers) {
    GameTestWorld host;  // layer names are per host
    // Names must be registered again for each host before a lookup by name can give these numbers.
    GameWorldUtils::RegisterLayerNames();
    const std::pair<const char*, int> names[] = {
        {"Boundary", 8},
        {"Wheel", 9},
        {"Road", 10},
        {"Motor", 11},
        {"Gem", 12},
        {"AccelerationRibbon", 13},
        {"Walker", 14},
        {"Vehicle", 15},
        {"Rocket", 16},
        {"Grenade", 17},
        {"Obstacle", 18},
        {"SlowZone", 19},
        {"CustomShadowMap", GameWorldUtils::Layer_CustomShadowMap},
    };
    for (const auto& [name, layer] : names)
        EXPECT_EQ(Layers::FromName(name), layer) << name;
    EXPECT_EQ(Layers::FromName("Default"), 0) << "the engine's own names stay";
    EXPECT_EQ(Layers::FromName("UI"), 5);
}

namespace {

// Gives the tests short access to the resource store and the shader globals of a single world, so
// a texture set through GameWorldUtils can be compared with the loaded one.
class ShadowMapTest : public ::testing::Test {
protected:
    std::shared_ptr<TextureAsset> Load(const char* path) { return resources().Load<TextureAsset>(path); }
    Resources& resources() { return mWorld.Service<Resources>(); }
    ShaderGlobals& globals() { return mWorld.Service<Graphics>().globals(); }
    // Must stay declared before mWorld: members are initialised in this order, and mWorld binds to
    // a part of mHost.
    GameTestWorld mHost;
    World& mWorld = mHost.world;
};

}  // namespace

TEST_F(ShadowMapTest, KeepsTheShadowLoadedAndReleasesTheOldOne) {
    // A weak pointer does not keep the texture alive itself, so after UnloadUnused it tells
    // whether something else still holds it.
    std::weak_ptr<TextureAsset> first = Load("DefaultShadowMap");
    GameWorldUtils::SetShadowMap(first.lock(), 30, 200, 5);
    // Old and new shadow are the same texture here. Letting go of the old one must not drop the
    // one that has just been set.
    GameWorldUtils::SetShadowMap(first.lock(), 30, 200, 5);
    resources().UnloadUnused();
    ASSERT_FALSE(first.expired()) << "setting the same shadow twice keeps it";
    // A second load has to return the same object, which shows that the texture stayed in the
    // store and was not loaded afresh.
    EXPECT_EQ(Load("DefaultShadowMap"), first.lock());
    EXPECT_EQ(globals().GetTexture("_Global_ShadowMap"), first.lock()->texture());
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_ShadowMap_Width"), 30);
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_ShadowMap_Height"), 200);
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_ShadowMap_Offset"), 5);

    GameWorldUtils::SetShadowMap(Load("Textures/CurvedWorld/bend_01"), 1, 1, 0);
    resources().UnloadUnused();
    EXPECT_TRUE(first.expired()) << "the replaced shadow can leave the store";
}

TEST_F(ShadowMapTest, MissingTextureKeepsThePreviousShadow) {
    GameWorldUtils::SetDefaultShadowMap();
    const auto shadow = globals().GetTexture("_Global_ShadowMap");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_ShadowMap_Width"), 1);
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_ShadowMap_Height"), 1);
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_ShadowMap_Offset"), 0);

    // A null texture must leave all the values alone, not only the texture. Otherwise the old
    // shadow would be drawn with a width of 9 in place of 1.
    GameWorldUtils::SetShadowMap(nullptr, 9, 9, 9);
    EXPECT_EQ(globals().GetTexture("_Global_ShadowMap"), shadow);
    EXPECT_FLOAT_EQ(globals().GetFloat("_Global_ShadowMap_Width"), 1);
}

TEST(GameWorldUtils, SegmentSizeSpansTheActiveMeshes) {
    GameTestWorld host;
    World& world = host.world;
    Graphics& graphics = world.Service<Graphics>();
    SceneObject* segment = world.CreateObject("Segment");
    // Bounds that started at the world origin would come out about 100 m too long here.
    segment->transform().setPosition(Vec3(100, 0, 100));  // world bounds: the placement must not matter
    auto addCube = [&](const char* name, Vec3 position, Vec3 scale) {
        SceneObject* o = world.CreateObject(name, &segment->transform());
        o->transform().setLocalPosition(position);
        o->transform().setLocalScale(scale);
        o->AddComponent<MeshFilter>()->setSharedMesh(graphics.SharedPrimitive(PrimitiveType::Cube));
        o->AddComponent<MeshRenderer>();
        return o;
    };
    EXPECT_EQ(GameWorldUtils::CalcMapSegmentSize(*segment), Vec3::Zero()) << "no renderer, no size";
    // Cubes have an edge of 1, so the scale is the size: this one spans x -3 to 3, y -0.25 to 0.25
    // and z 0 to 9.95. The pole adds x up to 4.5 and y up to 4.
    addCube("road", Vec3(0, 0, 4.975f), Vec3(6, 0.5f, 9.95f));
    addCube("pole", Vec3(4, 2, 1), Vec3(1, 4, 1));
    // If it counted, this cube would stretch z to 50.5.
    addCube("hidden", Vec3(0, 0, 50), Vec3(1, 1, 1))->SetActive(false);

    const Vec3 size = GameWorldUtils::CalcMapSegmentSize(*segment);
    EXPECT_NEAR(size.x, 7.5f, 1e-4f);   // -3 .. 4.5
    EXPECT_NEAR(size.y, 4.25f, 1e-4f);  // -0.25 .. 4
    EXPECT_NEAR(size.z, 9.95f, 1e-4f);
    // The 0.1 is added before the cut to a whole number: 9.95 becomes 10.05 and then 10, where
    // plain truncation would give 9.
    EXPECT_EQ(GameWorldUtils::CalcMapSegmentLength(*segment), 10) << "9.95 + 0.1, truncated";
}
