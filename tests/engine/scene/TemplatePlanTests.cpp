/*
 * Builds templates more than once and checks that later instances match the first, pick up new
 * registrations and follow an edited file. Two tests keep one parsed ObjectTemplate and pass it to
 * Templates::Instantiate repeatedly, so anything wrongly remembered between builds shows up as a
 * wrong tree, message or creation order. The third loads by path from a temporary asset root,
 * because there the text itself changes between builds.
 */
#include "engine/scene/TemplatePlan.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestComponents.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// One template read once and built many times: each instance must come out as if the JSON were
// walked afresh, messages included.
class TemplatePlanTest : public ::testing::Test {
protected:
    TemplatePlanTest() {
        world.Service<Resources>().setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/scene-assets");
        RegisterTestComponents(world);
        // The creation log is a static that outlives each test's world, so entries left by an
        // earlier test have to go first.
        CreationLog().clear();
    }

    // Copies the text of each captured line without filtering by level, so the comparisons cover
    // every message in order.
    static std::vector<std::string> Texts(const LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            out.push_back(line.text);
        return out;
    }

    World world;
};

TEST_F(TemplatePlanTest, EveryInstanceGetsTheSameTreeValuesAndMessages) {
    auto parsed = ObjectTemplate::Parse(R"({"name": "Root", "layer": 4, "tag": "Player",
        "transform": {"position": [1, 2, 3], "scale": [2, 2, 2], "spin": 1},
        "components": [{"type": "Probe", "fields": {"label": "root", "speed": "fast", "count": 5}},
                       {"type": "Nope"}],
        "children": [{"name": "Kid", "active": false, "layer": "Clouds",
                      "components": [{"type": "Probe", "enabled": false, "fields": {"label": "kid", "colour": 1}}]},
                     7,
                     {"components": [{"type": "Spinner", "fields": {"speed": 3}}]}]})",
                                        "Test/Inline");
    ASSERT_TRUE(parsed);
    std::vector<std::string> firstMessages;
    std::vector<std::string> firstCreation;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Without this, a later pass would also hold the entries of the passes before it and could
        // not equal the first.
        CreationLog().clear();
        LogCapture log;
        SceneObject* root = Templates::Instantiate(*parsed);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->layer(), 4);
        EXPECT_EQ(root->tag(), "Player");
        EXPECT_EQ(root->transform().localPosition(), Vec3(1, 2, 3));
        EXPECT_EQ(root->transform().localScale(), Vec3(2, 2, 2));
        auto* probe = root->GetComponent<Probe>();
        ASSERT_TRUE(probe);
        // A rejected field does not cost the component its other fields: count becomes 5 although
        // speed holds a string.
        EXPECT_EQ(probe->mCount, 5);
        EXPECT_FLOAT_EQ(probe->mSpeed, 1.0f) << "a bad value keeps its default";
        SceneObject& kid = root->transform().Find("Kid")->object();
        EXPECT_FALSE(kid.activeSelf());
        EXPECT_FALSE(kid.GetComponent<Probe>()->enabled());
        // This child has no name in the JSON and is found as "Node". The bare 7 listed before it
        // is not a node, yet the child after it is still built.
        Transform* unnamed = root->transform().Find("Node");
        ASSERT_TRUE(unnamed);
        EXPECT_FLOAT_EQ(unnamed->object().GetComponent<Spinner>()->mSpeed, 3.0f);

        const std::vector<std::string> messages = Texts(log);
        EXPECT_EQ(messages.size(), 7u);
        if (i == 0) {
            firstMessages = messages;
            firstCreation = CreationLog();
        } else {
            EXPECT_EQ(messages, firstMessages) << "the same messages, in the same order";
            EXPECT_EQ(CreationLog(), firstCreation) << "creation in the same order";
        }
        // An instance owns its own components: changing one leaves the next untouched.
        probe->mCount = 99;
        kid.GetComponent<Probe>()->mLabel = "changed";
    }
    // Messages that are equal on each pass could still be equally wrong, so one of them is checked
    // for its wording.
    EXPECT_NE(
        std::find_if(firstMessages.begin(), firstMessages.end(),
                     [](const std::string& m) { return m.find("no layer is named \"Clouds\"") != m.npos; }),
        firstMessages.end());
}

// Types and fields registered after a template was first built are seen by its next instance.
TEST_F(TemplatePlanTest, FollowsRegistrationsMadeAfterTheFirstInstance) {
    struct Late final : public Component {
        int mLevel = 0;
    };
    auto parsed = ObjectTemplate::Parse(
        R"({"name": "Root", "components": [{"type": "Late", "fields": {"level": 3}}, {"type": "Spinner"}]})",
        "Test/Late");
    ASSERT_TRUE(parsed);
    {
        LogCapture log;
        SceneObject* first = Templates::Instantiate(*parsed);
        EXPECT_TRUE(log.Contains("unknown component type \"Late\""));
        // The unknown type costs only its own entry; the Spinner listed after it is still
        // attached.
        EXPECT_TRUE(first->GetComponent<Spinner>());
    }
    auto& registry = world.Service<ComponentRegistry>();
    // The returned handle is kept so that the field can be added later, which gives a stage where
    // the type is known and its field is not.
    auto late = registry.Register<Late>("Late");
    {
        LogCapture log;
        SceneObject* second = Templates::Instantiate(*parsed);
        ASSERT_TRUE(second->GetComponent<Late>());
        EXPECT_TRUE(log.Contains("component \"Late\" has no field \"level\""));
    }
    late.Field("level", &Late::mLevel);
    registry.Register<Probe>("Spinner");  // the name moves to another type
    // The capture starts after the registrations, so the zero count covers this instantiation
    // alone. The Spinner entry has no fields, so nothing in it can fail to match Probe.
    LogCapture log;
    SceneObject* third = Templates::Instantiate(*parsed);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    ASSERT_TRUE(third->GetComponent<Late>());
    EXPECT_EQ(third->GetComponent<Late>()->mLevel, 3);
    EXPECT_TRUE(third->GetComponent<Probe>());
    EXPECT_FALSE(third->GetComponent<Spinner>());
}

TEST_F(TemplatePlanTest, AnEditedTemplateReloadsWithItsNewContent) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Resources/Props");
    const auto file = folder.path() / "Resources/Props/Crate.template.json";
    // The temporary stream is destroyed at the end of the statement, which closes the file, so the
    // text is written out before the next load.
    auto write = [&](const char* text) { std::ofstream(file) << text; };
    write(R"({"name": "Crate", "components": [{"type": "Spinner", "fields": {"speed": 2}}]})");
    Resources& resources = world.Service<Resources>();
    resources.setAssetRoot(folder.path());
    SceneObject* before = Templates::Instantiate("Props/Crate");
    ASSERT_TRUE(before);
    EXPECT_FLOAT_EQ(before->GetComponent<Spinner>()->mSpeed, 2.0f);

    write(
        R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Spinner", "fields": {"speed": 5}}]}]})");
    world.DestroyImmediate(before);
    // Unloading comes after the old instance is destroyed and before the next Instantiate, so that
    // the path is read from disk again.
    resources.UnloadUnused();
    SceneObject* after = Templates::Instantiate("Props/Crate");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->name(), "Box");
    // The new text moves the Spinner from the root to Lid, so one on the root would mean the old
    // content was still in use.
    EXPECT_FALSE(after->GetComponent<Spinner>());
    Transform* lid = after->transform().Find("Lid");
    ASSERT_TRUE(lid);
    EXPECT_FLOAT_EQ(lid->object().GetComponent<Spinner>()->mSpeed, 5.0f);
}

}  // namespace
