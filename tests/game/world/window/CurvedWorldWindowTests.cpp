/*
 * Photographs the converted road once straight and once bent, and counts the pixels that differ
 * visibly between the two.
 */
#include <gtest/gtest.h>

#include "RoadPhotograph.h"
#include "support/WindowShot.h"

TEST(CurvedWorldWindow, TheBendTextureVisiblyBendsTheRoad) {
    const auto straight = Photograph({false, Conversion::Apply, false});
    const auto bent = Photograph({true, Conversion::Apply, false});
    ASSERT_TRUE(straight && bent);
    ASSERT_EQ(straight->width(), bent->width());
    ASSERT_EQ(straight->height(), bent->height());
    int differing = 0;
    for (int y = 0; y < bent->height(); ++y)
        for (int x = 0; x < bent->width(); ++x)
            differing += VisiblyDifferent(straight->GetPixel(x, y), bent->GetPixel(x, y));
    const int pixels = bent->width() * bent->height();
    // Needed beside the count below, because an empty bent frame would also differ from the
    // straight one and pass that check alone.
    EXPECT_GT(PixelsUnlikeTheCorner(*bent), pixels / 20) << "the bent frame is not blank";
    EXPECT_GT(differing, pixels / 100) << "the road moved under the bend";
}
