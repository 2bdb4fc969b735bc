/*
 * Exercises the device side of the platform: opening addresses, quitting, the device id, share
 * images, the tracking prompt, language and placeholder video. The desktop services are checked
 * through their effects on a store, a folder, the log or the world, and the scripted version
 * through the lists of calls it keeps. Work that is answered later needs a World in scope and a
 * frame to deliver it; the rest is checked right after the call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "platform/common/MemoryKeyValueStore.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/PlaceholderVideo.h"
#include "platform/device/ScriptedDeviceServices.h"
#include "platform/sim/DesktopPlatform.h"
#include "support/LogCapture.h"

TEST(DeviceServices, OnlyHttpAndHttpsAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/store?id=1", true},
        {"HTTP://example.com", true},
        {"http://a", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"http:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--flag", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(DeviceServices::IsOpenableUrl(c.url), c.openable);
    }
}

TEST(DesktopDeviceServices, RefusesOtherSchemesWithAWarningAndNeverCallsTheSystem) {
    World world;
    DesktopDeviceServices device(std::make_shared<MemoryKeyValueStore>(), {});
    for (const char* url : {"file:///home/player/.ssh/id_rsa", "javascript:void(0)"}) {
        // A new capture for each address, so the count of one warning applies to that address
        // alone.
        LogCapture logs;
        EXPECT_FALSE(device.OpenUrl(url));
        EXPECT_EQ(logs.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(logs.Contains("only http and https"));
    }
}

TEST(DesktopDeviceServices, QuitSavesTheStoreThenEndsTheLoop) {
    // The device is not handed this world, yet Quit has to reach it, so it must exist before the
    // call.
    World world;
    auto store = std::make_shared<MemoryKeyValueStore>();
    DesktopDeviceServices device(store, {});
    device.Quit();
    EXPECT_EQ(store->saveCount(), 1);
    EXPECT_TRUE(world.quitRequested());
}

TEST(DesktopDeviceServices, DeviceIdIsMadeOnceAndKept) {
    auto store = std::make_shared<MemoryKeyValueStore>();
    // This temporary device is gone by the end of the statement; the store is the one thing it
    // shares with the second.
    const std::string id = DesktopDeviceServices(store, {}).deviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DesktopDeviceServices(store, {}).deviceId(), id) << "a second run reads it back";
}

TEST(DesktopDeviceServices, ShareImageOverwritesTheFileInTheDataFolder) {
    TempFolder folder;
    DesktopDeviceServices device(std::make_shared<MemoryKeyValueStore>(), folder.path());
    device.WriteShareImage({1, 2, 3, 4});
    // Two bytes over a file of four: a size of 2 means the old content was cut off, where
    // appending would give 6 and writing over the start would leave 4.
    const auto path = device.WriteShareImage({9, 8});
    EXPECT_EQ(path, folder.path() / "temp_share_image.png");
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
    DesktopDeviceServices noFolder(std::make_shared<MemoryKeyValueStore>(), {});
    EXPECT_THROW(noFolder.WriteShareImage({1}), std::runtime_error);
}

TEST(DesktopDeviceServices, TrackingPromptIsNotNeededAndAnswersNextFrame) {
    World world;
    DesktopDeviceServices device(std::make_shared<MemoryKeyValueStore>(), {});
    EXPECT_FALSE(device.NeedsTrackingPermission());
    int answered = 0;
    // The callback comes even though no permission is needed, so a caller can take the same path
    // either way.
    device.RequestTrackingPermission([&] { ++answered; });
    EXPECT_EQ(answered, 0);
    world.RunFrame(1.0 / 60);
    EXPECT_EQ(answered, 1);
}

TEST(DeviceServices, SystemLanguageFollowsTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The region decides the Chinese script, with TW and HK giving traditional. The encoding after
    // a dot and the modifier after @ do not matter, a hyphen separates as well as an underscore,
    // and the C locale or an empty text gives Unknown.
    const Case cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"en_US.UTF-8", "English"},
        {"ar_EG", "Arabic"},
        {"de_DE@euro", "German"},
        {"ko-KR", "Korean"},
        {"C", "Unknown"},
        {"", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DeviceServices::LanguageFromLocale(c.locale), c.language);
    }
}

TEST(ScriptedDeviceServices, RecordsWhatTheGameAsked) {
    World world;
    ScriptedDeviceServices device;
    device.Haptic(HapticStrength::Light);
    device.Haptic(HapticStrength::Heavy);
    device.SetClipboardText("group 123");
    EXPECT_TRUE(device.OpenUrl("https://example.com"));
    EXPECT_FALSE(device.OpenUrl("file:///x"));
    device.AddLocalNotification("come back", 86400);
    device.Quit();
    EXPECT_EQ(device.haptics(), (std::vector<HapticStrength>{HapticStrength::Light, HapticStrength::Heavy}));
    EXPECT_EQ(device.clipboard().back(), "group 123");
    EXPECT_EQ(device.openedUrls().size(), 1u);
    EXPECT_EQ(device.refusedUrls().size(), 1u);
    EXPECT_FLOAT_EQ(device.notifications()[0].waitSeconds, 86400);
    EXPECT_TRUE(device.quitRequested());
}

TEST(PlaceholderVideo, GivesAnOpaqueTextureOfTheRequestedSize) {
    PlaceholderVideo video;
    EXPECT_FALSE(video.hasTexture());
    video.Play("https://cdn.example.com/v.mp4", 64, 36, true);
    EXPECT_TRUE(video.isPlaying());
    // Four bytes a pixel, 9216 in total; index 3 is the alpha of the first pixel.
    ASSERT_EQ(video.pixels().size(), 64u * 36u * 4u);
    EXPECT_EQ(video.pixels()[3], 255);
    video.Stop();
    EXPECT_FALSE(video.hasTexture());
}

TEST(PlaceholderVideo, IsTheDesktopPlatformsVideoSourceAtThePlayersSize) {
    World world;
    DesktopSetup setup;
    setup.options.headless = true;
    PlatformServices services = DesktopPlatform::Build(world, setup);
    VideoPlayer& player = *world.CreateObject("Player")->AddComponent<VideoPlayer>();
    // The player takes its size from this target, 64 × 36, and has a texture after one frame.
    player.setTargetTexture(std::make_shared<RenderTexture>(64, 36));
    player.setUrl("https://cdn.example.com/v.mp4");
    player.Play();
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(player.texture());
    EXPECT_EQ(player.width(), 64);
    EXPECT_EQ(player.height(), 36);
    EXPECT_EQ(player.targetTexture()->GetPixel(0, 0).ToRgba32().a, 255);
}
