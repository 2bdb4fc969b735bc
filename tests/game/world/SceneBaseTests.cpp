/*
 * Opens scene controllers for chosen pages and checks the global state that creation resets, the
 * lobby music and the hiding of art spotlights. The fixture first provides the music player and
 * the sound callbacks. Each page is then built on an inactive root, which is activated once its
 * page value is set.
 */
#include "game/world/SceneBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/WorldBend.h"
#include "game/app/Sound2DKey2AudioProxy.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/Sound2D.h"
#include "support/GameTestWorld.h"

namespace {

class PageScene final : public SceneBase {
public:
    Page page() const override { return shown; }
    // Settable so that a single class can stand for each page; creation reads it through page().
    Page shown = Page::GameScene;
};

/// A host with the music player and the sound table, as the shell sets them up.
class SceneBaseTest : public ::testing::Test {
protected:
    SceneBaseTest() {
        host.world.CreateObject("__qzapplication__")->AddComponent<Sound2D>();
        SampleSound2D::OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
        SampleSound2D::OnKey2AudioNoParam = &Sound2DKey2AudioProxy::OnKey2AudioNoParam;
    }

    PageScene* Open(SceneBase::Page page) {
        SceneObject* root = host.world.CreateObject("SceneRoot");
        // While the root is inactive, adding the component does not run its creation step.
        // Activating it afterwards does, and by then shown holds the requested page.
        root->SetActive(false);  // the page is scene data, set before creation
        auto* scene = root->AddComponent<PageScene>();
        scene->shown = page;
        root->SetActive(true);
        return scene;
    }
    ShaderGlobals& globals() { return host.world.Service<Graphics>().globals(); }

    GameTestWorld host;
};

}  // namespace

TEST_F(SceneBaseTest, CreationResetsTimeBendShadowAndStartsTheMenuMusic) {
    // Wrong values are written first, so the checks prove a reset and not merely untouched
    // defaults.
    host.world.clock().setTimeScale(0.0f);
    globals().SetFloat(WorldBend::sGlobalX, 3.0f);
    globals().SetFloat(WorldBend::sGlobalZ, -2.0f);
    Open(SceneBase::Page::GameScene);
    EXPECT_FLOAT_EQ(host.world.clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(globals().GetFloat(WorldBend::sGlobalY), -14.0f);
    EXPECT_FLOAT_EQ(globals().GetFloat(WorldBend::sGlobalX), 0.0f);
    EXPECT_FLOAT_EQ(globals().GetFloat(WorldBend::sGlobalZ), 0.0f);
    EXPECT_NE(globals().GetTexture("_Global_ShadowMap"), nullptr) << "the default ground shadow";
    host.Frames(70);
    EXPECT_EQ(host.world.Service<Audio>().SoundingClips(), std::vector<std::string>{"Sounds/music_lobby"});

    // GameScene left the vertical bend at -14, so a 0 after the first of these pages shows that
    // creation wrote it.
    for (SceneBase::Page flat :
         {SceneBase::Page::MotorcycleScene, SceneBase::Page::EditorScene, SceneBase::Page::WeaponScene}) {
        Open(flat);
        EXPECT_FLOAT_EQ(globals().GetFloat(WorldBend::sGlobalY), 0.0f) << int(flat);
    }
}

TEST_F(SceneBaseTest, HidesArtSpotlightsBelowItInactiveOnesIncluded) {
    PageScene* scene = Open(SceneBase::Page::WeaponScene);
    Transform* root = &scene->transform();
    SceneObject* lamp = host.world.CreateObject("LightMesh_Shop", root);
    SceneObject* shelf = host.world.CreateObject("Shelf", root);
    shelf->SetActive(false);
    // The name matches but the parent is inactive, so a search limited to active objects would
    // miss it. activeSelf reads the node's own flag, which the parent does not affect.
    SceneObject* hidden = host.world.CreateObject("LightMeshSpot", &shelf->transform());
    // Shares just the beginning "Light" with the others; without "LightMesh" in front it must stay
    // on.
    SceneObject* keep = host.world.CreateObject("Light", root);
    SceneObject* elsewhere = host.world.CreateObject("LightMeshOutside");

    scene->HideArtSpotlights();
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(keep->activeSelf());
    EXPECT_FALSE(shelf->activeSelf()) << "untouched";
    EXPECT_TRUE(elsewhere->activeSelf()) << "only nodes below the controller";
}
