// The executable played by a script, headless, from a fresh data folder: the lobby's settings
// button and then the music switch tapped at the window's coordinates; the run ends cleanly and
// the switch is in the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsService.h"
#include "engine/prefs/PrefsStore.h"
#include "support/TempFolder.h"

namespace {

TEST(MotobrawlScriptedRun, TheSettingsMusicSwitchTappedInTheLobbyIsStored) {
    TempFolder data;
    const std::string command = std::string("\"") + MOTOBRAWL_EXE + "\" --headless --frames 800 --input \"" +
                                MOTOBRAWL_FIXTURES_DIR + "/input/settings-music.json\" --data-dir \"" +
                                data.path().string() + "\" > \"" + (data.path() / "run.log").string() +
                                "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    PrefsStore store;
    ASSERT_TRUE(store.Open(data.path() / PrefsService::sFileName));
    EXPECT_EQ(store.GetInt("IsBackgroundMute", 0), 1) << "music switched off and kept";
}

}  // namespace
