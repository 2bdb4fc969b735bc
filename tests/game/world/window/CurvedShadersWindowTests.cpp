/*
 * Compares pairs of road photographs that differ in one setting, to show what bending and ground
 * shadows do to the picture. One test counts changed pixels between a straight and a bent road for
 * each way of converting materials; the other measures lost brightness in the shadowed half and
 * changes in the clear half.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "RoadPhotograph.h"
#include "engine/render/Texture.h"
#include "support/WindowShot.h"

namespace {

struct Comparison {
    int differing = 0;    // pixels that changed visibly
    float darker = 0.0f;  // mean brightness lost from a to b, 0..1
};

// Over the columns [x0, x1) of both pictures.
Comparison Compare(const Texture& a, const Texture& b, int x0 = 0, int x1 = -1) {
    // A negative x1 stands for the right edge. Both pictures are read at the same coordinates, so
    // b must be at least as large as a.
    if (x1 < 0) x1 = a.width();
    Comparison c;
    double lost = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = x0; x < x1; ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            c.differing += VisiblyDifferent(p, q);
            // The sum is signed: pixels that grew brighter cancel out ones that grew darker.
            lost += (p.r + p.g + p.b) - (q.r + q.g + q.b);
        }
    // Dividing by three channels and the number of pixels gives a mean per channel, so a loss of
    // 0.1 in each channel everywhere yields 0.1.
    c.darker = float(lost / (3.0 * (x1 - x0) * a.height()));
    return c;
}

TEST(CurvedShadersWindow, OnlyConvertedMaterialsFollowTheBend) {
    struct Case {
        const char* why;
        Conversion conversion;
        bool bends;
    };
    const Case cases[] = {
        {"plain lit materials are drawn where they are", Conversion::None, false},
        {"converted materials bend with the road", Conversion::Apply, true},
        {"a node named trail keeps its plain materials", Conversion::UnderTrail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto straight = Photograph({false, c.conversion, false});
        const auto bent = Photograph({true, c.conversion, false});
        ASSERT_TRUE(straight && bent);
        ASSERT_EQ(straight->width(), bent->width());
        const int pixels = bent->width() * bent->height();
        const int differing = Compare(*straight, *bent).differing;
        // Bending must change over 1% of the pixels and not bending under 0.1%, so a result
        // between the two fails either way.
        if (c.bends)
            EXPECT_GT(differing, pixels / 100);
        else
            EXPECT_LT(differing, pixels / 1000);
    }
}

TEST(CurvedShadersWindow, ADarkShadowTextureDarkensTheGroundUnderIt) {
    const auto lit = Photograph({false, Conversion::Apply, false});
    const auto shaded = Photograph({false, Conversion::Apply, true});
    ASSERT_TRUE(lit && shaded);
    const int half = lit->width() / 2;  // the camera looks down the road's middle
    // Four columns on each side of the middle are left out, so pixels on the shadow's border count
    // for neither half.
    EXPECT_GT(Compare(*lit, *shaded, 0, half - 4).darker, 0.05f) << "the shadowed half went darker";
    EXPECT_LT(Compare(*lit, *shaded, half + 4).differing, 1) << "the clear half stayed as it was";
}

}  // namespace
