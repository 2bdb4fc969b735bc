/*
 * Builds small triangle meshes by hand and checks how an obstacle cuts or presses them, which gap
 * and danger line it then reports, and how its static list of instances changes. An obstacle is
 * made in a fixed order: Begin creates an inactive root carrying the component, AddFilter may hang
 * mesh parts below it, and Finish activates it, which sets off the work under test. The fixture
 * remembers one root, so another Begin replaces it and a test has to destroy or save the earlier
 * one first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/world/MapElementDeadlyObstacle.h"
#include "support/GameTestWorld.h"

namespace {

// One triangle of a mesh under construction, in mesh space.
struct Tri {
    Vec3 a, b, c;
};

// Gives each triangle three vertices of its own, so the indices simply run 0, 1, 2 and so on.
// Neighbouring triangles are connected by equal positions alone, not by shared indices; a strip
// therefore has 6 vertices and 6 indices although it has four corners.
std::shared_ptr<Mesh> MeshOf(const std::vector<Tri>& tris) {
    auto mesh = std::make_shared<Mesh>("test");
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (const Tri& t : tris) {
        for (const Vec3& v : {t.a, t.b, t.c}) {
            indices.push_back(int(vertices.size()));
            vertices.push_back(v);
        }
    }
    mesh->setVertices(vertices);
    mesh->setTriangles(indices);
    return mesh;
}

// A flat strip from x0 to x1 at height y, as two triangles sharing an edge.
std::vector<Tri> Strip(float x0, float x1, float y = 0) {
    // The strip is 1 high, from y to y + 1. Strips placed at y 0, 2 and 4 thus share no corner
    // position and count as separate pieces. The common edge repeats exactly the same two corners
    // in both triangles.
    return {{Vec3(x0, y, 0), Vec3(x1, y, 0), Vec3(x0, y + 1, 0)},
            {Vec3(x1, y, 0), Vec3(x1, y + 1, 0), Vec3(x0, y + 1, 0)}};
}

std::vector<Tri> Join(std::initializer_list<std::vector<Tri>> parts) {
    std::vector<Tri> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class DeadlyObstacleTest : public ::testing::Test {
protected:
    // The root stays inactive until Finish, so the settings are in place when creation runs.
    MapElementDeadlyObstacle* Begin(CutMode mode, Vec3 position = Vec3(10, 0, 5)) {
        mRoot = mWorld.CreateObject("sign");
        mRoot->SetActive(false);
        mRoot->transform().setLocalPosition(position);
        auto* obstacle = mRoot->AddComponent<MapElementDeadlyObstacle>();
        obstacle->cutMode = mode;
        return obstacle;
    }
    // Call it between Begin and Finish: the part has to hang below the root before activation. The
    // filter takes over the pointer passed in, so a test that wants to compare meshes later keeps
    // its own copy.
    MeshFilter* AddFilter(std::shared_ptr<Mesh> mesh, Vec3 localPosition = Vec3(0, 0, 0)) {
        SceneObject* o = mWorld.CreateObject("part", &mRoot->transform());
        o->transform().setLocalPosition(localPosition);
        auto* filter = o->AddComponent<MeshFilter>();
        filter->setSharedMesh(std::move(mesh));
        return filter;
    }
    void Finish() { mRoot->SetActive(true); }

    // Obstacle-local x of every vertex the filter's triangles still use.
    std::vector<float> KeptX(MeshFilter* filter) {
        // Walks the indices rather than the vertex list, so a vertex left unused by the cut does
        // not show up and the result's size equals the index count. Points go through world space
        // because filter and obstacle have different local origins.
        std::vector<float> xs;
        const auto& mesh = *filter->sharedMesh();
        for (int i : mesh.triangles())
            xs.push_back(mRoot->transform()
                             .InverseTransformPoint(filter->transform().TransformPoint(mesh.vertices()[i]))
                             .x);
        return xs;
    }
    float WorldX(float localX) { return mRoot->transform().TransformPoint(Vec3(localX, 0, 0)).x; }

    // Must stay declared before mWorld, which is a reference bound to a member of this host during
    // construction.
    GameTestWorld mHost;
    World& mWorld = mHost.world;
    SceneObject* mRoot = nullptr;
};

}  // namespace

TEST_F(DeadlyObstacleTest, CutTableOverWidthFour) {
    // Three pieces across x 0..4: one on the kept side, one straddling the middle, one beyond.
    struct Case {
        CutMode mode;
        float shift;
        float keptMin, keptMax;  // obstacle-local x range left
        size_t indices;
    };
    const Case cases[] = {
        {CutMode::KeepNegativeX, 0, 0, 2, 12},     // far piece gone, straddler pressed to the middle
        {CutMode::KeepPositiveX, 0, 2, 4, 12},     // mirrored: the near piece goes
        {CutMode::KeepNegativeX, 0.1f, 0, 2, 12},  // the near piece starts at 0: never shifted
    };
    for (const Case& c : cases) {
        auto* obstacle = Begin(c.mode);
        obstacle->shiftRatio = c.shift;
        // Three strips give 18 indices. The cut lies at 2, the middle of the width 4: one outer
        // strip goes, and the strip over 1.5..2.5 stays with its far vertices moved to 2, which
        // leaves 12.
        auto source = MeshOf(Join({Strip(0, 1), Strip(1.5f, 2.5f, 2), Strip(3, 4, 4)}));
        MeshFilter* filter = AddFilter(source, Vec3(-2, 0, 0));
        Finish();
        SCOPED_TRACE(int(c.mode));
        // The filter sits 2 to the left, so obstacle-local x runs from -2 to 2.
        const std::vector<float> xs = KeptX(filter);
        EXPECT_EQ(xs.size(), c.indices);
        // The table's ranges are in mesh x, so the filter's offset of 2 is taken off: a kept range
        // 0..2 is found at -2..0.
        EXPECT_NEAR(*std::min_element(xs.begin(), xs.end()), c.keptMin - 2, 1e-4f);
        EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), c.keptMax - 2, 1e-4f);
        EXPECT_EQ(source->triangles().size(), 18u) << "the shared mesh is never cut";
        EXPECT_NE(filter->sharedMesh(), source);
        EXPECT_TRUE(obstacle->hasGap());
        // The ratio is measured from the kept end in both modes, so the mirrored case gives the
        // same 0.5.
        EXPECT_NEAR(obstacle->keptMaxRatio(), 0.5f, 1e-5f);
        // Danger line at 0.53 of the width, the gap's middle at 0.75.
        const float sign = c.mode == CutMode::KeepPositiveX ? -1.0f : 1.0f;
        // With the kept end at -2 and a width of 4, local x 0.1 has the ratio 2.1 / 4 = 0.525,
        // just inside 0.53, while 0.14 gives 0.535, just outside. The sign mirrors the same
        // distances for the other mode.
        EXPECT_TRUE(obstacle->IsInDanger(Vec3(WorldX(sign * 0.1f), 0, 5)));
        EXPECT_FALSE(obstacle->IsInDanger(Vec3(WorldX(sign * 0.14f), 0, 5)));
        EXPECT_TRUE(obstacle->IsInDanger(Vec3(WorldX(-sign * 9), 0, 5))) << "behind the kept end";
        // Ratio 0.75 of the width 4 is 3 from the kept end at -2, hence local x 1.
        EXPECT_NEAR(obstacle->gapPosition().x, WorldX(sign * 1.0f), 1e-4f);
        // Ratios are not clamped to 1: (4 + 2) / 4 = 1.5.
        EXPECT_NEAR(obstacle->RatioOf(Vec3(WorldX(sign * 4), 0, 0)), 1.5f, 1e-5f) << "beyond the far end";
        auto* collider = filter->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->convex());
        // The collider has to follow the cut mesh; built from the source it would still have 18
        // indices.
        EXPECT_EQ(collider->indices().size(), c.indices);
        // Removes the obstacle at once, before the next case builds its own; the obstacle and
        // filter pointers are dead from here on.
        mWorld.DestroyImmediate(mRoot);
    }
}

TEST_F(DeadlyObstacleTest, ConnectedModelIsPressedAndShiftedPiecesSlide) {
    auto* whole = Begin(CutMode::KeepNegativeX, Vec3(0, 0, 0));
    // The two triangles share an edge and span 0..4, so they form one piece across the cut at 2.
    // Both triangles survive, and the vertices at 4 end up at 2.
    MeshFilter* plank = AddFilter(MeshOf(Strip(0, 4)));
    Finish();
    std::vector<float> xs = KeptX(plank);
    EXPECT_EQ(xs.size(), 6u) << "pressed, not cut";
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 2, 1e-4f);
    EXPECT_NEAR(whole->keptMaxRatio(), 0.5f, 1e-5f);
    mWorld.DestroyImmediate(mRoot);

    auto* shifted = Begin(CutMode::KeepNegativeX, Vec3(0, 0, 0));
    shifted->shiftRatio = 0.1f;
    // The outer posts fix the width at 4. The first starts at ratio 0 and stays, the middle one
    // moves from 1..1.6 to 0.6..1.2, and the last lies beyond the cut and goes.
    MeshFilter* posts = AddFilter(MeshOf(Join({Strip(0, 0.4f), Strip(1, 1.6f, 2), Strip(3.6f, 4, 4)})));
    Finish();
    xs = KeptX(posts);
    ASSERT_EQ(xs.size(), 12u);
    // The second post starts at ratio 0.25 > 0.15 and slides 0.1 of the width (0.4) to the left.
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1.2f, 1e-4f);
    // The kept ratio is taken after the shift: 1.2 / 4 = 0.3.
    EXPECT_NEAR(shifted->keptMaxRatio(), 0.3f, 1e-5f);
}

TEST_F(DeadlyObstacleTest, SeamsWeldOnThousandthsRoundedHalfToEven) {
    // Two triangles meeting at a repeated vertex: welded, the far one follows the near one across
    // the cut and is pressed; apart, it lies wholly beyond the cut and vanishes.
    struct Case {
        float seam;
        size_t indices;
    };
    for (const Case& c : {Case{2.4004f, 9}, Case{2.4006f, 6}}) {
        Begin(CutMode::KeepNegativeX, Vec3(0, 0, 0));
        // The last triangle reaches x 4 and so puts the cut at 2, which the second one crosses
        // with its end at 2.4001. In thousandths that end rounds to 2400. A seam at 2.4004 also
        // gives 2400 and welds, keeping three triangles, or 9 indices; 2.4006 gives 2401, so only
        // the first two remain.
        const std::vector<Tri> tris = {
            {Vec3(0, 0, 0), Vec3(0.1f, 0, 0), Vec3(0, 1, 0)},
            {Vec3(1, 0, 0), Vec3(2.4001f, 0, 0), Vec3(1, 1, 0)},
            {Vec3(c.seam, 0, 0), Vec3(3.5f, 0, 0), Vec3(3.5f, 1, 0)},
            {Vec3(3.9f, 5, 0), Vec3(4, 5, 0), Vec3(4, 6, 0)},
        };
        MeshFilter* filter = AddFilter(MeshOf(tris));
        Finish();
        EXPECT_EQ(KeptX(filter).size(), c.indices) << c.seam;
        mWorld.DestroyImmediate(mRoot);
    }
}

TEST_F(DeadlyObstacleTest, OwnCollidersAndUncutModels) {
    auto* obstacle = Begin(CutMode::KeepNegativeX, Vec3(0, 0, 0));
    // This strip lies wholly beyond the middle of the width 4, so a cut would have removed it. The
    // unchanged mesh pointer shows that it was left alone.
    auto postMesh = MeshOf(Strip(3, 4));
    MeshFilter* plank = AddFilter(MeshOf(Strip(0, 1)));
    MeshFilter* post = AddFilter(postMesh);
    post->object().AddComponent<BoxCollider>();
    Finish();
    EXPECT_EQ(post->sharedMesh(), postMesh) << "a filter with its own collider is not cut";
    EXPECT_EQ(post->GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(KeptX(plank).size(), 6u);
    // The post still counts for the width: 0..4, so the plank keeps its ratio 0.25.
    EXPECT_NEAR(obstacle->keptMaxRatio(), 0.25f, 1e-5f);
    mWorld.DestroyImmediate(mRoot);

    auto* uncut = Begin(CutMode::None, Vec3(0, 0, 0));
    auto signMesh = MeshOf(Strip(0, 4));
    MeshFilter* sign = AddFilter(signMesh);
    // Stays off even after Finish, since activating the root does not change a child's own active
    // flag.
    sign->object().SetActive(false);
    Finish();
    EXPECT_EQ(sign->sharedMesh(), signMesh);
    ASSERT_NE(sign->GetComponent<MeshCollider>(), nullptr) << "inactive filters count too";
    EXPECT_EQ(sign->GetComponent<MeshCollider>()->indices().size(), 6u);
    EXPECT_FALSE(uncut->hasGap());
    // Without a gap there is no danger line, so even the obstacle's own origin is not in danger.
    EXPECT_FALSE(uncut->IsInDanger(Vec3(0, 0, 0)));
    mWorld.DestroyImmediate(mRoot);

    auto* empty = Begin(CutMode::KeepNegativeX, Vec3(0, 0, 0));
    Finish();
    // The width has a floor, so RatioOf does not divide by zero: 1e-4 / 1e-4 = 1.
    EXPECT_NEAR(empty->RatioOf(Vec3(1e-4f, 0, 0)), 1.0f, 1e-3f) << "no vertices: width 1e-4";
}

TEST_F(DeadlyObstacleTest, RandomPicksEachSideOverInstances) {
    // A fixed seed makes the 16 draws repeatable, so the test cannot pass or fail by luck.
    Random::Global().Seed(7);
    bool positive = false, negative = false;
    for (int i = 0; i < 16; ++i) {
        auto* obstacle = Begin(CutMode::Random);
        AddFilter(MeshOf(Strip(0, 4)));
        Finish();
        // On creation the drawn side replaces Random in cutMode, which is why the field can be
        // read back here.
        positive |= obstacle->cutMode == CutMode::KeepPositiveX;
        negative |= obstacle->cutMode == CutMode::KeepNegativeX;
        mWorld.DestroyImmediate(mRoot);
    }
    EXPECT_TRUE(positive);
    EXPECT_TRUE(negative);
}

TEST_F(DeadlyObstacleTest, AllHoldsExactlyTheEnabledInstances) {
    // Returns how many times the instance is listed, so 0 means absent.
    auto contains = [](const Ref<MapElementDeadlyObstacle>& o) {
        const auto& all = MapElementDeadlyObstacle::all;
        return std::count(all.begin(), all.end(), o);
    };
    auto* a = Begin(CutMode::None);
    Finish();
    // The next Begin overwrites mRoot, so the first root is saved for the deactivation at the end.
    SceneObject* rootA = mRoot;
    auto* b = Begin(CutMode::None);
    Finish();
    ASSERT_EQ(MapElementDeadlyObstacle::all.size(), 2u);
    EXPECT_EQ(MapElementDeadlyObstacle::all[0].Get(), a);
    a->setEnabled(false);
    EXPECT_EQ(contains(Ref<MapElementDeadlyObstacle>(a)), 0);
    a->setEnabled(true);
    // Enabling appends: the first instance led the list before, and comes last after being
    // switched off and on.
    EXPECT_EQ(MapElementDeadlyObstacle::all.back().Get(), a);
    const Ref<MapElementDeadlyObstacle> destroyed(b);
    mWorld.Destroy(mRoot);
    // Destroy takes effect later, unlike DestroyImmediate, so a frame has to pass before the list
    // is checked.
    mHost.Frames(1);
    EXPECT_EQ(contains(destroyed), 0);
    // Deactivating the object unlists the component too, though its own enabled flag is still set.
    rootA->SetActive(false);
    EXPECT_TRUE(MapElementDeadlyObstacle::all.empty());
}
