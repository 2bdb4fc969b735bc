/*
 * Checks what Templates::Instantiate makes of a live object: a copy of the whole subtree with its
 * current values, references within the subtree turned to the copy, and creation callbacks run
 * once everything is in place. Components whose type isn't registered are left out with a warning.
 * The order of creation is read from CreationLog, which the test components write to.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "support/LogCapture.h"

namespace {

class CloneTest : public ::testing::Test {
protected:
    CloneTest() {
        world.Service<Resources>().setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/scene-assets");
        RegisterTestComponents(world);
        // The log is reached without a world, so entries from an earlier test could still be in
        // it.
        CreationLog().clear();
    }
    World world;
};

TEST_F(CloneTest, CopiesTheSubtreeWithReferencesIntoTheCopy) {
    SceneObject* outside = world.CreateObject("Outside");
    SceneObject* original = Templates::Instantiate("Props/Bike");
    ASSERT_TRUE(original);
    Probe* probe = original->GetComponent<Probe>();
    probe->mTarget = Ref<SceneObject>(outside);
    // These changes are made after the template was instantiated, so the copy shows them only if
    // it is taken from the live object and not from the file.
    probe->mCount = 42;
    probe->mList = {1, 2};
    original->transform().Find("FrontWheel")->object().SetActive(false);
    original->transform().Find("Body")->object().GetComponent<Probe>()->setEnabled(false);
    // Drops the entries from building the original. What follows is the copy's alone: one
    // "spinner:Hub" from the rear wheel, none from the front wheel, which is inactive.
    CreationLog().clear();

    SceneObject* holder = world.CreateObject("Holder");
    SceneObject* copy = Templates::Instantiate(*original, &holder->transform());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Bike");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 3));

    Probe* copied = copy->GetComponent<Probe>();
    EXPECT_EQ(copied->mCount, 42);
    EXPECT_EQ(copied->mList, (std::vector<int>{1, 2}));
    EXPECT_EQ(copied->mTarget.Get(), outside) << "a reference outside the subtree is kept";
    Transform* copyFront = copy->transform().Find("FrontWheel");
    ASSERT_TRUE(copyFront);
    EXPECT_FALSE(copyFront->object().activeSelf());
    // The spinner sits under the inactive wheel, so references have to be turned to the copy for
    // sleeping objects too.
    EXPECT_EQ(copied->mSpinner.Get(),
              copy->transform().Find("FrontWheel/Hub")->object().GetComponent<Spinner>());
    EXPECT_EQ(copied->mPoints[0].Get(), copy->transform().Find("Body"));
    Probe* copiedBody = copy->transform().Find("Body")->object().GetComponent<Probe>();
    EXPECT_EQ(copiedBody->mTarget.Get(), copy) << "a reference to the root lands on the copy's root";
    EXPECT_FALSE(copiedBody->enabled());
    // The config is shared: original and copy point at the same object, so a change to it would
    // show in both.
    EXPECT_EQ(copiedBody->mConfig.get(),
              original->transform().Find("Body")->object().GetComponent<Probe>()->mConfig.get());
    EXPECT_EQ(copy->transform().Find("RearWheel/Hub")->object().GetComponent<Spinner>()->mWheel.Get(),
              &copy->transform().Find("RearWheel")->object());

    // Creation after the copy is complete; the inactive wheel waits.
    EXPECT_EQ(CreationLog(), (std::vector<std::string>{"root", "body", "spinner:Hub"}));
    // The reference was already set when the creation callback ran, so components may use their
    // references there.
    EXPECT_TRUE(copied->mSpinnerSetAtCreate);
}

TEST_F(CloneTest, UnregisteredComponentsAreLeftOutWithAWarning) {
    class Unlisted final : public Component {};
    SceneObject* original = world.CreateObject("Thing");
    original->AddComponent<Unlisted>();
    original->AddComponent<Spinner>()->mSpeed = 9;
    SceneObject* parentOfItself = original;  // a copy may go under its own original
    LogCapture log;
    SceneObject* copy = Templates::Instantiate(*original, &parentOfItself->transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<Spinner>()->mSpeed, 9.0f);
    EXPECT_TRUE(log.Contains("isn't registered; not copied"));
    // The original gains just the copy, and the copy has no children: the new object must not be
    // met as part of the subtree being copied, or it would contain itself.
    EXPECT_EQ(original->transform().childCount(), 1u);
    EXPECT_EQ(copy->transform().childCount(), 0u);
}

}  // namespace
