// Meshes, textures and materials: the data the renderers share.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldBend.h"

namespace {

TEST(Mesh, TrianglesAreValidatedAndSubmeshesReadBack) {
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}});
    // The bounds follow from the vertices alone, before any triangle is set.
    EXPECT_EQ(mesh.bounds().Max(), Vec3(1, 1, 2));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}, 0));  // index past the vertices
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));     // not whole triangles
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    EXPECT_TRUE(mesh.SetTriangles({1, 3, 2}, 1));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    // The list joins the submeshes in index order. Asking for a submesh that does not exist gives
    // an empty list, not an error.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
}

TEST(Mesh, SetGeometryReplacesEverythingInOneChange) {
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}});
    // Puts the triangles in submesh 1 so that the mesh starts with more than one submesh; the
    // count of 1 below then shows that the old ones were dropped.
    mesh.SetTriangles({1, 3, 2}, 1);
    const uint32_t before = mesh.version();
    EXPECT_TRUE(mesh.SetGeometry({{0, 0, 0}, {0, 2, 0}, {3, 0, 0}}, {}, {}, {Color::Red()}, {0, 1, 2}));
    EXPECT_EQ(mesh.version(), before + 1) << "one upload for the whole rebuild";
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.bounds().Max(), Vec3(3, 2, 0));
    EXPECT_TRUE(mesh.normals().empty());
    // One colour for three vertices is accepted and kept as given.
    EXPECT_EQ(mesh.colors().size(), 1u);

    // Indices 1 and 2 lie past the single vertex. The refused call also discards the geometry set
    // before it, so a caller cannot count on the old mesh surviving a failure.
    EXPECT_FALSE(mesh.SetGeometry({{0, 0, 0}}, {}, {}, {}, {0, 1, 2}));
    EXPECT_TRUE(mesh.vertices().empty()) << "bad triangles leave nothing half-set";
    EXPECT_TRUE(mesh.triangles().empty());
}

TEST(MeshPrimitives, ClosedShapesHaveTheirSizeAndOutwardFaces) {
    struct Case {
        PrimitiveType type;
        Vec3 size;
        bool closed;  // seen from outside only, so its far side may be skipped
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true},  {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Plane, {10, 0, 10}, false}, {PrimitiveType::Quad, {1, 1, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto mesh = MeshPrimitives::Create(c.type);
        EXPECT_EQ(mesh->closed(), c.closed);
        const Vec3 size = mesh->bounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        // Both sizes are asserted because the loop below uses vertex indices to read the normals;
        // a shorter array would be read past its end.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        const auto& v = mesh->vertices();
        const auto tris = mesh->triangles();
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vec3 a = v[size_t(tris[t])], b = v[size_t(tris[t + 1])], d = v[size_t(tris[t + 2])];
            // The winding order decides which way this vector points. Corners (0,0,0), (0,1,0),
            // (1,0,0) give (0,0,-1), so the triangle faces -z. A positive dot product with the
            // stored normal means winding and normals agree.
            const Vec3 face = Vec3::Cross(b - a, d - a);
            // A triangle without area has a cross product near zero, so its direction says nothing
            // and the strict check below could fail.
            if (face.SqrMagnitude() < 1e-12f) continue;  // pole slivers
            const Vec3 n = mesh->normals()[size_t(tris[t])];
            ASSERT_GT(Vec3::Dot(face, n), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(Mesh, AnyGeometryChangeForgetsThatItWasClosed) {
    auto cube = MeshPrimitives::Create(PrimitiveType::Cube);
    ASSERT_TRUE(cube->closed());
    std::vector<Vec3> cut = cube->vertices();
    cut.resize(cut.size() / 2);  // a cut solid is open until its builder says otherwise
    // Replacing the vertices is enough to drop the flag, even though the triangles are not set
    // again.
    cube->setVertices(std::move(cut));
    EXPECT_FALSE(cube->closed());
}

TEST(Texture, APendingFetchRunsOnceOnTheFirstReadOrWriteAndFillSkipsIt) {
    Texture texture(2, 1, TextureFormat::RGBA32, "Target");
    int fetches = 0;
    // Counts its runs and paints everything white. It fills the buffer in place, so the texture
    // must hand it over already sized, here 2 × 1 pixels of 4 bytes.
    const auto gpuResult = [&](std::vector<uint8_t>& pixels) {
        ++fetches;
        std::fill(pixels.begin(), pixels.end(), uint8_t(255));
    };
    const uint32_t version = texture.version();
    texture.SetPendingFetch(gpuResult);
    EXPECT_EQ(fetches, 0) << "nothing is copied while nobody looks";
    EXPECT_EQ(texture.GetPixel(1, 0), Color::White());
    EXPECT_EQ(texture.GetPixel(0, 0), Color::White());
    // Two reads but one fetch: the first read uses up the pending fetch.
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(texture.version(), version) << "the fetched pixels are what the GPU copy holds";

    texture.SetPendingFetch(gpuResult);
    // The write has to run the fetch first. Otherwise the neighbouring pixel would miss its white,
    // or a later fetch would paint over the black.
    texture.SetPixel(0, 0, Color::Black());  // drawing on top of the GPU result
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(texture.GetPixel(0, 0), Color::Black());
    EXPECT_EQ(texture.GetPixel(1, 0), Color::White());

    texture.SetPendingFetch(gpuResult);
    // Fill drops the pending fetch without running it, so the read below finds red and not the
    // white that the fetch would have written.
    texture.Fill(Color::Red());
    EXPECT_EQ(texture.GetPixel(1, 0), Color::Red());
    EXPECT_EQ(fetches, 2) << "a fill overwrites everything the fetch would bring";
    EXPECT_FALSE(texture.hasPendingFetch());
}

TEST(Texture, PngRoundTripKeepsRowsAndBilinearWrapsOrClamps) {
    // Two opposite corners are marked, so a flip in either direction on the way through PNG would
    // show.
    Texture t(2, 2);
    t.SetPixel(0, 0, Color::Red());   // bottom left
    t.SetPixel(1, 1, Color::Blue());  // top right
    auto back = Texture::FromEncoded(t.EncodePng());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(back->GetPixel(1, 1), Color::Blue());

    // Sampling between the two left pixels mixes them; clamping stops at the edge.
    Texture strip(1, 2);
    strip.SetPixel(0, 0, Color::Black());
    strip.SetPixel(0, 1, Color::White());
    // The two row centres lie at 0.25 and 0.75, so 0.5 is halfway between black and white.
    EXPECT_NEAR(strip.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    strip.setWrapMode(TextureWrapMode::Clamp);
    // The top edge is half a pixel past the white centre. Clamping mixes white with white and
    // gives 1; repeating mixes it with the black row from the other end and gives 0.5.
    EXPECT_NEAR(strip.GetPixelBilinear(0.5f, 1.0f).r, 1.0f, 1e-3f);
    strip.setWrapMode(TextureWrapMode::Repeat);
    EXPECT_NEAR(strip.GetPixelBilinear(0.5f, 1.0f).r, 0.5f, 1e-3f);

    // Bytes that do not decode and a missing file both give null, so callers have to test the
    // result.
    EXPECT_EQ(Texture::FromEncoded(std::vector<uint8_t>{1, 2, 3}), nullptr);
    EXPECT_EQ(Texture::LoadFile("/no/such/file.png"), nullptr);
}

TEST(Material, DefaultsComeFromTheShaderAndCopiesAreIndependent) {
    World world;
    Graphics& g = world.Service<Graphics>();
    Material m(g.FindShader("Custom/Curved Diffuse"), "Road");
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_TRUE(m.HasProperty("_SMFactor"));
    EXPECT_FALSE(m.HasProperty("_BaseMap"));
    EXPECT_EQ(m.color(), Color::White());
    // Set before the copy is made, so the copy must carry it. The colour and offset are changed
    // afterwards and must stay out of the original.
    m.SetTextureScale("_MainTex", {2, 3});
    Material copy = m;
    copy.setColor(Color::Red());
    copy.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2::Zero());
    EXPECT_EQ(copy.GetTextureScale("_MainTex"), Vec2(2, 3));
}

TEST(WorldBend, BendGrowsWithDistanceAheadAndNeverRollsBehind) {
    const Vec3 cam{0, 2, 100};
    const Vec3 bend{0.1f, -0.5f, 0.2f};
    EXPECT_EQ(WorldBend::Apply({3, 1, 100}, cam, bend), Vec3(3, 1, 100));  // at the camera's z
    // 200 m ahead: d = 2, roll 0.8 rad, sideways 2² × 0.1 × 32, down 2² × 0.5.
    const Vec3 far = WorldBend::Apply({0, 0, 300}, cam, bend);
    EXPECT_NEAR(far.x, 12.8f, 1e-4f);
    EXPECT_NEAR(far.y, -2.0f, 1e-4f);
    // Same depth, but one metre off the roll axis: (1, 0) turns to (cos 0.8, sin 0.8) and the
    // offsets are added afterwards, giving about (13.50, -1.28). The axis lies at y = 0 and not at
    // the camera's height of 2, since the point at (0, 0) above picked up the offsets alone.
    const Vec3 rolled = WorldBend::Apply({1, 0, 300}, cam, bend);
    EXPECT_NEAR(rolled.x, std::cos(0.8f) + 12.8f, 1e-4f);
    EXPECT_NEAR(rolled.y, std::sin(0.8f) - 2.0f, 1e-4f);
    // Behind: no roll, offsets still grow with d².
    const Vec3 behind = WorldBend::Apply({1, 0, 0}, cam, bend);
    // 100 m behind gives d² = 1, so the sideways offset is 0.1 × 32 = 3.2 and the drop is 0.5.
    EXPECT_NEAR(behind.x, 1 + 3.2f, 1e-4f);
    EXPECT_NEAR(behind.y, -0.5f, 1e-4f);
}

}  // namespace

namespace {

// The generated atlas is committed with its index; every indexed sprite must lie inside it.
TEST(Texture, CommittedInterfaceAtlasMatchesItsIndex) {
    const std::filesystem::path dir =
        std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources/Sprites";
    auto atlas = Texture::LoadFile((dir / "UiAtlas.png").string());
    ASSERT_TRUE(atlas);
    std::ifstream in(dir / "UiAtlas.json");
    // With exceptions turned off, a missing or malformed index gives a discarded value, which the
    // object check below turns into a test failure.
    const auto index = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(index.is_object());
    // Must come before the loop: reading an absent key from a const JSON value with [] is
    // undefined.
    ASSERT_TRUE(index.contains("sprites"));
    for (const auto& [name, s] : index["sprites"].items()) {
        SCOPED_TRACE(name);
        EXPECT_GE(s["x"].get<int>(), 0);
        EXPECT_GE(s["y"].get<int>(), 0);
        // A sprite may touch the far edge: in an atlas 256 wide, x 240 with width 16 reaches
        // exactly 256 and passes.
        EXPECT_LE(s["x"].get<int>() + s["width"].get<int>(), atlas->width());
        EXPECT_LE(s["y"].get<int>() + s["height"].get<int>(), atlas->height());
    }
    // An empty sprite table would pass the loop with nothing checked; this requires at least one
    // known entry.
    EXPECT_TRUE(index["sprites"].contains("finger_hand"));
}

}  // namespace
