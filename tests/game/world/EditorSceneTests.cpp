/*
 * Opens the editor scene in a test world and checks what it shows for a level: the road length
 * text, the scroll bar that moves the main camera, the shadow camera and the files it saves. The
 * fixture loads the scene, runs one frame and hands back the viewer component, which the tests
 * drive through its handlers. Level data and the save folder go in through EditorScene statics,
 * and the level is assigned before the scene opens.
 */
#include "game/world/EditorScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/HostStatics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/world/GameWorldMap.h"
#include "game/world/GameWorldUtils.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

class EditorSceneTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the world still exists while the statics are
    // reset. Tests here assign EditorScene statics and leave them set, relying on this teardown.
    ~EditorSceneTest() override { HostStatics::ResetAll(); }

    // Layer names are registered before the scene loads, and one frame runs before the lookup.
    // Yields null when no object named EditorScene is found, which is why callers assert the
    // result before using it.
    EditorScene* Open() {
        GameWorldUtils::RegisterLayerNames();
        EXPECT_NE(t.world.Service<SceneManager>().LoadScene("EditorScene"), nullptr);
        t.Frames(1);
        SceneObject* root = t.world.Find("EditorScene");
        return root ? root->GetComponent<EditorScene>() : nullptr;
    }
    // Reads a level from the repository's assets. A missing file leaves an unreadable stream, on
    // which parse throws, so the test fails instead of running on empty data.
    static nlohmann::json Level(const char* name) {
        std::ifstream in(GameTestWorld::RepoAssets() / "Resources/Maps" / (std::string(name) + ".json"));
        return nlohmann::json::parse(in);
    }
    Transform& Eye() { return Camera::Main(t.world)->transform(); }
    std::shared_ptr<Texture> GlobalShadow() {
        return t.world.Service<Graphics>().globals().GetTexture("_Global_ShadowMap");
    }

    LogCapture log;
    GameTestWorld t;
};

TEST_F(EditorSceneTest, WithoutALevelTheMapIsEmpty) {
    EditorScene* viewer = Open();
    ASSERT_TRUE(viewer);
    t.Frames(2);
    EXPECT_EQ(viewer->page(), SceneBase::Page::EditorScene);
    EXPECT_TRUE(viewer->mapSegments().empty());
    EXPECT_EQ(viewer->ccMapLength()->text(), "0 m");
    EXPECT_FALSE(viewer->ccScrollbar()->object().activeSelf());
    EXPECT_FALSE(viewer->ccShadowMapCamera()->enabled());
    EXPECT_EQ(GlobalShadow(), nullptr);
    // Removing from nothing changes nothing.
    viewer->OnClickRemoveLastMap();
    EXPECT_EQ(viewer->ccMapLength()->text(), "0 m");
}

TEST_F(EditorSceneTest, TheScrollBarMovesAlongTheRoadAndTheLastSegmentComesOff) {
    EditorScene::sLastLevelJsonData = Level("Level_1");
    EditorScene* viewer = Open();
    ASSERT_TRUE(viewer);
    // A reference to the viewer's own list, so the removals below show up in it and in z(), which
    // indexes it afresh on every call.
    const auto& segments = viewer->mapSegments();
    ASSERT_GT(segments.size(), 3u);
    auto z = [&](size_t i) { return segments[i]->transform().localPosition().z; };
    const float first = z(0);
    const float last = z(segments.size() - 1);
    // The text is the distance from the first to the last segment position plus the last segment's
    // length: positions 0 and 180 with a length of 20 would read 200 m.
    const int lastLength = GameWorldUtils::CalcMapSegmentLength(*segments.back().Get());
    EXPECT_EQ(viewer->ccMapLength()->text(), std::to_string(int(last - first + float(lastLength))) + " m");
    EXPECT_TRUE(viewer->ccScrollbar()->object().activeSelf());

    viewer->ccScrollbar()->setValue(0.5f);
    // Full scale is the last segment's position, without its length: for positions 0 and 180, a
    // value of 0.5 puts the camera at 90.
    EXPECT_NEAR(Eye().localPosition().z, first + 0.5f * (last - first), 1e-3f);
    viewer->OnMapScrollbarValueChanged(3.0f);  // clamped to the road's end
    EXPECT_NEAR(Eye().localPosition().z, last, 1e-3f);

    const size_t before = segments.size();
    viewer->OnClickRemoveLastMap();
    ASSERT_EQ(segments.size(), before - 1);
    const float newLast = z(segments.size() - 1);
    t.Seconds(0.4);
    EXPECT_NEAR(Eye().localPosition().z, newLast, 1e-3f) << "the camera eases back to the new last segment";
    EXPECT_FLOAT_EQ(viewer->ccScrollbar()->value(), 1.0f);

    // Down to two: the bar goes, though a road of two shows it when the viewer opens.
    while (segments.size() > 2)
        viewer->OnClickRemoveLastMap();
    // At least four segments at the start and one removal leave three or more, so the loop above
    // has removed at least one before the bar is checked.
    EXPECT_FALSE(viewer->ccScrollbar()->object().activeSelf());
    viewer->ResetScrollbar();
    EXPECT_TRUE(viewer->ccScrollbar()->object().activeSelf());
    while (!segments.empty())
        viewer->OnClickRemoveLastMap();
    EXPECT_EQ(viewer->ccMapLength()->text(), "0 m");
    viewer->OnMapScrollbarValueChanged(0.5f);  // nothing left to move along
}

TEST_F(EditorSceneTest, ShadowNodesGetATopDownShadowTextureOfTheRoadsAspect) {
    EditorScene* viewer = Open();
    ASSERT_TRUE(viewer);
    GameWorldMap* map = viewer->ccMapRoot();
    SceneObject* segments = map->mapSegmentsNode();
    ASSERT_TRUE(segments);
    // A road 40 wide and 800 long, its shadow caster deep below and switched off.
    SceneObject* road = MeshPrimitives::CreateObject(t.world, PrimitiveType::Cube);
    road->transform().SetParent(&segments->transform(), false);
    road->transform().setLocalScale({40, 1, 800});
    road->transform().setLocalPosition({0, 0, 400});
    // The caster sits two levels below the road and is inactive, so the search has to go deeper
    // than direct children and include switched-off objects.
    SceneObject* holder = t.world.CreateObject("Holder", &road->transform());
    SceneObject* caster = t.world.CreateObject("Caster", &holder->transform());
    caster->setLayer(GameWorldUtils::Layer_CustomShadowMap);
    caster->SetActive(false);
    EXPECT_FALSE(EditorScene::HasShadowMapNode(caster->transform())) << "only what lies below counts";
    EXPECT_TRUE(EditorScene::HasShadowMapNode(segments->transform()));

    viewer->OnMapChanged(map);
    Camera* camera = viewer->ccShadowMapCamera();
    ASSERT_TRUE(camera->enabled());
    const auto target = camera->targetTexture();
    ASSERT_TRUE(target);
    // The height is fixed by the long side and the width follows the road's aspect: 1024 * 40 /
    // 800 = 51.2, cut to 51.
    EXPECT_EQ(target->width(), 51);
    EXPECT_EQ(target->height(), 1024);
    EXPECT_TRUE(camera->orthographic());
    // Orthographic size is half the view's height, so 400 covers the road's length of 800.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 400.0f);
    EXPECT_NEAR(camera->transform().position().z, 400.0f + 400.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, 500.0f, 1e-3f);
    EXPECT_EQ(GlobalShadow(), target);
    const ShaderGlobals& globals = t.world.Service<Graphics>().globals();
    EXPECT_FLOAT_EQ(globals.GetFloat("_Global_ShadowMap_Width"), 40.0f);
    EXPECT_FLOAT_EQ(globals.GetFloat("_Global_ShadowMap_Height"), 800.0f);
    EXPECT_FLOAT_EQ(globals.GetFloat("_Global_ShadowMap_Offset"), 400.0f);

    // Each change gives the old texture back before taking a new one.
    viewer->OnMapChanged(map);
    const auto second = camera->targetTexture();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->inUse());
    // The texture just given back may be handed out again. It is then in use for good reason, so
    // the old one is checked only when the two differ.
    if (second != target) {
        EXPECT_FALSE(target->inUse());
    }
    // Destroyed at once, so the next OnMapChanged finds no shadow node and has to switch the
    // camera off, release the texture and clear the global.
    t.world.DestroyImmediate(caster);
    viewer->OnMapChanged(map);
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_FALSE(second->inUse());
    EXPECT_EQ(GlobalShadow(), nullptr);
}

TEST_F(EditorSceneTest, LevelFilesAreWrittenOnlyInsideTheLevelFolder) {
    EditorScene* viewer = Open();
    ASSERT_TRUE(viewer);
    const nlohmann::json document = {{"segments", nlohmann::json::array()}, {"name", "x"}};
    const std::filesystem::path folder = t.dataFolder() / "Levels";

    ASSERT_TRUE(viewer->SaveLevelData2Disk(document, "theme1/Level_9.json"));
    std::ifstream in(folder / "theme1/Level_9.json");
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(nlohmann::json::parse(written), document);
    EXPECT_NE(written.find("\n    \""), std::string::npos) << "indented";
    ASSERT_TRUE(viewer->SaveLevelData2Disk({{"name", "y"}}, "theme1/Level_9.json"));
    std::ifstream again(folder / "theme1/Level_9.json");
    EXPECT_EQ(nlohmann::json::parse(again)["name"], "y") << "replaced";

    // A path is judged by where it ends up: a/../../Level.json steps out of a, then out of the
    // level folder, and lands on the same file as ../Level.json. An absolute path and an empty one
    // are refused as well.
    for (const char* outside : {"../Level.json", "/tmp/motobrawl-level.json", "a/../../Level.json", ""}) {
        EXPECT_FALSE(viewer->SaveLevelData2Disk(document, outside)) << outside;
        EXPECT_TRUE(log.Contains("[EditorScene] Level file path outside the level folder")) << outside;
    }
    EXPECT_FALSE(std::filesystem::exists(t.dataFolder() / "Level.json"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/motobrawl-level.json"));

    // Assigned while the viewer is already open and still obeyed, so the folder has to be read at
    // save time, not when the scene loads.
    EditorScene::sLevelFolder = t.dataFolder() / "authoring";
    ASSERT_TRUE(viewer->SaveLevelData2Disk(document, "Level_2.json"));
    EXPECT_TRUE(std::filesystem::exists(t.dataFolder() / "authoring/Level_2.json"));
}

}  // namespace
