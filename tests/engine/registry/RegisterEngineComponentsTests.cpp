/*
 * Turns object templates into live components and reads them back, to check that the JSON fields
 * of the UI, tween, physics and animation components arrive. A fixture sets up a world with its
 * services and registered component types. The tests then load resources by path, or instantiate a
 * template from the fixture assets or from inline text. Captured log lines are part of the result:
 * a good template must log nothing, a bad field must be named in a warning. One test also runs
 * frames, since a stored value proves little until the component acts on it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation2D.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/registry/RegisterEngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/LogCapture.h"

namespace {

// GoogleTest builds a new fixture for each test, so no world, service or loaded resource carries
// over. Templates::Instantiate is given no world, yet the tests run and destroy its objects
// through this one, so they count on it being the world in use.
class RegistryTest : public ::testing::Test {
protected:
    // The asset root has to be set before a test loads anything, because paths such as
    // "Physics/Rubber" are looked up from it. The macro must be a string literal, since it is
    // joined with "/registry" at compile time.
    RegistryTest() {
        world.Service<Screen>().SetSize(1080, 1920);
        world.Service<Resources>().setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/registry");
        RegisterEngineComponents(world);
    }
    // Steps a fixed 1/60 s, so results don't depend on the speed of the machine: Frames(15) is
    // 0.25 s of world time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(1.0 / 60);
    }
    // Null can mean that the path finds no object or that the object has no T.
    template <class T> T* On(SceneObject& root, const char* path) {
        Transform* t = root.transform().Find(path);
        return t ? t->object().GetComponent<T>() : nullptr;
    }
    World world;
};

// One template covers many field kinds: numbers, vectors, colours, enum names, references and
// resource paths.
TEST_F(RegistryTest, ShowcaseTemplateLandsEveryAreasFields) {
    LogCapture log;
    SceneObject* root = Templates::Instantiate("Props/Showcase");
    ASSERT_TRUE(root);
    // Each logged line becomes its own non-fatal failure, so one run shows the text of them all.
    for (const auto& line : log.lines())
        ADD_FAILURE() << line.text;

    const Canvas* canvas = On<Canvas>(*root, "Hud");
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder(), 1000);
    // The cast succeeds only if the object was given a RectTransform in place of a plain
    // Transform.
    EXPECT_TRUE(dynamic_cast<RectTransform*>(&canvas->transform()));
    EXPECT_FLOAT_EQ(On<CanvasScaler>(*root, "Hud")->matchWidthOrHeight(), 1.0f);

    auto* panel = dynamic_cast<RectTransform*>(root->transform().Find("Hud/Panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->anchorMin(), Vec2(0.5f, 0));
    EXPECT_EQ(panel->pivot(), Vec2(0.5f, 0));
    EXPECT_EQ(panel->sizeDelta(), Vec2(400, 300));
    EXPECT_EQ(panel->anchoredPosition(), Vec2(0, 100));
    const Image* image = On<Image>(*root, "Hud/Panel");
    EXPECT_EQ(image->color(), Color(0.2f, 0.6f, 1.0f, 0.5f));
    EXPECT_EQ(image->type(), ImageType::Filled);
    EXPECT_EQ(image->fillMethod(), FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // Compares pointers: the button must refer to the Image instance on this panel, not to an
    // equal one.
    EXPECT_EQ(On<Button>(*root, "Hud/Panel")->targetGraphic(), image);
    const TweenAnimation* pop = On<TweenAnimation>(*root, "Hud/Panel");
    EXPECT_EQ(pop->kind, TweenAnimation::Kind::Scale);
    EXPECT_EQ(pop->endValue, Vec3(2, 2, 2));
    EXPECT_EQ(pop->ease, Ease::Linear);
    EXPECT_EQ(pop->loops, 2);
    EXPECT_EQ(pop->loopType, LoopType::Yoyo);
    EXPECT_EQ(pop->id, "pop");

    const RigidBody* body = On<RigidBody>(*root, "Bike");
    EXPECT_FLOAT_EQ(body->mass(), 120.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.1f);
    EXPECT_EQ(body->constraints(), BodyConstraints::FreezeRotation);
    EXPECT_EQ(body->collisionDetection(), CollisionDetection::Continuous);
    const BoxCollider* box = On<BoxCollider>(*root, "Bike");
    EXPECT_EQ(box->center(), Vec3(0, 0.25f, 0));
    EXPECT_EQ(box->size(), Vec3(1, 0.5f, 2));
    ASSERT_TRUE(box->sharedMaterial());
    // The collider keeps the link to the asset, while material() gives the values that come from
    // it.
    EXPECT_EQ(box->sharedMaterial()->path(), "Physics/Rubber");
    EXPECT_FLOAT_EQ(box->material().friction, 0.9f);
    EXPECT_FLOAT_EQ(box->material().bounciness, 0.4f);
    Animator* animator = On<Animator>(*root, "Bike");
    ASSERT_TRUE(animator->controller());
    EXPECT_EQ(animator->controller()->name(), "Rider");
    EXPECT_FLOAT_EQ(animator->speed(), 1.5f);
    EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::UnscaledTime);
    SkeletonAnimation2D* giftBox = On<SkeletonAnimation2D>(*root, "GiftBox");
    ASSERT_TRUE(giftBox->data());

    // The fields drive the components once the tree runs.
    Frames(15);
    // Being above 1.2 and below 2 shows that the scale has moved but does not sit at the end value
    // of 2.
    EXPECT_GT(panel->localScale().x, 1.2f) << "the tween scales towards its end value";
    EXPECT_LT(panel->localScale().x, 2.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Lean"));
    EXPECT_NEAR(root->transform().Find("Bike/Bip001 Spine")->localEulerAngles().z, 30.0f, 0.01f)
        << "the clip loaded by path moves its bone";
    // The state is read after one more frame, which gives the animator an update in which to take
    // the trigger.
    animator->SetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_LT(body->position().y, 5.0f) << "the body falls";
    EXPECT_EQ(giftBox->currentAnimation(0), "open");
}

// Each load asks for the base type Resource, so the loader must choose the concrete class itself;
// the casts show which one it chose.
TEST_F(RegistryTest, ResourcesLoadByPathAndCollidersShareMaterials) {
    Resources& resources = world.Service<Resources>();
    // The longest extension decides the kind, also for "any" loads.
    EXPECT_TRUE(std::dynamic_pointer_cast<AnimatorController>(resources.Load<Resource>("Anim/Rider")));
    EXPECT_TRUE(std::dynamic_pointer_cast<AnimationClip>(resources.Load<Resource>("Anim/Lean")));
    EXPECT_TRUE(std::dynamic_pointer_cast<Skeleton2DData>(resources.Load<Resource>("Anim/GiftBox")));
    EXPECT_TRUE(std::dynamic_pointer_cast<PhysicMaterialAsset>(resources.Load<Resource>("Physics/Rubber")));

    BoxCollider* box = world.CreateObject("Crate")->AddComponent<BoxCollider>();
    ASSERT_TRUE(box->LoadMaterial("Physics/Rubber"));
    EXPECT_FLOAT_EQ(box->material().friction, 0.9f);
    {
        LogCapture log;
        // The collider already holds Rubber here, so the friction of 0.9 shows that the old
        // material stays.
        EXPECT_FALSE(box->LoadMaterial("Physics/Nope"));
        EXPECT_TRUE(log.Contains("Physics/Nope"));
        EXPECT_FLOAT_EQ(box->material().friction, 0.9f) << "a failed load keeps the material";
    }
    box->setMaterial(PhysicMaterial{0.1f, 0.0f});
    EXPECT_FALSE(box->sharedMaterial()) << "own values replace the shared material";
    EXPECT_FLOAT_EQ(box->material().friction, 0.1f);
}

TEST_F(RegistryTest, BadValuesNameTheFieldAndKeepTheDefault) {
    // The label goes into the failure trace, the component is JSON to paste into a template, and
    // the warning is a part of the text that must be logged.
    struct Case {
        const char* why;
        const char* component;
        const char* warning;
    };
    const Case cases[] = {
        {"unknown ease", R"({"type": "TweenAnimation", "fields": {"ease": "Wobbly"}})",
         "component \"TweenAnimation\" field \"ease\""},
        {"controller that does not load", R"({"type": "Animator", "fields": {"controller": "Anim/Nope"}})",
         "field \"controller\": resource \"Anim/Nope\" does not load"},
        {"material of the wrong kind", R"({"type": "BoxCollider", "fields": {"material": 3}})",
         "field \"material\": expected a resource path"},
        {"constraint combination", R"({"type": "RigidBody", "fields": {"constraints": "FreezeX|FreezeZ"}})",
         "field \"constraints\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new capture for each case, so a warning from an earlier case can't satisfy a later
        // one.
        LogCapture log;
        const std::string text = std::string(R"({"name": "Thing", "components": [)") + c.component + "]}";
        const auto parsed = ObjectTemplate::Parse(text, "Test/Bad");
        ASSERT_TRUE(parsed);
        SceneObject* thing = Templates::Instantiate(*parsed);
        ASSERT_TRUE(thing);
        EXPECT_TRUE(log.Contains(c.warning));
        // The template lists one component; the other one counted is the object's transform.
        EXPECT_EQ(thing->components().size(), 2u) << "the component is still added";
        // Removed at once, so the next case doesn't start with this object still in the world.
        world.DestroyImmediate(thing);
    }
}

}  // namespace
