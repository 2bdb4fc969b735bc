/*
 * Checks how a sprite name is resolved: through the game, motor and arms atlas indexes first, then
 * as a loose texture file. The fixture writes small index files and one image to a temporary asset
 * root, and the tests compare sprite handles to see which source answered. The later tests change
 * files while the world is running, to show which misses are remembered.
 */
#include "game/app/kit/UiAtlas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Texture.h"
#include "support/GameTestWorld.h"
#include "support/TempFolder.h"

namespace {

/// An asset root with the three atlases (a name shared by "game" and "motor") and a loose texture.
class UiAtlasTest : public ::testing::Test {
protected:
    // The host is already built when this body runs, so the files are written under a live world.
    // That works because the atlases are read on demand, not at start-up.
    UiAtlasTest() {
        const auto ui = assets.path() / "Resources" / "UI";
        std::filesystem::create_directories(ui);
        WriteAtlas(ui / "game.json", "game", {"shared", "only_game"});
        WriteAtlas(ui / "motor.json", "motor", {"shared", "only_motor"});
        WriteAtlas(ui / "arms.json", "arms", {"only_arms"});
        // Unequal sides, so a swapped width and height would show.
        Texture loose(20, 10, TextureFormat::RGBA32, "loose");
        loose.Fill(Color::White());
        EXPECT_TRUE(loose.WritePng((ui / "loose.png").string()));
    }

    // The entries share one rectangle, so two sprites can be told apart only by their handles.
    static void WriteAtlas(const std::filesystem::path& file, const char* texture,
                           std::initializer_list<const char*> names) {
        nlohmann::json index = {{"atlas", texture}, {"width", 64}, {"height", 64}};
        for (const char* name : names)
            index["sprites"][name] = {
                {"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}, {"border", {0, 0, 0, 0}}};
        std::ofstream(file) << index.dump();
    }

    TempFolder assets;
    GameTestWorld host{GameTestWorld::WithAssets(assets.path())};
};

TEST_F(UiAtlasTest, NamesResolveThroughTheAtlasesInOrderThenLooseTextures) {
    const SpriteHandle shared = UiAtlas::GetSprite("shared");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared, UiAtlas::GetSprite(UiAtlas::AtlasType::game, "shared"))
        << "game is searched before motor";
    // The same name in two atlases gives two different sprites; naming the atlas is the way to
    // reach the one that the search order hides.
    EXPECT_NE(shared, UiAtlas::GetSprite(UiAtlas::AtlasType::motor, "shared"));
    EXPECT_EQ(UiAtlas::GetSprite("only_arms"), UiAtlas::GetSprite(UiAtlas::AtlasType::arms, "only_arms"));
    EXPECT_FALSE(UiAtlas::GetSprite(UiAtlas::AtlasType::arms, "only_game"))
        << "one atlas answers for itself only";

    const SpriteHandle loose = UiAtlas::GetSprite("loose");
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->rect.width, 20.0f);
    EXPECT_EQ(loose->rect.height, 10.0f);
    EXPECT_EQ(loose->pivot.x, 0.5f);
    EXPECT_EQ(loose->pixelsPerUnit, 100.0f);
    EXPECT_EQ(UiAtlas::GetSprite("loose"), loose) << "the wrapped texture is made once";

    EXPECT_FALSE(UiAtlas::GetSprite(""));
    EXPECT_FALSE(UiAtlas::GetSprite("nowhere"));
}

TEST_F(UiAtlasTest, AMissIsSearchedAgainNextTime) {
    EXPECT_FALSE(UiAtlas::GetSprite("late"));
    // A loose texture that appears later is found: a stored miss does not stick.
    Texture late(4, 4, TextureFormat::RGBA32, "late");
    late.Fill(Color::White());
    ASSERT_TRUE(late.WritePng((assets.path() / "Resources" / "UI" / "late.png").string()));
    EXPECT_TRUE(UiAtlas::GetSprite("late"));
}

// The opposite of a loose texture: the failed load is remembered, so writing the file back changes
// nothing, for the atlas asked by name or for the general search.
TEST_F(UiAtlasTest, AnAtlasThatDidNotLoadStaysMissingForTheRun) {
    const auto arms = assets.path() / "Resources" / "UI" / "arms.json";
    std::filesystem::remove(arms);
    EXPECT_FALSE(UiAtlas::GetSprite(UiAtlas::AtlasType::arms, "only_arms"));
    WriteAtlas(arms, "arms", {"only_arms"});
    EXPECT_FALSE(UiAtlas::GetSprite(UiAtlas::AtlasType::arms, "only_arms"));
    EXPECT_FALSE(UiAtlas::GetSprite("only_arms"));
}

}  // namespace
