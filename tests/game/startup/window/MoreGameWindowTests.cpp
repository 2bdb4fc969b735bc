#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/math/Color.h"
#include "game/startup/MoreGameGroup.h"
#include "game/startup/MoreGameManager.h"
#include "game/startup/MoreGameViewNative.h"
#include "game/startup/MoreGameViewSplash.h"
#include "platform/device/DesktopVideoSource.h"
#include "support/GameCanvas.h"
#include "support/MoreGameHost.h"
#include "support/WindowShot.h"

// The cross-promotion views drawn in a real window over the shipped layouts, the video being the
// desktop's placeholder picture. The pictures stay in the build folder to be looked at.
namespace {

std::shared_ptr<Texture> Photograph(World& world, const char* name) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    const auto shot = WindowShot(world, 30);
    if (shot)
        shot->WritePng((std::filesystem::path(MOTOBRAWL_RUN_DIR) / (std::string(name) + ".png")).string());
    return shot;
}

MoreGameGroup* Ready(MoreGameHost& host, const std::string& format) {
    DesktopVideoSource::InstallDefault(host.t.world);
    MoreGameManager& manager = host.LaunchOneSite(MoreGameHost::Ad(format));
    return manager.adGroups().at(0).second.Get();
}

}  // namespace

TEST(MoreGameWindow, TheSplashShowsTheVideoAndItsCloseButton) {
    MoreGameHost host;
    GameCanvas ui{host.t.world};
    MoreGameGroup* group = Ready(host, "Splash");
    ASSERT_TRUE(group);
    group->closableDelay = 0;
    MoreGameViewSplash* view = MoreGameManager::ShowSplash(nullptr);
    ASSERT_TRUE(view);
    const auto shot = Photograph(host.t.world, "more_games_splash");
    if (!shot) GTEST_SKIP() << "no window to photograph in";
    EXPECT_TRUE(MoreGameView::FindAll(&view->object(), "Close")->activeSelf());
    // The placeholder fills the portrait window: its grey, not the black backdrop, is in the middle.
    EXPECT_TRUE(VisiblyDifferent(shot->GetPixel(shot->width() / 4, shot->height() / 2), Color(0, 0, 0)));
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10) << "a blank frame";
}

TEST(MoreGameWindow, TheNativeViewShowsTitleDescriptionAndVideoInALayout) {
    MoreGameHost host;
    GameCanvas ui{host.t.world};
    ui.MakeImage("Backdrop", nullptr, {1080, 1920}).setColor(Color(0.2f, 0.45f, 0.75f));
    ASSERT_TRUE(Ready(host, "Native"));
    ASSERT_TRUE(MoreGameManager::ShowNative(&ui.rect()));
    const auto shot = Photograph(host.t.world, "more_games_native");
    if (!shot) GTEST_SKIP() << "no window to photograph in";
    EXPECT_GT(PixelsUnlikeTheCorner(*shot), shot->width() * shot->height() / 10) << "a blank frame";
}
