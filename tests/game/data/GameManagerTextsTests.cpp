/*
 * Checks the texts that GameManager builds for the screen, and the tween that changes the game's
 * time scale. The text tests put rows into the world's string table and compare finished strings,
 * from shortened amounts and filled placeholders to joined Arabic letters, ranks and a
 * date-dependent notice. The time scale tests run frames of a fixed length and read the scale from
 * the world's clock, so expected values follow from counting frames. All of them use a world
 * without an application shell.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Utf8.h"
#include "engine/time/WallClock.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// In these rows {0} stands for an argument, {0:d2} pads it to two digits, and doubled braces give
// single literal ones.
constexpr const char* sTexts = "@23001%^%1st%-%\n@23002%^%2nd%-%\n@23003%^%3rd%-%\n@23004%^%{0}th%-%\n"
                               "@26001%^%ends 7 Oct%-%\n@26036%^%all year%-%\n"
                               "@900%^%{0:d2}:{1:d2} {{x}}%-%\n@901%^%{0} of {1}%-%\n@902%^%لا سلام%-%";

// Counts only warnings. Callers pass the key with its quotes, so that a longer key containing the
// same characters does not match.
size_t CountWarnings(const LogCapture& log, const std::string& fragment) {
    size_t n = 0;
    for (const auto& line : log.lines())
        n += line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos;
    return n;
}

TEST(GameManagerTexts, ShortAmountsFollowTheTextRounding) {
    GameTestWorld t(GameTestWorld::Hub(false));
    struct Case {
        int32_t amount;
        const char* km;
        const char* k1;
    };
    // KM takes 50 off before dividing by a thousand, which cuts the decimal instead of rounding
    // it: 1299 becomes 1.249 and shows 1.2K, while K1 rounds 1.299 to 1.3k. From a million on both
    // round. The unit is picked before rounding, hence 1000.0k for 999,999. Amounts below 1000,
    // which includes negative ones of any size, are printed in full.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1K", "1.0k"},  // (1000 - 50) / 1000 = 0.95 rounds up to 1 with "0.#"
        {1049, "1K", "1.0k"},
        {1051, "1K", "1.1k"},
        {1250, "1.2K", "1.3k"},
        {1299, "1.2K", "1.3k"},
        {1350, "1.3K", "1.4k"},
        {1500, "1.5K", "1.5k"},  // 1.45 cut to 7 digits is an exact half
        {999'999, "999.9K", "1000.0k"},
        {1'000'000, "1M", "1.0M"},
        {1'999'999, "2M", "2.0M"},
        {2'000'000, "2M", "2.0M"},
        {2'550'000, "2.6M", "2.6M"},
        {-5, "-5", "-5"},
        {-1'000'000, "-1000000", "-1000000"},
        {std::numeric_limits<int32_t>::max(), "2147.5M", "2147.5M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(GameManager::KM(c.amount), c.km);
        EXPECT_EQ(GameManager::K1(c.amount), c.k1);
    }

    struct FloatCase {
        float amount;
        const char* km;
    };
    // A float is first rounded to a whole number and then shortened, so 999.5 becomes 1000 and
    // shows as 1K.
    const FloatCase floats[] = {
        {2.5f, "2"},  // halves to even
        {3.5f, "4"},
        {999.5f, "1K"},
        {-0.5f, "0"},
        {std::nanf(""), "0"},
        {1e12f, "2147.5M"},  // clamped before converting
        {-1e12f, "-2147483648"},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(GameManager::KM(c.amount), c.km);
    }
    EXPECT_EQ(GameManager::K1(1500.4f), "1.5k");
}

TEST(GameManagerTexts, FormatsPadsAndShapes) {
    GameTestWorld t(GameTestWorld::Hub(false));
    t.texts["StringTemplate"] = sTexts;

    EXPECT_EQ(GameManager::GetText("@900", {7, 5}), "07:05 {x}");
    // The appended text is joined on before the arguments are filled in, so its {2} counts through
    // the same list and finds "max".
    EXPECT_EQ(GameManager::GetTextWithAppendText("@901", " ({2})", {1, 3, "max"}), "1 of 3 (max)");
    EXPECT_EQ(GameManager::nationalDayCountdownString(), "277777:46:39");

    // Lam followed by alef joins into one ligature; the text stays in logical order
    // (the layout puts it in display order), so the space still follows the ligature.
    const std::u32string shaped = Utf8::Decode(GameManager::GetText("@902"));
    ASSERT_FALSE(shaped.empty());
    EXPECT_EQ(shaped[0], U'\uFEFB');
    EXPECT_EQ(shaped[1], U' ');
    // The second word contains the same pair of letters, so searching the whole text covers that
    // one too.
    EXPECT_EQ(shaped.find(U'\u0644'), std::u32string::npos) << "no unjoined lam left";
    EXPECT_EQ(GameManager::GetText("@23001"), "1st") << "left-to-right text passes through";
}

TEST(GameManagerTexts, MissingKeysAndArgumentsShowAsWrittenWithOneWarningPerKey) {
    LogCapture log;
    GameTestWorld t(GameTestWorld::Hub(false));
    t.texts["StringTemplate"] = sTexts;

    EXPECT_EQ(GameManager::GetText("@404"), "@404");
    EXPECT_EQ(GameManager::GetText("@404"), "@404");
    EXPECT_EQ(CountWarnings(log, "\"@404\""), 1u);

    EXPECT_EQ(GameManager::GetText("@901", {1}), "1 of {1}");
    // Another argument value does not earn a second warning, since the key alone decides whether
    // one was already given.
    EXPECT_EQ(GameManager::GetText("@901", {2}), "2 of {1}");
    EXPECT_EQ(CountWarnings(log, "\"@901\""), 1u);
    EXPECT_EQ(GameManager::GetText("@901", {1, 2}), "1 of 2");
}

TEST(GameManagerTexts, RanksAndTheChallengeDateText) {
    GameTestWorld t(GameTestWorld::Hub(false));
    t.texts["StringTemplate"] = sTexts;
    // Ranks count from zero. The first three have texts of their own; from index 3 on the shared
    // pattern is filled with the rank plus one, so 11 gives 12th.
    EXPECT_EQ(GameManager::GetRank(0), "1st");
    EXPECT_EQ(GameManager::GetRank(1), "2nd");
    EXPECT_EQ(GameManager::GetRank(2), "3rd");
    EXPECT_EQ(GameManager::GetRank(3), "4th");
    EXPECT_EQ(GameManager::GetRank(11), "12th");

    struct Case {
        int month;
        int day;
        const char* text;
    };
    // 7 October is the last day of the first text, even at 23:00. 30 September and 1 November are
    // there to catch a comparison that looks at the day without the month.
    const Case cases[] = {
        {10, 7, "ends 7 Oct"}, {10, 8, "all year"},   {12, 31, "all year"},
        {1, 1, "ends 7 Oct"},  {9, 30, "ends 7 Oct"}, {11, 1, "all year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        LocalDateTime when;
        when.year = 2025;
        when.month = c.month;
        when.day = c.day;
        when.hour = 23;
        t.world.wallClock().SetFixed(when);
        EXPECT_EQ(GameManager::GetTimeLimitDescription(), c.text);
    }
}

class GameManagerTimeScale : public ::testing::Test {
protected:
    // A frame lasts a sixtieth of a second of real time, so 60 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            t.world.RunFrame(1.0 / 60);
    }
    float scale() { return t.world.clock().timeScale(); }

    GameTestWorld t{GameTestWorld::Hub(false)};
};

TEST_F(GameManagerTimeScale, ASecondTweenStartsFromTheCurrentScale) {
    // The arguments are the target scale, the duration and the delay, both in seconds. Thirty
    // frames are half of this tween.
    GameManager::SetTimeScale(0.0f, 1.0f, 0.0f);
    Frames(30);
    const float halfway = scale();
    EXPECT_NEAR(halfway, 0.5f, 0.05f);

    GameManager::SetTimeScale(1.0f, 1.0f, 0.0f);
    Frames(1);
    // One frame covers a sixtieth of the remaining way, from about 0.5 to about 0.508. A second
    // tween that began at 0 or at 1 would miss this by far more than the tolerance.
    EXPECT_NEAR(scale(), halfway + (1.0f - halfway) / 60.0f, 0.02f) << "no jump to the first tween's end";
    Frames(70);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(GameManagerTimeScale, RunsOnRealTimeThroughAZeroScaleAndStopsWhereItStands) {
    GameManager::SetTimeScale(0.0f, 0.1f, 0.0f);
    Frames(10);
    ASSERT_FLOAT_EQ(scale(), 0.0f);

    // Game time stands still at scale 0, so only a tween driven by real time can leave it. The
    // delay lasts 15 frames: after 12 nothing has moved, and after 32 the tween has run for 17 of
    // its 30 frames.
    GameManager::SetTimeScale(1.0f, 0.5f, 0.25f);
    Frames(12);
    EXPECT_FLOAT_EQ(scale(), 0.0f) << "still in its delay";
    Frames(20);
    const float partway = scale();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);

    GameManager::KillTimeScale();
    // Thirty more frames would have been enough to finish the tween, so an unchanged scale shows
    // that it really stopped.
    Frames(30);
    EXPECT_FLOAT_EQ(scale(), partway);
}

}  // namespace
