/*
 * Checks what Templates::Instantiate builds from JSON: node trees, nested templates with
 * overrides, references between nodes, creation order, activation, and the warnings for bad data.
 * Some tests load fixture templates such as "Props/Bike" by path through the resource store;
 * others pass inline text through FromText, which parses it under the name that its warnings then
 * carry. Component callbacks write to CreationLog, which tests compare with an expected order,
 * while LogCapture collects the messages. The component types must be registered before a template
 * is built, since templates refer to them by name.
 */
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/LogCapture.h"

namespace {

class TemplatesTest : public ::testing::Test {
protected:
    TemplatesTest() {
        world.Service<Resources>().setAssetRoot(MOTOBRAWL_FIXTURES_DIR "/scene-assets");
        RegisterTestComponents(world);
        CreationLog().clear();
    }

    /// Instantiates template text as if it were the file "Test/Inline".
    SceneObject* FromText(const std::string& text, Transform* parent = nullptr) {
        auto parsed = ObjectTemplate::Parse(text, "Test/Inline");
        // Text that does not parse gives a null root, and nothing is instantiated.
        if (!parsed) return nullptr;
        return Templates::Instantiate(*parsed, parent);
    }

    // The failure is raised inside this helper, so the path is printed to show which lookup it
    // was.
    static SceneObject& Child(SceneObject& root, std::string_view path) {
        Transform* t = root.transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t->object();
    }

    World world;
};

TEST_F(TemplatesTest, NestedTemplateReferencesPointIntoEachInstance) {
    LogCapture log;
    // Two instances live side by side, because a reference that wrongly pointed into the first one
    // would look right if it were the only one.
    SceneObject* first = Templates::Instantiate("Props/Bike");
    SceneObject* second = Templates::Instantiate("Props/Bike");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    for (SceneObject* bike : {first, second}) {
        SCOPED_TRACE(bike == first ? "first" : "second");
        EXPECT_EQ(bike->name(), "Bike");
        EXPECT_EQ(bike->tag(), "Player");
        SceneObject& front = Child(*bike, "FrontWheel");
        SceneObject& rear = Child(*bike, "RearWheel");
        EXPECT_EQ(front.layer(), 3) << "the nested template's own values";
        EXPECT_EQ(front.transform().localPosition(), Vec3(0, 0, 1)) << "per-instance placement";
        EXPECT_EQ(Child(front, "Hub").transform().localPosition(), Vec3(0, 0.5f, 0));

        // References across the nesting land in this instance.
        Probe* rootProbe = bike->GetComponent<Probe>();
        // The root probe refers to the front wheel's spinner and the body probe to the rear one.
        // Both wheels contain a node named Hub, so a lookup by bare name could pick the wrong one.
        Probe* bodyProbe = Child(*bike, "Body").GetComponent<Probe>();
        Spinner* frontSpinner = Child(front, "Hub").GetComponent<Spinner>();
        Spinner* rearSpinner = Child(rear, "Hub").GetComponent<Spinner>();
        EXPECT_EQ(rootProbe->mSpinner.Get(), frontSpinner);
        EXPECT_EQ(bodyProbe->mSpinner.Get(), rearSpinner);
        EXPECT_EQ(bodyProbe->mTarget.Get(), bike) << "\".\" is the template root";
        // The size is asserted before the two items are indexed below.
        ASSERT_EQ(rootProbe->mPoints.size(), 2u);
        EXPECT_EQ(rootProbe->mPoints[0].Get(), &Child(*bike, "Body").transform());
        EXPECT_EQ(rootProbe->mPoints[1].Get(), &rearSpinner->transform());
        // Inside the nested template, "." is the nested root.
        EXPECT_EQ(frontSpinner->mWheel.Get(), &front);
        EXPECT_EQ(rearSpinner->mWheel.Get(), &rear);
        // Overrides touch one instance only.
        EXPECT_FLOAT_EQ(frontSpinner->mSpeed, 1.5f);
        // Both wheels have a Hub with a Spinner, yet the speeds differ, 1.5 against 5. An override
        // written into shared template data would leak into the other wheel or into the second
        // bike.
        EXPECT_FLOAT_EQ(rearSpinner->mSpeed, 5.0f);
        // Resource fields load through the store.
        ASSERT_TRUE(bodyProbe->mConfig);
        EXPECT_EQ(bodyProbe->mConfig->data().at("speed"), 3);
    }
    // The loop checks each bike against itself; this compares the bikes with each other, so one
    // spinner shared by both would fail.
    EXPECT_NE(first->GetComponent<Probe>()->mSpinner.Get(), second->GetComponent<Probe>()->mSpinner.Get());
}

TEST_F(TemplatesTest, CreationRunsAfterTheTreeIsBuiltInTreeOrder) {
    SceneObject* bike = Templates::Instantiate("Props/Bike");
    ASSERT_TRUE(bike);
    // Parents come before children: the root's label, the body's label, then one entry for each
    // wheel's Hub. The two Hub entries are equal text, so this list does not tell front from rear.
    const std::vector<std::string> expected = {"root", "body", "spinner:Hub", "spinner:Hub"};
    EXPECT_EQ(CreationLog(), expected);
    // The flag was recorded inside OnCreate. Looking at the reference now would show that it is
    // set, but not when.
    EXPECT_TRUE(bike->GetComponent<Probe>()->mSpinnerSetAtCreate) << "references are set before creation";
    EXPECT_TRUE(Child(*bike, "Body").GetComponent<Probe>()->mTargetSetAtCreate);
    EXPECT_TRUE(bike->activeInHierarchy());
}

TEST_F(TemplatesTest, UnderAParentKeepsTheTemplatePlacement) {
    SceneObject* holder = world.CreateObject("Holder");
    // The holder stands away from the origin so that local and world positions differ and cannot
    // be confused.
    holder->transform().setPosition(Vec3(10, 0, 0));
    SceneObject* bike = Templates::Instantiate("Props/Bike", &holder->transform());
    ASSERT_TRUE(bike);
    EXPECT_EQ(bike->transform().parent(), &holder->transform());
    EXPECT_EQ(bike->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(bike->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(bike->transform().localScale(), Vec3(2, 2, 2));
    // The holder is neither turned nor scaled, so the world x is its 10 plus the template's local
    // 1, which is 11.
    EXPECT_NEAR(bike->transform().position().x, 11.0f, 1e-4f);
}

TEST_F(TemplatesTest, InactiveNodesWaitForActivation) {
    SceneObject* root = FromText(R"({"name": "Panel", "active": false,
        "components": [{"type": "Probe", "fields": {"label": "panel"}}],
        "children": [{"name": "Off", "active": false, "components": [{"type": "Probe", "fields": {"label": "off"}}]},
                     {"name": "On", "components": [{"type": "Probe", "fields": {"label": "on"}}]}]})");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->activeSelf());
    // Even "On", whose own flag is active, has not been created, because its parent is inactive.
    EXPECT_TRUE(CreationLog().empty());
    root->SetActive(true);
    // Activating the root reaches the root and "On", parent first. "Off" keeps its own inactive
    // flag, so its label does not appear.
    EXPECT_EQ(CreationLog(), (std::vector<std::string>{"panel", "on"}));
    EXPECT_FALSE(Child(*root, "Off").activeSelf());

    // Under an inactive parent nothing wakes either.
    CreationLog().clear();
    SceneObject* hidden = world.CreateObject("Hidden");
    hidden->SetActive(false);
    // Here the parent alone holds creation back: the wheel's Hub is created as soon as the parent
    // is activated below, with no change to the wheel itself.
    ASSERT_TRUE(Templates::Instantiate("Props/Wheel", &hidden->transform()));
    EXPECT_TRUE(CreationLog().empty());
    hidden->SetActive(true);
    EXPECT_EQ(CreationLog(), (std::vector<std::string>{"spinner:Hub"}));
}

TEST_F(TemplatesTest, ReadsEveryFieldKind) {
    SceneObject* root =
        FromText(R"({"name": "Kinds", "layer": "UI", "components": [{"type": "Probe", "enabled": false,
        "fields": {"count": -3, "speed": 2.5, "flag": true, "label": "x", "axis": [1, 2, 3],
                   "tint": "#FF000080", "mode": "PingPong", "list": [4, 5, 6], "target": null}}]})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->layer(), Layers::FromName("UI"));
    Probe* p = root->GetComponent<Probe>();
    EXPECT_EQ(p->mCount, -3);
    EXPECT_FLOAT_EQ(p->mSpeed, 2.5f);
    EXPECT_TRUE(p->mFlag);
    EXPECT_EQ(p->mLabel, "x");
    EXPECT_EQ(p->mAxis, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(p->mTint.r, 1.0f);
    // The colour text is hex pairs for red, green, blue and alpha. The last pair, 80, is 128, so
    // alpha is 128/255, about 0.502.
    EXPECT_NEAR(p->mTint.a, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(p->mMode, ProbeMode::PingPong);
    EXPECT_EQ(p->mList, (std::vector<int>{4, 5, 6}));
    EXPECT_FALSE(p->enabled());
    // The node itself is active, so this result comes from the component's own "enabled" flag.
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(TemplatesTest, BadDataWarnsWithTemplateNodeAndFieldAndTheRestLoads) {
    struct Case {
        const char* why;
        const char* child;     // JSON of the child node "Kid" (or of a node in its place)
        const char* fragment;  // expected in the warning
        // A case that gives no label gets this one. The self-nesting case names its own, because
        // that warning is about a node inside "Props/Loop" and not about the text around it.
        const char* label = "[Scene] template \"Test/Inline\"";  // the template the warning names
    };
    // Some values need a note. 3000000000 is above the 32-bit maximum of 2147483647. The spinner
    // reference "." means the template root, so its message names "Root", which holds just a
    // Probe, although the field sits on "Kid". The bare 42 stands where a node object belongs, so
    // its message has no node name to give.
    const Case cases[] = {
        {"unknown component", R"({"name": "Kid", "components": [{"type": "Nope"}]})",
         "node \"Kid\": unknown component type \"Nope\""},
        {"unknown field", R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"colour": 1}}]})",
         "component \"Probe\" has no field \"colour\""},
        {"ill-typed float",
         R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"speed": "fast"}}]})",
         "field \"speed\": expected number, found string"},
        {"int out of range",
         R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"count": 3000000000}}]})",
         "field \"count\": integer 3000000000 is out of 32-bit range"},
        {"int with a fraction",
         R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"count": 1.5}}]})",
         "field \"count\": expected integer"},
        {"bad enum name", R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"mode": "Spin"}}]})",
         "field \"mode\": \"Spin\" is not one of its names"},
        {"bad array item",
         R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"list": [1, "two"]}}]})",
         "field \"list\": item 1: expected integer, found string"},
        {"short vector", R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"axis": [1, 2]}}]})",
         "field \"axis\": expected an array of 3 numbers"},
        {"broken node reference",
         R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"target": "Gone/Away"}}]})",
         "node \"Kid\": component \"Probe\" field \"target\": no node at \"Gone/Away\""},
        {"reference without the component",
         R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"spinner": "."}}]})",
         "field \"spinner\": node \"Root\" has no Spinner"},
        {"missing resource",
         R"({"name": "Kid", "components": [{"type": "Probe", "fields": {"config": "Data/Nope"}}]})",
         "field \"config\": resource \"Data/Nope\" does not load"},
        {"unknown layer", R"({"name": "Kid", "layer": "Clouds"})",
         "node \"Kid\": \"layer\": no layer is named \"Clouds\""},
        {"layer out of range", R"({"name": "Kid", "layer": 40})", "\"layer\": 40 is outside 0..31"},
        {"bad transform", R"({"name": "Kid", "transform": {"position": [0, "up", 0]}})",
         "\"transform\" \"position\": item 1: expected number, found string"},
        {"unknown node key", R"({"name": "Kid", "colour": "red"})", "node \"Kid\": unknown key \"colour\""},
        {"node is not an object", R"(42)", "a node must be an object, found integer"},
        {"missing nested template", R"({"template": "Props/Nope", "name": "Kid"})",
         "node \"Kid\": nested template \"Props/Nope\" does not load"},
        {"self-nesting template", R"({"template": "Props/Loop", "name": "Kid"})",
         "template \"Props/Loop\" nests itself", "[Scene] template \"Props/Loop\": node \"Loop\""},
        {"override of a missing node",
         R"({"template": "Props/Wheel", "name": "Kid", "overrides": [{"node": "Rim", "component": "Spinner", "fields": {}}]})",
         "override names node \"Rim\""},
        {"rect without rect transforms", R"({"name": "Kid", "rect": {"anchorMin": [0, 0]}})",
         "\"rect\" needs rect transforms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CreationLog().clear();
        LogCapture log;
        // The bad child sits between a sound root and a sound sibling. The sibling comes after it,
        // so finding the sibling shows that reading went on past the bad part.
        const std::string text =
            std::string(R"({"name": "Root", "components": [{"type": "Probe", "fields": {"label": "root"}}],
            "children": [)") +
            c.child +
            R"(, {"name": "Sibling", "components": [{"type": "Probe", "fields": {"label": "sibling", "speed": 4}}]}]})";
        SceneObject* root = FromText(text);
        ASSERT_TRUE(root);
        // The label and the fragment are looked for separately, so a case need not spell out the
        // whole message.
        EXPECT_TRUE(log.Contains(c.label)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.Contains(c.fragment))
            << (log.lines().empty() ? "no warning" : log.lines().back().text);
        // The rest of the template is there and awake.
        Transform* sibling = root->transform().Find("Sibling");
        ASSERT_TRUE(sibling);
        // Speed 4 differs from Probe's default of 1, so this shows that the sibling's fields were
        // read and not merely that its component exists.
        EXPECT_FLOAT_EQ(sibling->object().GetComponent<Probe>()->mSpeed, 4.0f);
        EXPECT_NE(std::find(CreationLog().begin(), CreationLog().end(), "sibling"), CreationLog().end());
        // The cases share one world, so each tree is removed before the next case builds its own.
        world.DestroyImmediate(root);
    }
}

TEST_F(TemplatesTest, MissingTemplateMakesNothing) {
    LogCapture log;
    // The count is taken beforehand because a null result alone would not reveal an object created
    // and then left in the world.
    const size_t before = world.objectCount();
    EXPECT_EQ(Templates::Instantiate("Props/Nope"), nullptr);
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_TRUE(log.Contains("no ObjectTemplate at \"Props/Nope\""));
    // Unreadable template text names the path too.
    EXPECT_FALSE(ObjectTemplate::Parse("{\"name\": ", "Props/Half"));
    EXPECT_TRUE(log.Contains("template \"Props/Half\": not valid JSON"));
    // This text is valid JSON, but its top level is an array, so it is refused with a different
    // message from the cut-off text above.
    EXPECT_FALSE(ObjectTemplate::Parse("[1, 2]", "Props/List"));
    EXPECT_TRUE(log.Contains("template \"Props/List\": the file must hold one node object"));
}

TEST_F(TemplatesTest, TemplatesAreResourcesOfTheirOwnExtension) {
    Resources& resources = world.Service<Resources>();
    // Asking for the base type must still yield an ObjectTemplate, so the kind of resource cannot
    // come from the requested type.
    EXPECT_TRUE(std::dynamic_pointer_cast<ObjectTemplate>(resources.Load<Resource>("Props/Bike")));
    // A path with a backslash must reach the very same object as one with a slash. Equal pointers
    // show that the template is loaded once and shared.
    EXPECT_EQ(Templates::Load("Props\\Bike").get(), resources.Load<ObjectTemplate>("Props/Bike").get());
    LogCapture log;
    EXPECT_FALSE(resources.Load<DataAsset>("Props/Bike")) << "a template is not a data asset";
}

TEST_F(TemplatesTest, BlockHandlersReadExtraNodeBlocks) {
    std::vector<std::string> seen;
    // The handler keeps a reference to the local vector, while the registry belongs to the
    // fixture's world and outlives it. No node with a "rect" block may be built once this test
    // body has returned.
    world.Service<ComponentRegistry>().SetBlockHandler(
        "rect", [&seen](SceneObject& node, const nlohmann::json& block, std::string& error) {
            if (!block.is_object()) {
                // When the handler returns false, this text becomes the end of the warning, after
                // the node's name and the block's key.
                error = "expected object";
                return false;
            }
            seen.push_back(node.name() + ":" + block.dump());
            return true;
        });
    LogCapture log;
    ASSERT_TRUE(FromText(
        R"({"name": "Canvas", "rect": {"size": [1080, 1920]}, "children": [{"name": "Bad", "rect": 3}]})"));
    // Only "Canvas" is recorded, because the 3 on "Bad" is rejected before the push. dump()
    // without an indent writes compact JSON, so the expected text has no spaces.
    EXPECT_EQ(seen, (std::vector<std::string>{"Canvas:{\"size\":[1080,1920]}"}));
    EXPECT_TRUE(log.Contains("node \"Bad\": \"rect\": expected object"));
}

// Templates name types as they stand after every registration: a name given to another type, and
// a type given a second name, are found by their new names at once.
TEST_F(TemplatesTest, TypeNamesFollowLaterRegistrations) {
    auto& registry = world.Service<ComponentRegistry>();
    // This build uses the name before it moves, so a lookup remembered from here would be caught
    // by the next one.
    ASSERT_TRUE(FromText(R"({"name": "A", "components": [{"type": "Spinner"}]})")->GetComponent<Spinner>());
    registry.Register<Probe>("Spinner");
    SceneObject* moved = FromText(R"({"name": "B", "components": [{"type": "Spinner"}]})");
    EXPECT_TRUE(moved->GetComponent<Probe>());
    EXPECT_FALSE(moved->GetComponent<Spinner>());
    // Spinner lost its first name to Probe above and becomes reachable from templates again
    // through "Wheel".
    registry.Register<Spinner>("Wheel");
    EXPECT_TRUE(FromText(R"({"name": "C", "components": [{"type": "Wheel"}]})")->GetComponent<Spinner>());
    // Looking up by name and by component type must lead to the same entry, and an unregistered
    // name gives null.
    EXPECT_EQ(registry.Find("Wheel"), registry.Find(ComponentTypeOf<Spinner>()));
    EXPECT_EQ(registry.Find("NoSuchType"), nullptr);
}

}  // namespace
