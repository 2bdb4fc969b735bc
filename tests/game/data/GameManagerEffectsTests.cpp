/*
 * Runs GameManager's effect, particle and finger hint helpers on real scene objects and steps the
 * world by hand in frames of 1/60 s. Effects are created by name under a parent, and the hint adds
 * components to its target that a second call takes away again. Removal is checked only after
 * frames have run, through Ref handles that turn false once their object is gone. A raw pointer
 * could not be used for that check.
 */
#include "game/data/GameManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/app/kit/GuideCoverInputBlock.h"
#include "support/GameTestWorld.h"

namespace {

/// The shipped effect and hint templates, loaded from the real assets.
class GameManagerEffects : public ::testing::Test {
protected:
    // Without a parent the object is created at the top of the scene.
    SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
        return t.world.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    // Each step is 1/60 s of unscaled time, so 60 frames are one second however the time scale is
    // set.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            t.world.RunFrame(1.0 / 60);
    }

    GameTestWorld t{GameTestWorld::Hub()};
};

TEST_F(GameManagerEffects, EffectsComeFromTheirPathsAndTimedOnesHoldWhilePaused) {
    SceneObject* parent = Make("Bike");
    Transform* explode = GameManager::PlayEffect("Explode", &parent->transform());
    ASSERT_NE(explode, nullptr);
    EXPECT_EQ(explode->parent(), &parent->transform());
    EXPECT_EQ(explode->object().name(), "Explode");

    Ref<Transform> timed = GameManager::PlayITOEffect("hit", &parent->transform(), 0.5f);
    // A delay of 0 means the effect is kept, not that it is removed at once.
    Ref<Transform> kept = GameManager::PlayITOEffect("FS_penqi_01", &parent->transform(), 0.0f);
    ASSERT_TRUE(timed && kept);
    // 60 frames at scale 0 are a full second of real time but no scaled time, so the 0.5 s delay
    // must not move. The 40 frames after it, about 0.67 s at scale 1, are enough to end it.
    t.world.clock().setTimeScale(0.0f);
    Frames(60);
    EXPECT_TRUE(timed) << "the delay runs on scaled time";
    t.world.clock().setTimeScale(1.0f);
    Frames(40);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(kept);

    // An unknown name throws instead of returning null, so callers don't get a null transform for
    // a misspelled effect.
    EXPECT_THROW(GameManager::PlayEffect("NoSuchEffect", nullptr), std::invalid_argument);
    EXPECT_THROW(GameManager::PlayITOEffect("NoSuchEffect", nullptr, 1.0f), std::invalid_argument);
}

TEST_F(GameManagerEffects, FlashEmitsFromTheParentMeshAndWorldEffectsFollowACustomSpace) {
    SceneObject* weapon = Make("Weapon");
    // The renderer is in place before the flash is played, because the flash takes its parent's
    // renderer as the shape it emits from.
    MeshRenderer* mesh = weapon->AddComponent<MeshRenderer>();
    Transform* flash = GameManager::PlayFlash(&weapon->transform());
    auto* particles = flash->object().GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->shape, ParticleShape::MeshRenderer);
    EXPECT_EQ(particles->shapeMeshRenderer.Get(), mesh);

    SceneObject* boss = Make("Boss");
    SceneObject* space = Make("Space");
    // Three systems under the boss, of which only the active one in world space may change. The
    // local one already moves with its object, and the third is in world space but inactive.
    auto* inWorld = Make("Trail", boss)->AddComponent<ParticleSystem>();
    inWorld->simulationSpace = ParticleSimulationSpace::World;
    auto* local = Make("Burst", boss)->AddComponent<ParticleSystem>();
    SceneObject* hidden = Make("Hidden", boss);
    auto* inactive = hidden->AddComponent<ParticleSystem>();
    inactive->simulationSpace = ParticleSimulationSpace::World;
    // Deactivating the object is enough to have its system passed over; the component itself is
    // not touched.
    hidden->SetActive(false);

    GameManager::TranslateEffectSimulationWorldToCustom(*boss, &space->transform());
    EXPECT_EQ(inWorld->simulationSpace, ParticleSimulationSpace::Custom);
    EXPECT_EQ(inWorld->customSimulationSpace.Get(), &space->transform());
    EXPECT_EQ(local->simulationSpace, ParticleSimulationSpace::Local);
    EXPECT_EQ(inactive->simulationSpace, ParticleSimulationSpace::World) << "active systems only";
}

TEST_F(GameManagerEffects, FingerHintRaisesTheTargetAndIsTakenBack) {
    // Without a target there is nothing to point at, so the call returns null and does not throw.
    EXPECT_EQ(GameManager::ShowFingerHint(nullptr), nullptr);

    Canvas* root =
        Canvas::CreateOverlay(t.world, "Canvas", 0, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight);
    SceneObject* target = Make("UpgradeButton", &root->object());
    SceneObject* hand = GameManager::ShowFingerHint(target);
    ASSERT_NE(hand, nullptr);
    // The target was made without a Canvas, so this one was added by the hint. Its own sorting, at
    // 100, lifts the target over the rest of the root canvas, and the raycaster beside it lets it
    // receive input there.
    auto* canvas = target->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 100);
    EXPECT_NE(target->GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(hand->transform().parent(), &target->transform());
    Transform* cover = hand->transform().Find("cover");
    ASSERT_NE(cover, nullptr);
    // The cover can stop touches only if its image is a raycast target. The block component must
    // be on it exactly once, so a second copy fails as well.
    EXPECT_TRUE(cover->object().GetComponent<Image>()->raycastTarget());
    EXPECT_NE(cover->object().GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(cover->object().GetComponents<GuideCoverInputBlock>().size(), 1u) << "the cover blocks input";

    // Taken while the hand still exists, since the raw pointer must not be used once the frame has
    // removed it.
    Ref<SceneObject> handRef = hand;
    GameManager::HideFingerHint(hand);
    // Hiding the hand does not restore the target: the raised canvas and its raycaster go with
    // this separate call, so whoever ends a hint needs both.
    GameManager::RemoveGuideElevatedCanvas(target);
    Frames(1);
    EXPECT_FALSE(handRef);
    EXPECT_EQ(target->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(target->GetComponent<GraphicRaycaster>(), nullptr);

    // A canvas of the target's own, not raised, stays.
    SceneObject* panel = Make("Panel", &root->object());
    panel->AddComponent<Canvas>();
    GameManager::RemoveGuideElevatedCanvas(panel);
    // A null target is accepted and changes nothing.
    GameManager::RemoveGuideElevatedCanvas(nullptr);
    Frames(1);
    EXPECT_NE(panel->GetComponent<Canvas>(), nullptr);
}

}  // namespace
