// Table texts come from the running world's resource store unless a test sets another source.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/data/ConfigManager.h"
#include "game/data/tables/MainTemplate.h"
#include "game/data/tables/SoundTemplate.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

TEST(ConfigFromStore, ReadsEachTableOnItsOwnAndReleasesTheAssets) {
    std::string pattern = (fs::temp_directory_path() / "motobrawl-config-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path root = pattern;
    fs::create_directories(root / "Resources");
    // Only the sound table exists: every other table is missing and stays empty.
    std::ofstream(root / "Resources/SoundTemplate.txt", std::ios::binary)
        << "1001%^%Sounds/a%^%0%^%1.0%^%false%-%\r\n2001%^%Sounds/b%^%0%^%0.5%^%true%-%\r\n";

    ConfigManager::SetTextSource(nullptr);
    {
        LogCapture log;
        World world;
        Resources& resources = world.Service<Resources>();
        resources.setAssetRoot(root);
        ConfigManager::Reset();
        ASSERT_TRUE(SoundTemplate::Tem("2001"));
        EXPECT_EQ(SoundTemplate::Tem("2001")->ClipPath, "Sounds/b");
        EXPECT_TRUE(SoundTemplate::Tem("2001")->IsLoop);
        EXPECT_TRUE(MainTemplate::Lis().empty());
        EXPECT_TRUE(log.Contains("MainTemplate"));
        EXPECT_EQ(resources.cachedCount(), 0u);  // nothing kept once the texts are read
    }

    // With no world there is no store: a warning, and the tables stay empty.
    {
        LogCapture log;
        ConfigManager::Reset();
        EXPECT_TRUE(SoundTemplate::Lis().empty());
        EXPECT_TRUE(log.Contains("no world"));
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
