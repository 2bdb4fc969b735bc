/*
 * Checks how a theme's skybox path is turned into a material. A recording layer in front of the
 * resource store notes each path requested and finds nothing, so the store still supplies the real
 * asset while the test sees what was asked. The last test runs over the whole theme table and
 * compares the skies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "game/data/tables/ThemeTemplate.h"
#include "game/world/ThemePacks.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Sits in front of the store and notes every path it is asked for.
class RecordingPacks final : public ResourcePackLayer {
public:
    explicit RecordingPacks(std::vector<std::string>& asked) : mAsked(asked) {}
    // Null means not found here, which lets the search go on to the store behind this layer.
    std::shared_ptr<Resource> Find(std::string_view path, std::type_index) override {
        mAsked.emplace_back(path);
        return nullptr;
    }

private:
    // A reference to the fixture's list: the store owns the layer, so the test reads the paths
    // from its own vector.
    std::vector<std::string>& mAsked;
};

class ThemePacksSkyboxTest : public ::testing::Test {
protected:
    ThemePacksSkyboxTest() {
        RegisterRenderComponents(mWorld);
        mWorld.Service<Resources>().setPackLayer(std::make_unique<RecordingPacks>(mAsked));
    }

    GameTestWorld mHost;
    World& mWorld = mHost.world;
    std::vector<std::string> mAsked;
};

constexpr const char* sHarbor = "Skybox/skybox_harbor";

TEST_F(ThemePacksSkyboxTest, EmptyPathGivesNoneWithoutAskingTheStore) {
    LogCapture log;
    EXPECT_FALSE(ThemePacks::LoadSkybox(""));
    EXPECT_TRUE(mAsked.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ThemePacksSkyboxTest, BackslashesReadAsSlashesAndMissingGivesNone) {
    const std::shared_ptr<Material> slashes = ThemePacks::LoadSkybox(sHarbor);
    ASSERT_TRUE(slashes);
    EXPECT_EQ(ThemePacks::LoadSkybox("Skybox\\skybox_harbor"), slashes);
    // Both entries have forward slashes, so the path is converted before the lookup, and the
    // second load passes through the layer again.
    EXPECT_EQ(mAsked, std::vector<std::string>({sHarbor, sHarbor}));
    EXPECT_FALSE(ThemePacks::LoadSkybox("Skybox\\skybox_nowhere"));
}

TEST_F(ThemePacksSkyboxTest, EveryShippedThemeHasItsOwnGradientSky) {
    LogCapture log;
    // Equal colours collapse into one entry, so the size matches the theme count only if no two
    // themes share a top colour.
    std::set<std::tuple<float, float, float>> tops;
    size_t themes = 0;
    for (const auto& theme : ThemeTemplate::Dic()) {
        SCOPED_TRACE(theme->skybox);
        ++themes;
        const std::shared_ptr<Material> sky = ThemePacks::LoadSkybox(theme->skybox);
        ASSERT_TRUE(sky);
        EXPECT_EQ(sky->shader()->program(), ShaderProgram::Skybox);
        const Color top = sky->GetColor("_TopColor");
        tops.emplace(top.r, top.g, top.b);
    }
    EXPECT_GT(themes, 1u);
    EXPECT_EQ(tops.size(), themes) << "a theme change must be visible in the sky";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
