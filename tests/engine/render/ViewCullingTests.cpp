#include "engine/render/ViewCulling.h"

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/render/WorldBend.h"

namespace {

// A camera at the origin looking down +z: fov degrees high, square, 0.3 to 300 m.
ViewCulling Looking(Vec3 bend = Vec3::Zero(), float fov = 60) {
    const Mat4 proj = Mat4::Perspective(fov, 1, 0.3f, 300);
    return ViewCulling(proj * Mat4::Identity(), Vec3::Zero(), bend);
}

Bounds Box(Vec3 center, Vec3 size = {1, 1, 1}) {
    return Bounds(center, size);
}

TEST(ViewCulling, KeepsWhatTheViewVolumeTouchesAndDropsTheRest) {
    const ViewCulling view = Looking();
    struct Case {
        const char* why;
        Bounds box;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", Box({0, 0, 10}), true},
        {"behind", Box({0, 0, -10}), false},
        {"past the far plane", Box({0, 0, 310}), false},
        {"straddling the far plane", Box({0, 0, 300}, {1, 1, 4}), true},
        {"off to the right", Box({20, 0, 10}), false},
        {"just over the top edge", Box({0, 6.6f, 10}), false},
        {"straddling the left edge", Box({-5.8f, 0, 10}, {1, 1, 1}), true},
        {"a long road through the camera", Box({0, -1, 0}, {6, 0.2f, 2000}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(view.Sees(c.box), c.seen);
    }
}

TEST(ViewCulling, BentGeometryIsJudgedWhereTheBendDrawsIt) {
    // A narrow view, 35 m to each side 200 m ahead.
    const float fov = 20;
    // Falling away: 200 m ahead the road is drawn 56 m lower, below the view.
    const Bounds ahead = Box({0, 0, 200}, {6, 0.2f, 8});
    EXPECT_TRUE(Looking({}, fov).Sees(ahead));
    EXPECT_FALSE(Looking({0, -14, 0}, fov).SeesBent(ahead));
    // Curving sideways: a block 80 m off to the side is drawn 64 m nearer the middle.
    const Bounds aside = Box({80, 0, 200}, {6, 6, 8});
    EXPECT_FALSE(Looking({}, fov).Sees(aside));
    EXPECT_TRUE(Looking({-0.5f, 0, 0}, fov).SeesBent(aside));
    EXPECT_FALSE(Looking({}, fov).SeesBent(aside)) << "no bend, no difference";
}

TEST(ViewCulling, BentBoundsHoldEveryPointOfTheBox) {
    const Vec3 camera(2, 1, 40);
    struct Case {
        Vec3 bend;
        Bounds box;
    };
    const Case cases[] = {
        {{0.3f, -14, 0}, Box({0, 0, 500}, {8, 0.4f, 1000})},     // a whole level's road
        {{-0.4f, 0, 0.35f}, Box({3, 2, 80}, {4, 4, 300})},       // rolled, straddling the camera's depth
        {{0.5f, -14, -0.5f}, Box({-20, 5, 1200}, {2, 10, 20})},  // far, small, everything at once
    };
    for (const Case& c : cases) {
        const Bounds bent = ViewCulling::BentBounds(c.box, camera, c.bend);
        const Vec3 lo = c.box.Min(), size = c.box.Size();
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 2; ++j)
                for (int k = 0; k <= 2; ++k) {
                    const Vec3 p = lo + Vec3::Scale(size, Vec3(j * 0.5f, k * 0.5f, i / 40.0f));
                    const Vec3 drawn = WorldBend::Apply(p, camera, c.bend);
                    Bounds grown = bent;
                    grown.Expand(1e-3f);
                    ASSERT_TRUE(grown.Contains(drawn))
                        << "z " << p.z << " drawn at " << drawn.x << ", " << drawn.y;
                }
    }
}

}  // namespace
