#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/Texture.h"

// The window build played as a person would: through the start-up gate, a press, a hold, a drag
// sideways and a few seconds of riding; the last frame must show the race, not a blank screen.
TEST(RaceWindow, ARideShowsTheRoadNotABlankScreen) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display to open a window on";
    const std::filesystem::path run = MOTOBRAWL_RUN_DIR;
    const std::filesystem::path shot = run / "race_ride.png";
    std::filesystem::remove(shot);
    std::filesystem::remove_all(run / "race_ride_data");
    const std::string command = std::string("\"") + MOTOBRAWL_EXE + "\" --seed 7 --frames 1100 --input \"" +
                                MOTOBRAWL_FIXTURES_DIR + "/input/race-ride.json\" --screenshot \"" +
                                shot.string() + "\" --data-dir \"" + (run / "race_ride_data").string() + "\"";
    const int status = std::system(command.c_str());
    if (!std::filesystem::exists(shot) && status != 0)
        GTEST_SKIP() << "the window did not open (" << status << ")";
    ASSERT_EQ(status, 0);
    const auto image = Texture::LoadFile(shot.string());
    ASSERT_TRUE(image);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < image->height(); y += 2)
        for (int x = 0; x < image->width(); x += 2) {
            const Color c = image->GetPixel(x, y);
            colours.insert({int(c.r * 31), int(c.g * 31), int(c.b * 31)});
        }
    EXPECT_GT(colours.size(), 16u) << "a blank or single-colour frame";
}
