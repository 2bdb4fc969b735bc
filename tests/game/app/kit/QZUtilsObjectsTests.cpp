/*
 * Checks the helpers that work on live scene objects, cameras and files: creating children,
 * changing renderer layers, moving a skin to another skeleton, taking a camera snapshot and
 * reading streaming files. Each test builds a small scene in a fresh host and then looks at what
 * changed and at what had to stay as it was. Refused requests are also followed through the
 * captured log, where the helper is expected to report them.
 */
#include "game/app/kit/QZUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// The log is declared before the host, so it is constructed first and destroyed last and spans the
// host's whole life.
class QZUtilsObjects : public ::testing::Test {
protected:
    LogCapture log;
    GameTestWorld t;
};

TEST_F(QZUtilsObjects, NewObjectsAndRendererLayers) {
    Transform* parent = &t.world.CreateObject("Parent")->transform();
    Transform* empty = QZUtils::CreateTransform("Empty", parent);
    EXPECT_EQ(empty->object().name(), "Empty");
    EXPECT_EQ(empty->parent(), parent);
    SceneObject* placed =
        QZUtils::CreateObject("Placed", parent, Vec3(1, 2, 3), Quat::Identity(), Vec3(2, 2, 2));
    EXPECT_EQ(placed->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(placed->transform().localScale(), Vec3(2, 2, 2));

    placed->AddComponent<MeshRenderer>();
    const int before = empty->object().layer();
    const int layer = Layers::FromName("UI");
    // A negative layer would mean the name is unknown, and the comparisons below would then prove
    // nothing.
    ASSERT_GE(layer, 0);
    QZUtils::SetAllRenderersLayer(&parent->object(), "UI");
    EXPECT_EQ(placed->layer(), layer);
    EXPECT_EQ(empty->object().layer(), before) << "no renderer, no change";
    QZUtils::SetAllRenderersLayer(&parent->object(), "NoSuchLayer");
    EXPECT_EQ(placed->layer(), layer);
    EXPECT_TRUE(log.Contains("NoSuchLayer"));
}

TEST_F(QZUtilsObjects, ASkinMovesOntoTheTargetSkeletonOrNothingMoves) {
    // The target skeleton, and a new skin carrying its own copy of the two bones.
    SceneObject* body = t.world.CreateObject("Body");
    Transform* hips = QZUtils::CreateTransform("Hips", &body->transform());
    Transform* spine = QZUtils::CreateTransform("Spine", hips);
    // Bones are matched by name, so the second bone's name decides whether the skin fits the
    // target skeleton of Hips and Spine.
    auto makeSkin = [&](const char* secondBone) {
        SceneObject* skin = QZUtils::CreateObject("NewSkin", &body->transform());
        Transform* ownHips = QZUtils::CreateTransform("Hips", &skin->transform());
        Transform* ownSpine = QZUtils::CreateTransform(secondBone, ownHips);
        SkinnedMeshRenderer* renderer =
            QZUtils::CreateObject("Mesh", &skin->transform())->AddComponent<SkinnedMeshRenderer>();
        renderer->rootBone = ownHips;
        renderer->bones = {Ref<Transform>(ownHips), Ref<Transform>(ownSpine)};
        return skin;
    };

    SceneObject* broken = makeSkin("Tail");
    // Hips matches but Tail does not. The names must be resolved before anything is reparented or
    // destroyed, or the throw would leave the skin half moved.
    EXPECT_THROW(QZUtils::Skin2Skeleton(broken, {hips, spine}), std::invalid_argument);
    SkinnedMeshRenderer* untouched = broken->GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_NE(untouched, nullptr);
    EXPECT_EQ(untouched->transform().parent()->object().name(), "NewSkin") << "nothing moved";
    EXPECT_FALSE(broken->IsDestroying());
    t.world.DestroyImmediate(broken);

    SceneObject* skin = makeSkin("Spine");
    SkinnedMeshRenderer* moved = QZUtils::Skin2Skeleton(skin, {hips, spine});
    ASSERT_NE(moved, nullptr);
    // The renderer's object leaves NewSkin and hangs directly under Body; it has to, because
    // NewSkin is destroyed along with its own copy of the bones.
    EXPECT_EQ(moved->transform().parent(), &body->transform());
    EXPECT_EQ(moved->rootBone.Get(), hips);
    ASSERT_EQ(moved->bones.size(), 2u);
    // Bones keep their order, since a skinned mesh refers to them by index.
    EXPECT_EQ(moved->bones[1].Get(), spine);
    // The destruction is only pending here, which is why the pointer can still be asked.
    EXPECT_TRUE(skin->IsDestroying());

    SceneObject* bare = QZUtils::CreateObject("Bare", &body->transform());
    EXPECT_EQ(QZUtils::Skin2Skeleton(bare, {hips}), nullptr);
    EXPECT_FALSE(bare->IsDestroying()) << "nothing destroyed without a skin";
}

TEST_F(QZUtilsObjects, ASnapshotRendersTheCameraOnceAndLeavesItAsItWas) {
    Graphics& graphics = t.world.Service<Graphics>();
    auto* camera = t.world.CreateObject("Shot")->AddComponent<Camera>();
    // A disabled camera takes no part in normal frames, so the snapshot has to render it
    // explicitly.
    camera->setEnabled(false);
    auto own = std::make_shared<RenderTexture>(4, 4);
    camera->setTargetTexture(own);

    const std::shared_ptr<Texture> shot = QZUtils::Snapshoot(*camera, 64, 32);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 32);
    EXPECT_EQ(shot->format(), TextureFormat::RGBA32);
    // The snapshot renders into a borrowed target, so the camera's own one must be put back
    // afterwards.
    EXPECT_EQ(camera->targetTexture(), own);
    // The borrowed target went back to the pool: the next borrower of that size gets it free.
    const auto again = graphics.GetTemporary(64, 32, TextureFormat::RGBA32, true);
    // The returned picture is not the pooled target itself, so a later borrower cannot draw over
    // it.
    EXPECT_NE(again.get(), shot.get());
    EXPECT_TRUE(again->inUse());
    graphics.ReleaseTemporary(again);

    // The null backend records the cameras of the last frame, which lets the test see that this
    // one was not drawn.
    auto* null = dynamic_cast<NullBackend*>(&graphics.backend());
    ASSERT_TRUE(null);
    graphics.RenderFrame();
    EXPECT_TRUE(null->lastFrame().empty() || null->lastFrame().back().camera.Get() != camera)
        << "a camera kept off renders only when asked";

    // A size of zero gives null instead of an empty texture.
    EXPECT_EQ(QZUtils::Snapshoot(*camera, 0, 32), nullptr);
}

TEST_F(QZUtilsObjects, StreamingAssetsAreReadOnlyFromTheirFolder) {
    TempFolder root;
    std::filesystem::create_directories(root.path() / "Streaming" / "sub");
    // These streams are temporaries, closed at the end of each statement, so the text is on disk
    // before it is read.
    std::ofstream(root.path() / "Streaming" / "sub" / "a.txt") << "hello";
    std::ofstream(root.path() / "Streaming" / "empty.txt");
    std::ofstream(root.path() / "outside.txt") << "secret";
    t.world.Service<Resources>().setAssetRoot(root.path());
    EXPECT_EQ(QZUtils::ReadStreamingAssets("sub/a.txt"), std::optional<std::string>("hello"));
    // An empty file gives the same answer as a missing one, so a caller cannot tell them apart.
    // Neither counts as misuse, hence no warnings up to here.
    EXPECT_EQ(QZUtils::ReadStreamingAssets("empty.txt"), std::nullopt);
    EXPECT_EQ(QZUtils::ReadStreamingAssets("missing.txt"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // Three ways out of the folder: straight up, down and then up again, and an absolute path,
    // which would replace the base folder when joined to it. The target file exists, so an empty
    // answer comes from the refusal, and each refusal logs one warning.
    for (const std::string& climbing : {std::string("../outside.txt"), std::string("sub/../../outside.txt"),
                                        (root.path() / "outside.txt").string()}) {
        SCOPED_TRACE(climbing);
        EXPECT_EQ(QZUtils::ReadStreamingAssets(climbing), std::nullopt);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

}  // namespace
