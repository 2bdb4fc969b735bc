// Audio clips by resource path through the store.
#include "engine/audio/AudioClipAsset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Builds a throwaway asset root with one real WAV and two broken files, so the paths below resolve
// against known content.
TEST(AudioClipAsset, LoadsWavByPathAndRefusesDamagedFiles) {
    TempFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "Resources/Sounds");
    fs::copy_file(fs::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources/Sounds/ui_click.wav",
                  root / "Resources/Sounds/click.wav");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // first load. The RIFF and WAVE tags are in place, but just four bytes follow, too few for a
    // format or data chunk.
    std::ofstream(root / "Resources/Sounds/Damaged.wav", std::ios::binary) << "RIFF....WAVEjunk";
    std::ofstream(root / "Resources/Sounds/Fake.ogg", std::ios::binary) << "OggS but not really";

    LogCapture log;
    World world;
    Resources& resources = world.Service<Resources>();
    // Load is given paths without the Resources folder or an extension, so it depends on this root
    // and on the loaders registered next.
    resources.setAssetRoot(root);
    RegisterAudioLoaders(resources);

    const auto click = resources.Load<AudioClipAsset>("Sounds/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->clip()->name(), "Sounds/click");  // what the audio service reports as sounding
    EXPECT_EQ(click->clip()->frequency(), 22050);
    EXPECT_EQ(click->clip()->channels(), 1);
    EXPECT_NEAR(click->clip()->length(), 0.08f, 1e-3f);
    // Asking by the base type yields the same object, not a second copy.
    EXPECT_EQ(resources.Load<Resource>("Sounds/click"), click);

    for (const char* bad : {"Sounds/Damaged", "Sounds/Fake"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(resources.Load<AudioClipAsset>(bad), nullptr);
        EXPECT_TRUE(log.Contains(bad));
    }
    // The error_code overload keeps a failed cleanup from throwing out of the test.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
