/*
 * Checks that templates can fill in cameras, lights, meshes, materials, audio, particles and
 * lines, and that bad values are reported without losing the component. The fixture writes a small
 * asset folder to disk, points Resources at it and registers the component types, in that order.
 * Tests then parse JSON text, instantiate it and read the components back by object path. The main
 * test goes on to run a frame, ask which renderers the camera sees and clone the live tree, so
 * loaded values are followed into use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/Vignette.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A small asset root of our own: a material with a texture, and a clip.
class RenderAudioTemplateTest : public ::testing::Test {
protected:
    // Files come first, then the asset root, then the registration, so everything a template names
    // exists before a test builds one.
    RenderAudioTemplateTest() {
        const fs::path resources = mFolder.path() / "Resources";
        // Neither copy_file nor ofstream creates missing folders, so these calls must come before
        // the writes below.
        fs::create_directories(resources / "Materials");
        fs::create_directories(resources / "Sounds");
        fs::create_directories(resources / "Textures");
        // Real files from the source tree are copied under names of the test's own, so the
        // template texts depend on "click" and "Checker" and not on the names of the shipped
        // assets.
        const fs::path source = fs::path(MOTOBRAWL_SOURCE_DIR) / "assets/Resources";
        fs::copy_file(source / "Sounds/ui_click.wav", resources / "Sounds/click.wav");
        fs::copy_file(source / "DefaultShadowMap.png", resources / "Textures/Checker.png");
        // The stream is a temporary that is destroyed at the end of the statement, which flushes
        // and closes the file before anything can load it.
        std::ofstream(resources / "Materials/Crate.material.json")
            << R"({"shader": "Unlit/Texture", "color": "#FF8000", "mainTexture": "Textures/Checker"})";
        // The root is the folder that holds "Resources". Template paths leave out both that folder
        // and the extension: "Materials/Crate" stands for Resources/Materials/Crate.material.json.
        world.Service<Resources>().setAssetRoot(mFolder.path());
        RegisterEngineComponents(world);
    }

    // Gives null when the text does not parse, so callers assert on the result before they use it.
    SceneObject* Build(const std::string& text) {
        const auto parsed = ObjectTemplate::Parse(text, "Test/Stage");
        return parsed ? Templates::Instantiate(*parsed) : nullptr;
    }
    // Null covers two cases, an object that isn't found and an object without a T.
    template <class T> T* On(SceneObject& root, const char* path) {
        Transform* t = root.transform().Find(path);
        return t ? t->object().GetComponent<T>() : nullptr;
    }

    // Must stay above the world: members are destroyed in reverse order, so the world and its
    // loaded resources go before the folder their files came from.
    TempFolder mFolder;
    World world;
};

// Values are written in different forms on purpose: colours as hex text and as lists of three or
// four numbers, resources as paths, an empty slot as null, and bursts as a list of objects. The
// culling mask 4294967295 is the largest 32-bit unsigned value and would not fit a signed int.
constexpr const char* sStage = R"({
  "name": "Stage",
  "children": [
    {"name": "Eye", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 250, "depth": 2,
        "clearFlags": "SolidColor", "backgroundColor": "#336699", "cullingMask": 4294967295}},
      {"type": "Vignette", "fields": {"intensity": 0.4}}]},
    {"name": "Sun", "components": [
      {"type": "Light", "fields": {"type": "Spot", "color": [1, 0.5, 0.25], "intensity": 1.5, "range": 20,
        "spotAngle": 45, "cullingMask": 3, "renderMode": "Important"}}]},
    {"name": "Crate", "transform": {"position": [0, 0, 5]}, "components": [
      {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
      {"type": "MeshRenderer", "fields": {"materials": ["Materials/Crate", null]}}]},
    {"name": "Speaker", "components": [
      {"type": "AudioSource", "fields": {"clip": "Sounds/click", "volume": 0.25, "loop": true}}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "fields": {"shape": "Box", "bursts": [{"time": 0.5, "count": 12}],
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": [1, 0, 0, 0]}],
        "materials": ["Materials/Crate"]}}]},
    {"name": "Rope", "components": [
      {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [0, 2, 0]], "startWidth": 0.05}}]}
  ]
})";

// Follows the stage from text to components, then through a frame, and last into a clone. A
// warning logged while building fails the test even if the values below are right.
TEST_F(RenderAudioTemplateTest, StageTemplateLandsEveryFieldAndDrawsHeadless) {
    LogCapture log;
    SceneObject* root = Build(sStage);
    ASSERT_TRUE(root);
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.text;

    Camera* camera = On<Camera>(*root, "Eye");
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 250);
    EXPECT_FLOAT_EQ(camera->depth(), 2);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    // "#336699" is read as three bytes, each divided by 255: 0x33 is 51, which gives 0.2. With no
    // fourth byte, alpha is 1.
    EXPECT_EQ(camera->backgroundColor(), Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
    EXPECT_EQ(camera->cullingMask(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(On<Vignette>(*root, "Eye")->intensity, 0.4f);

    const Light* light = On<Light>(*root, "Sun");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->lightType(), LightType::Spot);
    // A list of three numbers also gets alpha 1; the particle colour further down gives four and
    // sets alpha to 0.
    EXPECT_EQ(light->color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(light->intensity(), 1.5f);
    EXPECT_FLOAT_EQ(light->range(), 20);
    EXPECT_FLOAT_EQ(light->spotAngle(), 45);
    EXPECT_EQ(light->cullingMask(), 3u);
    EXPECT_EQ(light->renderMode(), LightRenderMode::Important);

    EXPECT_EQ(On<MeshFilter>(*root, "Crate")->sharedMesh(),
              MeshPrimitives::Shared(world, PrimitiveType::Cube))
        << "primitives are the world's shared meshes";
    MeshRenderer* crate = On<MeshRenderer>(*root, "Crate");
    // The null entry still takes a slot, so two entries give a size of 2 and later slots would
    // keep their index.
    ASSERT_EQ(crate->sharedMaterials().size(), 2u);
    EXPECT_FALSE(crate->sharedMaterials()[1]) << "null leaves a slot empty";
    const std::shared_ptr<Material> material = crate->sharedMaterial();
    ASSERT_TRUE(material);
    // Loading the path again must lead to the same Material object, so a change to it reaches each
    // renderer that shares it.
    EXPECT_EQ(material, world.Service<Resources>().Load<MaterialAsset>("Materials/Crate")->material())
        << "renderers share the loaded material";
    EXPECT_EQ(material->shader()->name(), "Unlit/Texture");
    // 0x80 is 128, and 128 / 255 is about 0.502, so the expected value is written as the division
    // and not as 0.5.
    EXPECT_EQ(material->color(), Color(1, 0x80 / 255.0f, 0, 1));
    ASSERT_TRUE(material->mainTexture());
    EXPECT_EQ(material->mainTexture()->name(), "Textures/Checker");

    AudioSource* speaker = On<AudioSource>(*root, "Speaker");
    ASSERT_TRUE(speaker->clip());
    EXPECT_EQ(speaker->clip()->name(), "Sounds/click");
    EXPECT_FLOAT_EQ(speaker->volume(), 0.25f);
    EXPECT_TRUE(speaker->loop());

    const ParticleSystem* sparks = On<ParticleSystem>(*root, "Sparks");
    EXPECT_EQ(sparks->shape, ParticleShape::Box);
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(sparks->bursts[0].time, 0.5f);
    EXPECT_EQ(sparks->bursts[0].count, 12);
    ASSERT_EQ(sparks->colorOverLifetime.size(), 2u);
    EXPECT_EQ(sparks->colorOverLifetime[1].color, Color(1, 0, 0, 0));
    // The particle system and the crate name the same path and so must hold the same pointer.
    EXPECT_EQ(sparks->sharedMaterial(), material);
    const LineRenderer* rope = On<LineRenderer>(*root, "Rope");
    ASSERT_EQ(rope->positionCount(), 2);
    EXPECT_EQ(rope->GetPosition(1), Vec3(0, 2, 0));

    // Awake and rendering on the null backend: the tagged camera is the main one and sees the crate.
    world.RunFrame(1.0 / 60);
    // The template's "MainCamera" tag is what makes this camera the main one.
    EXPECT_EQ(Camera::Main(world), camera);
    const auto visible = world.Service<Graphics>().VisibleRenderers(*camera);
    // The crate stands at z = 5 and the camera has no transform of its own in the template, so a
    // unit cube reaches from 4.5 to 5.5 ahead of it, well inside the planes at 0.5 and 250.
    EXPECT_NE(std::find(visible.begin(), visible.end(), crate), visible.end());
    speaker->Play();
    EXPECT_TRUE(speaker->isPlaying());

    // A clone of the live tree keeps what the accessor-bound fields set.
    SceneObject* copy = Templates::Instantiate(*root);
    // Cloned from the running tree and not from the text, so the values have to be copied from the
    // live components.
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(On<Camera>(*copy, "Eye")->fieldOfView(), 40);
    EXPECT_EQ(On<Light>(*copy, "Sun")->cullingMask(), 3u);
    // Mesh, material and clip are compared as pointers: the clone shares these resources with the
    // first tree.
    EXPECT_EQ(On<MeshFilter>(*copy, "Crate")->sharedMesh(), On<MeshFilter>(*root, "Crate")->sharedMesh());
    EXPECT_EQ(On<MeshRenderer>(*copy, "Crate")->sharedMaterial(), material);
    EXPECT_EQ(On<AudioSource>(*copy, "Speaker")->clip(), speaker->clip());
    EXPECT_EQ(On<ParticleSystem>(*copy, "Sparks")->bursts.size(), 1u);
}

// Each case breaks one field and expects a warning that names it, with the component still on the
// object.
TEST_F(RenderAudioTemplateTest, BadValuesNameTheFieldAndKeepTheDefault) {
    // The warning is matched as a substring, so a case may give just the field name or the full
    // reason.
    struct Case {
        const char* why;
        const char* component;
        const char* warning;
    };
    // The two mask cases sit just outside the range 0..4294967295: -1 is below it and 4294967296
    // is one above. For lists the message also gives the index of the bad item, counted from 0.
    const Case cases[] = {
        {"primitive names are exact", R"({"type": "MeshFilter", "fields": {"mesh": "cube"}})",
         "field \"mesh\": \"cube\" is not a primitive"},
        {"material that does not load",
         R"({"type": "MeshRenderer", "fields": {"materials": ["Materials/Nope"]}})",
         "field \"materials\": item 0: material \"Materials/Nope\" does not load"},
        {"materials must be a list",
         R"({"type": "MeshRenderer", "fields": {"materials": "Materials/Crate"}})",
         "field \"materials\": expected array"},
        {"negative mask", R"({"type": "Camera", "fields": {"cullingMask": -1}})",
         "field \"cullingMask\": expected an integer 0..4294967295"},
        {"mask beyond 32 bits", R"({"type": "Light", "fields": {"cullingMask": 4294967296}})",
         "field \"cullingMask\""},
        {"unknown clear flag", R"({"type": "Camera", "fields": {"clearFlags": "Sky"}})",
         "field \"clearFlags\": \"Sky\" is not one of its names"},
        {"clip that does not load", R"({"type": "AudioSource", "fields": {"clip": "Sounds/Nope"}})",
         "field \"clip\": clip \"Sounds/Nope\" does not load"},
        {"volume of the wrong kind", R"({"type": "AudioSource", "fields": {"volume": "loud"}})",
         "field \"volume\": expected"},
        {"burst with an unknown key", R"({"type": "ParticleSystem", "fields": {"bursts": [{"when": 1}]}})",
         "field \"bursts\": item 0: unknown key \"when\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Declared inside the loop, so each case sees its own warnings.
        LogCapture log;
        SceneObject* thing = Build(std::string(R"({"name": "Thing", "components": [)") + c.component + "]}");
        ASSERT_TRUE(thing);
        EXPECT_TRUE(log.Contains(c.warning));
        // Two components: the transform and the one the template lists.
        EXPECT_EQ(thing->components().size(), 2u) << "the component is still added";
        world.DestroyImmediate(thing);
    }
    // Defaults survive a bad value.
    LogCapture log;
    // Two bad fields in one Camera check that each falls back by itself.
    SceneObject* thing = Build(R"({"name": "Thing", "components": [
        {"type": "Camera", "fields": {"cullingMask": -1, "fieldOfView": "wide"}},
        {"type": "MeshFilter", "fields": {"mesh": 3}}]})");
    ASSERT_TRUE(thing);
    // The default mask has all 32 bits set, so the rejected -1 leaves the camera seeing each
    // layer.
    EXPECT_EQ(thing->GetComponent<Camera>()->cullingMask(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(thing->GetComponent<Camera>()->fieldOfView(), 60);
    // A mesh has no default to fall back to, so the filter stays empty.
    EXPECT_FALSE(thing->GetComponent<MeshFilter>()->sharedMesh());
}

}  // namespace
