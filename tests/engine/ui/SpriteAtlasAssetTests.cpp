// Sprite atlases by resource path: the index spritegen writes, and what bad indexes do.
#include "engine/ui/SpriteAtlasAsset.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiLoaders.h"
#include "support/LogCapture.h"

namespace {

TEST(SpriteAtlasAsset, TheShippedAtlasGivesSpritesOverItsTexture) {
    // Declared before the world, so it captures whatever loading logs and the closing check covers
    // the whole test.
    LogCapture log;
    World world;
    Resources& resources = world.Service<Resources>();
    RegisterUiLoaders(resources);
    const auto asset = resources.Load<SpriteAtlasAsset>("Sprites/UiAtlas");
    ASSERT_TRUE(asset);
    // A reference into the asset: keep the asset handle alive for as long as the atlas is used.
    const SpriteAtlas& atlas = *asset->atlas();
    EXPECT_EQ(atlas.name(), "UiAtlas");
    EXPECT_GT(atlas.spriteCount(), 5u);
    const SpriteHandle bar = atlas.GetSprite("bar_back");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->texture, "Sprites/UiAtlas");  // the texture's resource path, beside the index
    EXPECT_EQ(bar->textureSize, Vec2(256, 256));
    EXPECT_EQ(bar->rect.x, 34.0f);
    EXPECT_EQ(bar->rect.width, 64.0f);
    EXPECT_EQ(bar->border, Vec4(8, 8, 8, 8));
    EXPECT_EQ(bar->pivot, Vec2(0.5f, 0.5f));
    // The same file still reads as plain JSON.
    EXPECT_TRUE(resources.Load<DataAsset>("Sprites/UiAtlas"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(SpriteAtlasAsset, BadSpritesAreSkippedAndOtherJsonIsDeclinedQuietly) {
    LogCapture log;
    // The second argument is the resource path, and it becomes the sprites' texture path; the
    // "atlas" name inside the text does not.
    const auto asset = SpriteAtlasAsset::FromJsonText(R"({
        "atlas": "Sheet", "width": 64, "height": 32,
        "sprites": {
            "ok":      {"x": 0, "y": 0, "width": 16, "height": 16, "pivot": [0, 1], "pixelsPerUnit": 50},
            "outside": {"x": 60, "y": 0, "width": 16, "height": 16},
            "noRect":  {"x": 0, "y": 0},
            "border":  {"x": 16, "y": 0, "width": 16, "height": 16, "border": [1, 2]}
        }})",
                                                      "UI/Atlases/Sheet");
    ASSERT_TRUE(asset);
    // "outside" ends at 60 + 16 = 76 on a sheet 64 wide and "noRect" has no size, so both are
    // dropped. "border" has two numbers where four are needed; that costs it only the border,
    // which falls back to zero, and the sprite stays.
    EXPECT_EQ(asset->atlas()->spriteCount(), 2u);
    const SpriteHandle ok = asset->atlas()->GetSprite("ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->texture, "UI/Atlases/Sheet");
    EXPECT_EQ(ok->pivot, Vec2(0, 1));
    EXPECT_EQ(ok->pixelsPerUnit, 50.0f);
    EXPECT_EQ(asset->atlas()->GetSprite("border")->border, Vec4(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("\"outside\""));
    EXPECT_TRUE(log.Contains("\"noRect\""));
    EXPECT_TRUE(log.Contains("\"border\""));

    // Text that is no atlas at all returns null and logs nothing, so the line count must not move.
    // An index that has sprites but a zero width is also refused, yet with a message naming its
    // path.
    const size_t before = log.lines().size();
    EXPECT_EQ(SpriteAtlasAsset::FromJsonText(R"({"friction": 0.5})", "Data/Other"), nullptr);
    EXPECT_EQ(SpriteAtlasAsset::FromJsonText("not json", "Data/Broken"), nullptr);
    EXPECT_EQ(log.lines().size(), before);
    EXPECT_EQ(SpriteAtlasAsset::FromJsonText(R"({"sprites": {}, "width": 0})", "Data/NoSize"), nullptr);
    EXPECT_TRUE(log.Contains("Data/NoSize"));
}

}  // namespace
