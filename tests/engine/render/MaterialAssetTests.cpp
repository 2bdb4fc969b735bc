/*
 * Writes material JSON into a temporary asset root and checks the materials that the world's
 * resource store builds from it. The fixture prepares the folder, points the store at it and
 * registers the render components before a test body runs, so a test only has to call Write and
 * then Load with the same path. One test follows good values from the file to the material's
 * properties. The other feeds in one bad value at a time and reads the warnings through a
 * LogCapture created before the load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class MaterialAssetTest : public ::testing::Test {
protected:
    MaterialAssetTest() {
        fs::create_directories(mFolder.path() / "Resources/Textures");
        // A real PNG from the source tree, so that material files can name "Textures/Stripes":
        // resource paths leave out both the Resources folder and the extension.
        fs::copy_file(fs::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources/DefaultShadowMap.png",
                      mFolder.path() / "Resources/Textures/Stripes.png");
        world.Service<Resources>().setAssetRoot(mFolder.path());
        RegisterRenderComponents(world);
    }
    // Takes the same path as Load, so "Bad/M0" is written to Resources/Bad/M0.material.json under
    // the temporary root.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = mFolder.path() / "Resources" / (path + ".material.json");
        fs::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of this statement, which puts the text on
        // disk before a following Load reads it.
        std::ofstream(file) << text;
    }
    // Gives null when the store refuses the file, which lets a test tell a refused file from a
    // material that fell back to defaults. The asset handle ends here; the caller holds just the
    // material pointer.
    std::shared_ptr<Material> Load(const std::string& path) {
        const auto asset = world.Service<Resources>().Load<MaterialAsset>(path);
        return asset ? asset->material() : nullptr;
    }

    // Declared before the world so that it is destroyed after it: the store's asset root lies in
    // this folder.
    TempFolder mFolder;
    World world;
};

TEST_F(MaterialAssetTest, FileValuesLandOnTheMaterial) {
    Write("Materials/Road", R"({
        "shader": "Custom/Curved Diffuse",
        "color": [0.5, 0.25, 1, 0.75],
        "mainTexture": "Textures/Stripes",
        "mainTextureScale": [2, 4],
        "mainTextureOffset": [0.5, 0.25],
        "floats": {"_SMFactor": 1}
    })");
    // Covers both ways to write a colour, a hex string and an array. Neither gives an alpha here,
    // and the checks below expect it to be 1.
    Write("Skybox/Dusk", R"({"shader": "Skybox/Gradient",
        "colors": {"_TopColor": "#102030", "_BottomColor": [0.1, 0.2, 0.3]}})");
    LogCapture log;
    const std::shared_ptr<Material> road = Load("Materials/Road");
    ASSERT_TRUE(road);
    EXPECT_EQ(road->name(), "Road") << "named after the file, as the curved-world copies expect";
    EXPECT_EQ(road->shader()->name(), "Custom/Curved Diffuse");
    EXPECT_EQ(road->color(), Color(0.5f, 0.25f, 1, 0.75f));
    ASSERT_TRUE(road->mainTexture());
    EXPECT_EQ(road->mainTexture()->name(), "Textures/Stripes");
    EXPECT_EQ(road->GetTextureScale("_MainTex"), Vec2(2, 4));
    EXPECT_EQ(road->GetTextureOffset("_MainTex"), Vec2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(road->GetFloat("_SMFactor"), 1);
    EXPECT_EQ(Load("Materials/Road"), road) << "one material per path while held";
    EXPECT_EQ(
        std::dynamic_pointer_cast<MaterialAsset>(world.Service<Resources>().Load<Resource>("Materials/Road"))
            ->material(),
        road)
        << "\"any\" loads know the extension";

    const std::shared_ptr<Material> dusk = Load("Skybox/Dusk");
    ASSERT_TRUE(dusk);
    EXPECT_EQ(dusk->shader()->program(), ShaderProgram::Skybox);
    // Two hex digits make one channel: 0x10 is 16, so red is 16 / 255, about 0.063.
    EXPECT_EQ(dusk->GetColor("_TopColor"), Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1));
    EXPECT_EQ(dusk->GetColor("_BottomColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(dusk->GetColor("_HorizonColor"), Color(0.85f, 0.9f, 1.0f, 1))
        << "unset keeps the shader default";
    // The capture began before both loads, so this count covers the road and the dusk material.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    Write("Materials/Plain", "{}");
    const std::shared_ptr<Material> plain = Load("Materials/Plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->shader()->name(), "Standard") << "no shader key gives the lit default";
    EXPECT_EQ(plain->color(), Color::White());
}

TEST_F(MaterialAssetTest, BadValuesWarnAndKeepDefaults) {
    struct Case {
        const char* why;
        const char* text;
        // A fragment of the message; the part that names the file is checked separately in the
        // loop.
        const char* warning;
    };
    // Each row holds a single bad value. Some rows also name a valid shader because the value is
    // only wrong for that shader, as with "_Color" on "Skybox/Gradient".
    const Case cases[] = {
        {"unknown key", R"({"colour": [1, 0, 0]})", "unknown key \"colour\"; ignored"},
        {"unknown shader", R"({"shader": "Toon"})", "no shader is named \"Toon\"; using \"Standard\""},
        {"shader of the wrong kind", R"({"shader": 7})", "\"shader\": expected string, found"},
        {"colour of the wrong kind", R"({"color": "red"})", "\"color\":"},
        {"colour the shader lacks", R"({"shader": "Skybox/Gradient", "color": [1, 0, 0]})",
         "shader \"Skybox/Gradient\" has no colour \"_Color\"; ignored"},
        {"texture that does not load", R"({"mainTexture": "Textures/Nope"})",
         "texture \"Textures/Nope\" does not load; no texture"},
        {"texture the shader lacks", R"({"shader": "Unlit/Color", "mainTexture": "Textures/Stripes"})",
         "has no texture \"_MainTex\""},
        {"scale of the wrong size", R"({"mainTextureScale": [1, 2, 3]})", "\"mainTextureScale\":"},
        {"float the shader lacks", R"({"floats": {"_Glow": 2}})",
         "\"floats\" \"_Glow\": shader \"Standard\""},
        {"float of the wrong kind", R"({"shader": "Custom/Curved Diffuse", "floats": {"_SMFactor": "on"}})",
         "\"floats\" \"_SMFactor\": expected"},
        {"colour table of the wrong kind", R"({"colors": [1, 2]})", "\"colors\": expected object"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new path for each row (Bad/M0, Bad/M1 and so on) keeps the store from answering with
        // the material of an earlier row.
        const std::string path = "Bad/M" + std::to_string(n++);
        Write(path, c.text);
        // Created anew for each row, so a warning from an earlier row cannot satisfy the checks.
        LogCapture log;
        const std::shared_ptr<Material> material = Load(path);
        ASSERT_TRUE(material) << "a bad value never stops the load";
        EXPECT_TRUE(log.Contains("material \"" + path + "\": ")) << "the warning names the file";
        EXPECT_TRUE(log.Contains(c.warning));
        // These defaults must read back even when the shader lacks the property: the
        // "Skybox/Gradient" row still reports white.
        EXPECT_EQ(material->color(), Color::White());
        EXPECT_FALSE(material->mainTexture());
        EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2::One());
    }

    LogCapture log;
    // Unlike a bad value, text that does not parse as an object yields no material at all.
    Write("Bad/Text", "not json");
    EXPECT_FALSE(Load("Bad/Text"));
    EXPECT_TRUE(log.Contains("material \"Bad/Text\" is not a JSON object"));
}

}  // namespace
