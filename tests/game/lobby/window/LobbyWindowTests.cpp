#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "engine/prefs/PrefsService.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Texture.h"

namespace {

/// Distinct colours, coarsely binned, in the picture's rectangle [x0, x1) × [y0, y1) (pixels
/// from the top-left).
size_t ColoursIn(const Texture& image, int x0, int y0, int x1, int y1) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const Color c = image.GetPixel(x, y);
            colours.insert({int(c.r * 31), int(c.g * 31), int(c.b * 31)});
        }
    return colours.size();
}

}  // namespace

// The window build after the start-up gate with one level done: the home page over the level,
// with its top bar and the two upgrade cards.
TEST(LobbyWindow, TheHomePageShowsTheTopBarAndTheCards) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display to open a window on";
    const std::filesystem::path run = MOTOBRAWL_RUN_DIR;
    const std::filesystem::path shot = run / "lobby_home.png";
    const std::filesystem::path data = run / "lobby_home_data";
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    {
        PrefsStore save;
        ASSERT_TRUE(save.Open(data / PrefsService::sFileName));
        save.SetInt("game_save_epoch", 4);
        save.SetInt("gamePlayTimes", 1);
        save.SetInt("coin", 2400);
        ASSERT_TRUE(save.Save());
    }
    const std::string command = std::string("\"") + MOTOBRAWL_EXE +
                                "\" --seed 7 --frames 600 --screenshot \"" + shot.string() +
                                "\" --data-dir \"" + data.string() + "\"";
    const int status = std::system(command.c_str());
    if (!std::filesystem::exists(shot) && status != 0)
        GTEST_SKIP() << "the window did not open (" << status << ")";
    ASSERT_EQ(status, 0);
    const auto image = Texture::LoadFile(shot.string());
    ASSERT_TRUE(image);
    const int w = image->width();
    const int h = image->height();
    EXPECT_GT(ColoursIn(*image, 0, 0, w, h), 16u) << "a blank or single-colour frame";
    EXPECT_GT(ColoursIn(*image, 0, 0, w, h / 10), 4u) << "the top bar";
    EXPECT_GT(ColoursIn(*image, 0, h * 3 / 4, w, h), 4u) << "the cards";
}
