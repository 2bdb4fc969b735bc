// Textures by resource path through the store.
#include "engine/render/TextureAsset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(TextureAsset, LoadsPngByPathNamedAfterItAndRefusesBrokenFiles) {
    TempFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "Resources/Art");
    // Width and height differ, so swapping them would show in the checks below.
    Texture source(3, 2);
    source.SetPixel(2, 1, Color::Red());
    ASSERT_TRUE(source.WritePng((root / "Resources/Art/Tile.png").string()));
    // The .png extension makes this a candidate for the texture loader, although its content
    // cannot be decoded.
    std::ofstream(root / "Resources/Art/Broken.png", std::ios::binary) << "not a png";

    LogCapture log;
    World world;
    Resources& resources = world.Service<Resources>();
    // From here on "Art/Tile" means Resources/Art/Tile.png below this root, so the root is set
    // before the first load.
    resources.setAssetRoot(root);
    RegisterRenderLoaders(resources);

    const auto tile = resources.Load<TextureAsset>("Art/Tile");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->texture()->name(), "Art/Tile");  // the name sprites bind by
    EXPECT_EQ(tile->texture()->width(), 3);
    EXPECT_EQ(tile->texture()->GetPixel(2, 1), Color::Red());
    EXPECT_EQ(resources.Load<TextureAsset>("Art/Tile"), tile);  // shared
    // Registered for loads of any type too, which is how the asset checker finds them.
    EXPECT_EQ(resources.Load<Resource>("Art/Tile"), tile);

    // A file that cannot be decoded gives null and a log entry with its resource path.
    EXPECT_EQ(resources.Load<TextureAsset>("Art/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Art/Broken"));
    // The overload that takes an error code does not throw for file system errors, so a failed
    // cleanup cannot fail the test.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

TEST(TextureAsset, TheShippedAtlasTextureLoads) {
    World world;
    // Neither a root nor loaders are set up here, so this load rests on what a new World provides
    // by itself.
    const auto atlas = world.Service<Resources>().Load<TextureAsset>("Sprites/UiAtlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->texture()->width(), 256);
    EXPECT_EQ(atlas->texture()->height(), 256);
}

}  // namespace
