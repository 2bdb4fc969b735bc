/*
 * Builds UI trees from JSON templates and checks that rects, component fields and references
 * between nodes arrive as written. A test passes its text to Build, which parses it and
 * instantiates the result under the canvas, then looks nodes up by path and reads their
 * components. LogCapture runs alongside where warnings matter, both to show that good templates
 * log none and that bad values are reported. Paths inside a template, such as a slider's fill or a
 * toggle's group, start at the template's root node, and "." is the root itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/LogCapture.h"

namespace {

class UiTemplateTest : public UiFixture {
protected:
    // Templates name components by type string, so the types have to be registered before the
    // first Build.
    UiTemplateTest() { RegisterUiComponents(world); }

    // Gives null when the text does not parse, so callers assert on the result before using it.
    // "Test/Ui" is the path the template is parsed under.
    SceneObject* Build(const char* text) {
        const auto parsed = ObjectTemplate::Parse(text, "Test/Ui");
        return parsed ? Templates::Instantiate(*parsed, &canvasRect()) : nullptr;
    }
};

TEST_F(UiTemplateTest, RectBlockPlacesTheNodeWhateverTheKeyOrder) {
    // Position comes first in the file but applies after the anchors and the pivot.
    SceneObject* panel = Build(R"({"name": "Panel",
        "rect": {"position": [10, -20], "size": [300, 200], "pivot": [0, 1],
                 "anchorMin": [0, 1], "anchorMax": [0, 1]},
        "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                               "offsetMin": [5, 5], "offsetMax": [-5, -5]}}]})");
    ASSERT_TRUE(panel);
    // Find() and transform() hand back the base transform; the cast also proves that the node got
    // a rect transform and not a plain one.
    auto* rect = dynamic_cast<RectTransform*>(&panel->transform());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->anchorMin(), Vec2(0, 1));
    EXPECT_EQ(rect->anchorMax(), Vec2(0, 1));
    EXPECT_EQ(rect->pivot(), Vec2(0, 1));
    EXPECT_EQ(rect->sizeDelta(), Vec2(300, 200));
    EXPECT_EQ(rect->anchoredPosition(), Vec2(10, -20));
    Layout();
    auto* fill = dynamic_cast<RectTransform*>(panel->transform().Find("Fill"));
    ASSERT_TRUE(fill);
    // An inset of 5 on each side of 300 × 200 leaves 290 × 190.
    EXPECT_EQ(fill->rect().Size(), Vec2(290, 190)) << "offsets inset the stretched child";
}

TEST_F(UiTemplateTest, AStretchedChildCoversItsParentWhateverThePivotOrActiveState) {
    // The child's rect block names no position: its default (0, 0) must not be taken from the
    // local position the node had before its parent's rect was known.
    const struct {
        // Both strings are pasted into the JSON as they are, so they must be valid JSON values.
        // The off-centre pivots matter because a wrongly kept local position would shift the child
        // by an amount that depends on the parent's pivot.
        const char* pivot;
        const char* active;
    } cases[] = {{"[1, 1]", "false"}, {"[1, 1]", "true"}, {"[0, 0]", "false"}, {"[0.5, 0.5]", "false"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pivot) + " active " + c.active);
        const std::string text = std::string(R"({"name": "Close", "active": )") + c.active +
                                 R"(, "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": )" +
                                 c.pivot +
                                 R"(, "size": [72, 72], "position": [-40, -40]},
            "children": [{"name": "Glyph", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}]})";
        SceneObject* close = Build(text.c_str());
        ASSERT_TRUE(close);
        // The inactive cases wake only here, after the whole tree has been built; the active one
        // already has this state.
        close->SetActive(true);
        Layout();
        auto* parent = dynamic_cast<RectTransform*>(&close->transform());
        auto* glyph = dynamic_cast<RectTransform*>(close->transform().Find("Glyph"));
        ASSERT_TRUE(parent && glyph);
        Vec3 outer[4];
        Vec3 inner[4];
        // World corners leave the pivot out of the comparison: a stretched child of size delta 0
        // must match its parent corner for corner.
        parent->GetWorldCorners(outer);
        glyph->GetWorldCorners(inner);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(inner[i].x, outer[i].x, 1e-3f) << i;
            EXPECT_NEAR(inner[i].y, outer[i].y, 1e-3f) << i;
        }
        // The corners alone could agree through errors that cancel out, so the stored position is
        // checked as well.
        EXPECT_EQ(glyph->anchoredPosition(), Vec2(0, 0));
    }
}

TEST_F(UiTemplateTest, BadRectValuesWarnAndKeepTheirDefaults) {
    // The warning is a fragment to look for in the log, not the full message.
    struct Case {
        const char* why;
        const char* node;
        const char* warning;
    };
    const Case cases[] = {
        {"unknown key", R"({"name": "A", "rect": {"size": [40, 40], "width": 3}})", "unknown key \"width\""},
        {"wrong kind", R"({"name": "A", "rect": {"size": "big", "position": [1, 2]}})", "\"size\": expected"},
        {"short vector", R"({"name": "A", "rect": {"size": [1]}})", "\"size\""},
        {"not an object", R"({"name": "A", "rect": [1, 2]})", "\"rect\": expected object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Created per case, so a warning from an earlier case cannot satisfy this one.
        LogCapture log;
        SceneObject* node = Build(c.node);
        ASSERT_TRUE(node);
        EXPECT_TRUE(log.Contains(c.warning));
        // The message names the node by its path, and the faulty node is the root here.
        EXPECT_TRUE(log.Contains("node \".\""));
        auto* rect = dynamic_cast<RectTransform*>(&node->transform());
        ASSERT_TRUE(rect) << "the node still gets its rect transform";
        // A string_view compares the characters, where two const char* would compare addresses.
        // The labels below must match those in the table: renaming a case there would skip its
        // extra checks without failing.
        const std::string_view why = c.why;
        if (why == "unknown key") {
            EXPECT_EQ(rect->sizeDelta(), Vec2(40, 40)) << "good keys still apply";
        }
        if (why == "wrong kind") {
            // The rejected size leaves the default 100 × 100, while the valid position in the same
            // block still applies.
            EXPECT_EQ(rect->sizeDelta(), Vec2(100, 100));
            EXPECT_EQ(rect->anchoredPosition(), Vec2(1, 2));
        }
        world.DestroyImmediate(node);
    }
}

TEST_F(UiTemplateTest, WidgetFieldsLandAndApplyWhenTheTreeWakes) {
    LogCapture log;
    // The slider refers to "Volume/Fill", a child that comes later in the text, and asks for 25 in
    // a range that ends at 10. The button names no target graphic, so it has to find the Image on
    // its own node.
    SceneObject* root = Build(R"({"name": "Settings", "rect": {"size": [600, 400]},
        "components": [{"type": "HorizontalLayoutGroup", "fields": {"paddingLeft": 12, "spacing": 8,
                        "childControlWidth": false, "childAlignment": "MiddleCenter"}}],
        "children": [
          {"name": "Label", "rect": {"size": [200, 50]},
           "components": [{"type": "Text", "fields": {"text": "音量", "fontSize": 32, "alignment": "MiddleRight",
                           "color": "#FF8800", "resizeTextForBestFit": true}}]},
          {"name": "Volume", "rect": {"size": [300, 40]},
           "components": [{"type": "Image"},
                          {"type": "Slider", "fields": {"fillRect": "Volume/Fill", "minValue": 0, "maxValue": 10,
                                                        "value": 25, "wholeNumbers": true}}],
           "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                         "components": [{"type": "Image"}]}]},
          {"name": "Ok", "rect": {"size": [160, 60]},
           "components": [{"type": "Image", "fields": {"raycastTarget": true}},
                          {"type": "Button", "fields": {"interactable": false}}]}
        ]})");
    ASSERT_TRUE(root);
    // On failure the first captured line is printed; the empty check guards the access to
    // lines()[0].
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);

    auto* group = root->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(group->padding().left, 12);
    EXPECT_FLOAT_EQ(group->spacing(), 8.0f);
    EXPECT_FALSE(group->childControlWidth());
    EXPECT_EQ(group->childAlignment(), TextAnchor::MiddleCenter);

    const Text* label = root->transform().Find("Label")->object().GetComponent<Text>();
    EXPECT_EQ(label->text(), "音量");
    EXPECT_EQ(label->fontSize(), 32);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleRight);
    // Six hex digits leave alpha at 1, and 0x88 is 136, or about 0.533 of full green.
    EXPECT_EQ(label->color(), Color(1.0f, 0x88 / 255.0f, 0.0f, 1.0f));
    EXPECT_TRUE(label->resizeTextForBestFit());

    SceneObject& volume = root->transform().Find("Volume")->object();
    const Slider* slider = volume.GetComponent<Slider>();
    // The reference must be the very rect that Find() reaches, not merely one with equal values.
    EXPECT_EQ(slider->fillRect(), root->transform().Find("Volume/Fill"));
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "clamped to the range when the tree woke";
    // The slider draws its value by moving the fill's right anchor, so 10 out of 10 puts it at 1.
    EXPECT_EQ(slider->fillRect()->anchorMax(), Vec2(1, 1)) << "the fill shows the full value";

    const Button* ok = root->transform().Find("Ok")->object().GetComponent<Button>();
    EXPECT_FALSE(ok->interactable());
    EXPECT_EQ(ok->targetGraphic(), root->transform().Find("Ok")->object().GetComponent<Image>());
}

TEST_F(UiTemplateTest, TogglesJoinTheirGroupAndSliderStepsApplyFromATemplate) {
    LogCapture log;
    // Both toggles are authored on in a group that allows one at a time and may not be empty. Each
    // names the root, which holds the ToggleGroup, as ".".
    SceneObject* root = Build(R"({"name": "Modes", "rect": {"size": [600, 400]},
        "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": false}}],
        "children": [
          {"name": "Easy", "rect": {"size": [100, 100]},
           "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "group": "."}}]},
          {"name": "Hard", "rect": {"size": [100, 100]},
           "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "group": "."}}]},
          {"name": "Speed", "rect": {"size": [300, 40]},
           "components": [{"type": "Image"},
                          {"type": "Slider", "fields": {"maxValue": 1, "step": 0.25, "value": 0.6}}]}
        ]})");
    ASSERT_TRUE(root);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
    Layout();
    const ToggleGroup* group = root->GetComponent<ToggleGroup>();
    Toggle* easy = root->transform().Find("Easy")->object().GetComponent<Toggle>();
    Toggle* hard = root->transform().Find("Hard")->object().GetComponent<Toggle>();
    EXPECT_EQ(easy->group(), group);
    // The count is checked and not which toggle won, so the test does not depend on the order in
    // which they join.
    EXPECT_EQ(group->ActiveToggles().size(), 1u) << "two authored on: one is left on";
    // Holds whichever toggle was left on: either this switches Hard off, or Hard was off already.
    easy->setIsOn(true);
    EXPECT_FALSE(hard->isOn());
    const Slider* speed = root->transform().Find("Speed")->object().GetComponent<Slider>();
    EXPECT_FLOAT_EQ(speed->step(), 0.25f);
    // 0.6 / 0.25 is 2.4 steps, which rounds to 2, hence 0.5.
    EXPECT_FLOAT_EQ(speed->value(), 0.5f);
}

TEST_F(UiTemplateTest, CloneKeepsTheRectAndPointsIntoTheCopy) {
    SceneObject* original = Build(R"({"name": "Bar",
        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-40, 80], "position": [0, -30]},
        "components": [{"type": "Image"}, {"type": "Slider", "fields": {"fillRect": "Fill", "value": 0.5}}],
        "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
                      "components": [{"type": "Image"}]}]})");
    ASSERT_TRUE(original);
    // A holder of another width than the canvas makes it visible that the copy is laid out again
    // under its new parent.
    SceneObject* holder = &MakeRect("Holder", nullptr, {500, 500}).object();
    // Starts after the original is built, so it hears only the cloning.
    LogCapture log;
    // This overload copies a live object instead of a parsed template, so the rect values have to
    // be carried over from the original's transform.
    SceneObject* copy = Templates::Instantiate(*original, &holder->transform());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(log.Contains("plain transform"));

    auto* rect = dynamic_cast<RectTransform*>(&copy->transform());
    ASSERT_TRUE(rect) << "the copy has a rect transform";
    EXPECT_EQ(rect->anchorMin(), Vec2(0, 1));
    EXPECT_EQ(rect->anchorMax(), Vec2(1, 1));
    EXPECT_EQ(rect->pivot(), Vec2(0.5f, 1));
    EXPECT_EQ(rect->sizeDelta(), Vec2(-40, 80));
    EXPECT_EQ(rect->anchoredPosition(), Vec2(0, -30));
    EXPECT_EQ(rect->parent(), &holder->transform());
    Layout();
    // The width stretches with the parent, 500 - 40 = 460. The vertical anchors coincide, so the
    // height is the size delta itself, 80.
    EXPECT_EQ(rect->rect().Size(), Vec2(460, 80)) << "laid out against its new parent";

    auto* fill = dynamic_cast<RectTransform*>(copy->transform().Find("Fill"));
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->anchorMax(), Vec2(0.5f, 1)) << "the copied slider shows its copied value";
    // A reference copied as it stood would still lead to the original's Fill, and moving the
    // copied slider would then change the original bar.
    EXPECT_EQ(copy->GetComponent<Slider>()->fillRect(), fill) << "the reference lands on the copy's rect";
}

}  // namespace

namespace {

TEST_F(UiTemplateTest, AnImageNamesItsSpriteByAtlasAndName) {
    LogCapture log;
    SceneObject* toast = Build(R"({"name": "Toast", "rect": {"size": [100, 40]},
        "components": [{"type": "Image", "fields": {"sprite": {"atlas": "Sprites/UiAtlas", "name": "bar_back"}}}]})");
    ASSERT_TRUE(toast);
    const Image* image = toast->GetComponent<Image>();
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "bar_back");
    EXPECT_EQ(image->sprite()->border, Vec4(8, 8, 8, 8));
    EXPECT_FLOAT_EQ(image->pixelsPerUnit(), 1.0f)
        << "100 sprite pixels per unit over the 100 reference pixels";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // An explicit null is a valid way to say "no sprite", unlike the values in the loop below.
    SceneObject* plain =
        Build(R"({"name": "Plain", "components": [{"type": "Image", "fields": {"sprite": null}}]})");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->GetComponent<Image>()->sprite());
    EXPECT_FLOAT_EQ(plain->GetComponent<Image>()->pixelsPerUnit(), 1.0f);

    // Three ways to fail: a bare string instead of an object, a name the atlas does not have, and
    // an atlas that does not exist.
    for (const char* bad : {R"("bar_back")", R"({"atlas": "Sprites/UiAtlas", "name": "nothing"})",
                            R"({"atlas": "Sprites/Nothing", "name": "bar_back"})"}) {
        SCOPED_TRACE(bad);
        LogCapture warnings;
        const std::string text =
            std::string(R"({"name": "Bad", "components": [{"type": "Image", "fields": {"sprite": )") + bad +
            "}}]}";
        SceneObject* node = Build(text.c_str());
        ASSERT_TRUE(node) << "a bad sprite is a warning, not a broken template";
        EXPECT_FALSE(node->GetComponent<Image>()->sprite());
        // At least one warning is asked for, since a failed lookup may be reported at more than
        // one level.
        EXPECT_GE(warnings.Count(LogLevel::Warning), 1u);
    }
}

}  // namespace

namespace {
// Stands in for the render area's camera, registered under the same name.
class StandInCamera final : public Component {};
}  // namespace

TEST_F(UiTemplateTest, ACameraCanvasNamesItsCameraByNode) {
    // Has to come before Build, which looks up "Camera" by name while creating the nodes.
    world.Service<ComponentRegistry>().Register<StandInCamera>("Camera");
    // The canvas comes before the node it names, so the reference can only be resolved once later
    // siblings exist. That node also carries an Image ahead of its camera, so taking its first
    // component would give the wrong one.
    SceneObject* root = Build(R"({"name": "Shop", "children": [
        {"name": "Ui", "rect": {}, "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera",
                                                                                  "worldCamera": "UICamera"}}]},
        {"name": "UICamera", "components": [{"type": "Image"}, {"type": "Camera"}]}]})");
    ASSERT_TRUE(root);
    Canvas* ui = root->transform().Find("Ui")->object().GetComponent<Canvas>();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->worldCamera(), root->transform().Find("UICamera")->object().GetComponent<StandInCamera>());
}
