/*
 * Drives a skeleton animation component through a small JSON clip set and checks what a caller can
 * observe: the posed transform, the slot image, the track time, the end events and the warnings.
 * The component gets its data first, is initialised second, and then advances with
 * World::RunFrame. The first test calls Initialize and SetAnimation by hand, while the second
 * leaves both to the component and its starting animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation2D.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {

constexpr const char* sChest = R"({
    "skins": ["default", "zh"],
    "animations": [
        {"name": "idle", "duration": 1.0,
         "frames": [{"slot": "glow", "fps": 4, "images": ["g0", "g1", "g2", "g3"]}],
         "parts": [{"part": "lid", "keys": [{"t": 0, "v": [0, 0, 0, 1], "tangent": "linear"},
                                            {"t": 1, "v": [0, 10, 90, 2], "tangent": "linear"}]}]},
        {"name": "open", "duration": 0.5}
    ]
})";

}  // namespace

TEST(SkeletonAnimation2D, LoopsReportsEachEndAndPlaysOnceToTheEnd) {
    World world;
    SceneObject* root = world.CreateObject("GiftBox");
    // The lid hangs below "BX", not directly below the root, so the y check further down also
    // needs the part to be found at depth.
    Transform* lid =
        &world.CreateObject("lid", &world.CreateObject("BX", &root->transform())->transform())->transform();
    auto* skeleton = root->AddComponent<SkeletonAnimation2D>();
    EXPECT_FALSE(skeleton->IsValid());
    skeleton->setData(Skeleton2DData::FromJsonText(sChest));
    skeleton->Initialize();
    ASSERT_TRUE(skeleton->IsValid());
    EXPECT_EQ(skeleton->currentAnimation(0), "");  // nothing starts without a starting animation

    std::vector<std::string> ends;
    skeleton->onComplete.Add(
        [&](int track, const std::string& name) { ends.push_back(std::to_string(track) + name); });
    ASSERT_TRUE(skeleton->SetAnimation(0, skeleton->data()->animations().front().name, true));
    // Half of the one-second loop: y runs from 0 to 10 and gives 5, the angle from 0 to 90 gives
    // 45, and at 4 images a second 0.5 s is index 2, "g2".
    for (int i = 0; i < 5; ++i)
        world.RunFrame(0.1);
    EXPECT_NEAR(lid->localPosition().y, 5.0f, 1e-4f);
    EXPECT_TRUE(lid->localRotation() == Quat::AngleAxis(45.0f, Vec3::Forward()));
    EXPECT_EQ(skeleton->attachment("glow"), "g2");
    EXPECT_EQ(skeleton->attachment("nothing"), "");
    // 21 frames make 2.1 s, which passes the ends at 1 s and 2 s with a tenth to spare for
    // rounding.
    for (int i = 0; i < 16; ++i)
        world.RunFrame(0.1);
    EXPECT_EQ(ends, (std::vector<std::string>{"0idle", "0idle"}));

    // Once: one end, then it holds.
    ends.clear();
    skeleton->SetAnimation(1, "open", false);
    for (int i = 0; i < 10; ++i)
        world.RunFrame(0.1);
    // Track 0 keeps looping and reporting meanwhile, so only the "1open" entries are counted.
    EXPECT_EQ(std::count(ends.begin(), ends.end(), "1open"), 1);
    EXPECT_FLOAT_EQ(skeleton->trackTime(1), 0.5f);

    LogCapture log;
    EXPECT_FALSE(skeleton->SetAnimation(0, "dance", true));
    EXPECT_TRUE(skeleton->SetSkin("zh"));
    EXPECT_FALSE(skeleton->SetSkin("fr"));
    EXPECT_EQ(skeleton->skin(), "zh");
    // One warning comes from "dance" and one from "fr"; the refused skin leaves "zh" set.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(SkeletonAnimation2D, StartsItselfAndRunsOnRealTimeWhenAsked) {
    World world;
    SceneObject* root = world.CreateObject("Revenge");
    auto* skeleton = root->AddComponent<SkeletonAnimation2D>();
    skeleton->setData(Skeleton2DData::FromJsonText(sChest));
    skeleton->setStartingAnimation("idle");
    world.clock().setTimeScale(0.0f);
    world.RunFrame(0.1);  // initialised in its start, then frozen with the game
    EXPECT_EQ(skeleton->currentAnimation(0), "idle");
    EXPECT_FLOAT_EQ(skeleton->trackTime(0), 0.0f);
    skeleton->setUnscaledTime(true);
    world.RunFrame(0.1);
    EXPECT_NEAR(skeleton->trackTime(0), 0.1f, 1e-5f);

    LogCapture log;
    EXPECT_FALSE(Skeleton2DData::FromJsonText(R"({"animations": [{"frames": []}]})"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // the nameless animation, then nothing usable
}
