/*
 * Checks how inset text becomes a safe area on screen. Parse turns the text into insets or fills
 * in an error, and ApplyTo writes the area to the world's Screen, whose size is set first because
 * the insets are taken off it.
 */
#include "engine/host/SafeAreaInsets.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Screen.h"

TEST(SafeAreaInsets, ReadsPixelsAndPhoneShapes) {
    struct Case {
        const char* text;
        int width, height;
        Rect safe;  // origin bottom-left
    };
    // The text runs left, top, right, bottom: 10,20,30,40 on 540 × 960 leaves 540 - 10 - 30 = 500
    // wide and 960 - 20 - 40 = 900 high, starting at (10, 40). The notch's bottom inset goes from
    // 40 to 81, not 80, so a shape is scaled before it is rounded.
    const Case cases[] = {
        {"10,20,30,40", 540, 960, Rect(10, 40, 500, 900)},
        {" 0, 88.5 ,0,0", 540, 960, Rect(0, 0, 540, 871.5f)},
        {"notch", 540, 960, Rect(0, 40, 540, 868)},      // 52 off the top, 40 off the bottom
        {"notch", 1080, 1920, Rect(0, 81, 1080, 1735)},  // the same phone, twice the pixels
        {"hole", 540, 960, Rect(0, 0, 540, 922)},
        {"none", 540, 960, Rect(0, 0, 540, 960)},
        {"600,0,0,0", 540, 960, Rect(540, 0, 0, 960)},  // more than the screen: nothing is safe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto insets = SafeAreaInsets::Parse(c.text, error);
        ASSERT_TRUE(insets) << error;
        World world;
        Screen& screen = world.Service<Screen>();
        screen.SetSize(c.width, c.height);
        insets->ApplyTo(screen);
        EXPECT_EQ(screen.safeArea(), c.safe);
    }
}

TEST(SafeAreaInsets, RefusesAnythingElseAndNamesTheShapes) {
    for (const char* text :
         {"", "1,2,3", "1,2,3,4,5", "-1,0,0,0", "a,b,c,d", "1,,2,3", "Notch", "inf,0,0,0"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(SafeAreaInsets::Parse(text, error));
        // The search is case-sensitive, so an error that merely echoes "Notch" does not pass; the
        // message has to spell the accepted name.
        EXPECT_NE(error.find("notch"), std::string::npos) << error;
    }
}
