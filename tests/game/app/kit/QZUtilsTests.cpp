/*
 * Exercises scene search by name, the root canvas lookup, safe area fractions, layer masks and
 * template instantiation on a small world built for each test. The helpers under test take no
 * world argument, so a test first arranges objects or services in the fixture's world and then
 * checks what the static calls find there. The search and mask tests compare pointers or bits,
 * while the instantiation tests add a pack layer that serves one template from a string. Layer
 * names are set on a class and not on the world, so the test that changes them also resets them.
 */
#include "game/app/kit/QZUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/app/kit/ScreenAdapter.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Carries no data: its distinct type is enough for a typed component lookup to hit or miss.
class Marker : public Component {};

class QZUtilsTest : public ::testing::Test {
protected:
    // A null parent makes a root object. Siblings are created in call order, and the search tests
    // depend on that order.
    SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent ? &parent->transform() : nullptr);
    }

    // Must be declared before world, which is a reference into it; members are built in
    // declaration order.
    GameTestWorld host;
    World& world = host.world;
};

// The two X nodes sit at different depths: deepX three levels under Root through A, shallowX two
// levels under it through C. A breadth-first search would return shallowX. The expected result
// needs a search that compares a node's direct children first and then goes down into them one
// after another, finishing A before it starts on C.
TEST_F(QZUtilsTest, SearchTakesEarlierSubtreesWholeBeforeLaterChildren) {
    // Root: A (B (X)), C (X)
    SceneObject* root = Make("Root");
    SceneObject* a = Make("A", root);
    SceneObject* b = Make("B", a);
    SceneObject* deepX = Make("X", b);
    SceneObject* c = Make("C", root);
    SceneObject* shallowX = Make("X", c);

    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(root, "X"), deepX);
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(c, "X"), shallowX);
    EXPECT_EQ(QZUtils::FindObjectByName(root, "X"), nullptr) << "direct children only";
    EXPECT_EQ(QZUtils::FindObjectByName(root, "C"), c);
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(root, "x"), nullptr) << "case-sensitive";

    a->SetActive(false);
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(root, "X"), deepX) << "inactive objects are searched";

    // A direct child wins over a deeper match, even one under an earlier child.
    SceneObject* directX = Make("X", root);
    // directX is the last child of Root, made after A and C, so it can win only if the direct
    // children are all compared before the search enters A.
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(root, "X"), directX);
}

// The searched object has the same name as the target, so a search that tested its starting node
// would return x itself. Y gives the search a child that doesn't match.
TEST_F(QZUtilsTest, ParentNeverMatchesAndTheFirstOfTwinsWins) {
    SceneObject* x = Make("X");
    Make("Y", x);
    EXPECT_EQ(QZUtils::FindObjectByName(x, "X"), nullptr);
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(x, "X"), nullptr);

    SceneObject* first = Make("X", x);
    Make("X", x);
    EXPECT_EQ(QZUtils::FindObjectByName(x, "X"), first);
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(x, "X"), first);

    // A null parent gives a null result, so callers may pass on a failed lookup without testing it
    // first.
    EXPECT_EQ(QZUtils::FindObjectByName(nullptr, "X"), nullptr);
    EXPECT_EQ(QZUtils::FindObjectByNameInAllChildren(nullptr, "X"), nullptr);
}

// Button is a grandchild of Panel, so the lookup has to go below direct children. A null result
// has two causes that the caller can't tell apart: Label exists without a Marker, and Missing
// doesn't exist.
TEST_F(QZUtilsTest, FindComponentNeedsBothTheNodeAndTheComponent) {
    SceneObject* panel = Make("Panel");
    SceneObject* button = Make("Button", Make("Row", panel));
    Marker* marker = button->AddComponent<Marker>();
    Make("Label", panel);

    EXPECT_EQ(QZUtils::FindComponent<Marker>(panel, "Button"), marker);
    EXPECT_EQ(QZUtils::FindComponent<Marker>(panel, "Label"), nullptr);
    EXPECT_EQ(QZUtils::FindComponent<Marker>(panel, "Missing"), nullptr);
}

TEST_F(QZUtilsTest, RootCanvasIsTheActiveCanvasObjectFoundAfreshEachCall) {
    EXPECT_EQ(QZUtils::RootCanvas(), nullptr);
    Make("Canvas");
    EXPECT_EQ(QZUtils::RootCanvas(), nullptr) << "named Canvas but holds no canvas";
    // The bare object is removed at once, so that it can't be the one found by name in place of
    // the next Canvas.
    world.DestroyImmediate(world.Find("Canvas"));

    SceneObject* first = Make("Canvas");
    Canvas* firstCanvas = first->AddComponent<Canvas>();
    EXPECT_EQ(QZUtils::RootCanvas(), firstCanvas);
    first->SetActive(false);
    EXPECT_EQ(QZUtils::RootCanvas(), nullptr) << "inactive objects don't count";

    // The destroyed canvas was also the last one returned. A cached pointer would now dangle,
    // which is why the lookup has to run again on each call.
    world.DestroyImmediate(first);
    Canvas* second = Make("Canvas")->AddComponent<Canvas>();
    EXPECT_EQ(QZUtils::RootCanvas(), second) << "a new scene's canvas, not a remembered one";
}

// With no insets the safe area is the whole screen, so the four fractions are exactly zero and can
// be compared without tolerance.
TEST_F(QZUtilsTest, SafeAreaFractionsAreMeasuredFromEachEdge) {
    Screen& screen = world.Service<Screen>();
    screen.SetSize(1080, 1920);
    EXPECT_EQ(QZUtils::safeAreaLeft(), 0.0f);
    EXPECT_EQ(QZUtils::safeAreaTop(), 0.0f);
    EXPECT_EQ(QZUtils::safeAreaRight(), 0.0f);
    EXPECT_EQ(QZUtils::safeAreaBottom(), 0.0f);

    // A notch on top, a home bar below, and uneven side insets so no side can stand in for another.
    screen.SetSafeAreaInsets(54.0f, 96.0f, 108.0f, 192.0f);
    // The insets are pixels in the order left, bottom, right, top. Horizontal ones are divided by
    // the width and vertical ones by the height: 54/1080 = 0.05, 96/1920 = 0.05, 108/1080 = 0.1,
    // 192/1920 = 0.1.
    EXPECT_FLOAT_EQ(QZUtils::safeAreaLeft(), 0.05f);
    EXPECT_FLOAT_EQ(QZUtils::safeAreaTop(), 0.1f);
    EXPECT_FLOAT_EQ(QZUtils::safeAreaRight(), 0.1f);
    EXPECT_FLOAT_EQ(QZUtils::safeAreaBottom(), 0.05f);
}

TEST_F(QZUtilsTest, ScreenAdapterInsetsItsRectByTheSafeAreaOnce) {
    Screen& screen = world.Service<Screen>();
    screen.SetSize(1080, 1920);
    screen.SetSafeAreaInsets(54.0f, 96.0f, 108.0f, 192.0f);  // left and bottom 0.05, right and top 0.1
    SceneObject* panel = Make("Panel");
    auto* rect = &panel->UseTransform<RectTransform>();
    // Both anchors on one point make the rect's size equal to sizeDelta, here 400 by 800, whatever
    // the parent's size is.
    rect->setAnchorMin(Vec2(0.5f, 0.5f));
    rect->setAnchorMax(Vec2(0.5f, 0.5f));
    rect->setSizeDelta(Vec2(400.0f, 800.0f));
    // Size and insets have to be in place before this line, because the offsets are checked
    // straight after it with no frame run. The fractions scale the rect's own size and not the
    // screen's, giving offsetMax (-40, -80) and offsetMin (20, 40).
    panel->AddComponent<ScreenAdapter>();
    // Upper offsets (-w * right, -h * top), lower offsets (w * left, h * bottom).
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -400.0f * 0.1f);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -800.0f * 0.1f);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 400.0f * 0.05f);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 800.0f * 0.05f);
    screen.SetSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
    // Running a frame gives the component a chance to react; the left offset must still be 400 *
    // 0.05 = 20 although the inset is now zero.
    world.RunFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 20.0f) << "a later change of the safe area is not followed";
}

TEST_F(QZUtilsTest, NameToLayerSetsKnownBitsAndSkipsUnknownNames) {
    Layers::SetName(8, "Boundary");
    Layers::SetName(11, "Motor");
    // A case that expects warnings must put the unknown name last, because the loop looks for the
    // last name, in quotes, in the log.
    struct Case {
        const char* why;
        std::initializer_list<std::string_view> names;
        uint32_t mask;
        size_t warnings;
    };
    // Bits combine by or: layers 8 and 11 give 256 + 2048 = 2304. An unknown name leaves the bits
    // of the known names in place, so the fourth case still yields 256.
    const Case cases[] = {
        {"empty list", {}, 0u, 0},
        {"layers 8 and 11", {"Boundary", "Motor"}, (1u << 8) | (1u << 11), 0},
        {"a built-in name", {"Default"}, 1u, 0},
        {"an unknown name adds no bit 31", {"Boundary", "Nowhere"}, 1u << 8, 1},
        {"the empty name is no layer", {""}, 0u, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Made anew for each case, so that a warning from one case isn't counted in the next.
        LogCapture log;
        EXPECT_EQ(QZUtils::NameToLayer(c.names), c.mask);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        // Also guards the end() - 1 below, which would be invalid for the empty list.
        if (c.warnings) {
            EXPECT_TRUE(log.Contains(std::string("\"") + std::string(*(c.names.end() - 1)) + "\""));
        }
    }
    // The names would otherwise outlive this test, since they don't belong to the fixture's world.
    Layers::Reset();
}

// Serves templates from memory, standing in for a theme pack.
class MemoryPacks final : public ResourcePackLayer {
public:
    // Answers only for an exact path and for the ObjectTemplate type; otherwise it returns null.
    // The text is parsed on each hit, so two calls give separate resources.
    std::shared_ptr<Resource> Find(std::string_view path, std::type_index type) override {
        const auto it = mTexts.find(std::string(path));
        if (it == mTexts.end() || type != std::type_index(typeid(ObjectTemplate))) return nullptr;
        return ObjectTemplate::Parse(it->second, path);
    }
    std::map<std::string, std::string> mTexts;
};

class QZUtilsInstantiateTest : public QZUtilsTest {
protected:
    // The base fixture is complete by now, so world and Make can be used here.
    QZUtilsInstantiateTest() {
        auto packs = std::make_unique<MemoryPacks>();
        packs->mTexts["Effect/Spark/Spark"] = R"({
            "name": "Spark",
            "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
            "children": [ { "name": "Glow" } ] })";
        // The texts must be filled in before this line, because the move leaves packs empty.
        world.Service<Resources>().setPackLayer(std::move(packs));
        parent = Make("Parent");
        // Off the origin, so that local and world positions differ: a child at local (1, 2, 3) is
        // at (11, 2, 3) in the world.
        parent->transform().setPosition(Vec3(10, 0, 0));
    }

    // A failed ASSERT returns from this helper only, so the tests assert on the pointer themselves
    // before they use it further.
    static void ExpectLocal(const SceneObject* o, const Vec3& position, const Quat& rotation,
                            const Vec3& scale) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->transform().localPosition(), position);
        EXPECT_EQ(o->transform().localRotation(), rotation);
        EXPECT_EQ(o->transform().localScale(), scale);
    }

    SceneObject* parent = nullptr;
};

// Without a placement the instance keeps the template's local values, with or without a parent.
// Given values replace position, rotation and scale together, and are local to the parent.
TEST_F(QZUtilsInstantiateTest, InstancesKeepTheTemplatePlacementOrTakeTheGivenOne) {
    const Quat turned = Quat::FromEuler(Vec3(0, 90, 0));
    ASSERT_TRUE(QZUtils::LoadTemplate("Effect/Spark/Spark"));

    SceneObject* atRoot = QZUtils::Instantiate("Effect/Spark/Spark");
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->name(), "Spark");
    EXPECT_EQ(atRoot->transform().parent(), nullptr);
    ExpectLocal(atRoot, Vec3(1, 2, 3), turned, Vec3(2, 2, 2));
    EXPECT_NE(QZUtils::FindObjectByName(atRoot, "Glow"), nullptr);

    SceneObject* under = QZUtils::Instantiate("Effect/Spark/Spark", &parent->transform());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->transform().parent(), &parent->transform());
    ExpectLocal(under, Vec3(1, 2, 3), turned, Vec3(2, 2, 2));

    const Quat tilt = Quat::FromEuler(Vec3(30, 0, 0));
    SceneObject* placed = QZUtils::Instantiate("Effect/Spark/Spark", &parent->transform(), Vec3(0, 1, 0),
                                               tilt, Vec3(0.5f, 0.5f, 0.5f));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
    ExpectLocal(placed, Vec3(0, 1, 0), tilt, Vec3(0.5f, 0.5f, 0.5f));

    // AddChild moves the existing object and returns it. It also resets the local placement, so
    // the template's (1, 2, 3), turn and double scale are gone afterwards.
    EXPECT_EQ(QZUtils::AddChild(atRoot, &parent->transform()), atRoot);
    EXPECT_EQ(atRoot->transform().parent(), &parent->transform());
    ExpectLocal(atRoot, Vec3(), Quat::Identity(), Vec3::One());
}

// LoadTemplate reports a missing path with null, while the three forms of Instantiate throw. The
// object count shows that a failed call leaves no half-made instance behind.
TEST_F(QZUtilsInstantiateTest, MissingTemplateRaisesAnErrorNamingThePathAndMakesNothing) {
    EXPECT_EQ(QZUtils::LoadTemplate("Effect/None/None"), nullptr);
    const size_t before = world.objectCount();
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        try {
            if (form == 0) QZUtils::Instantiate("Effect/None/None");
            if (form == 1) QZUtils::Instantiate("Effect/None/None", &parent->transform());
            if (form == 2)
                QZUtils::Instantiate("Effect/None/None", &parent->transform(), Vec3(), Quat::Identity(),
                                     Vec3::One());
            // Reached only when the call returned normally. An exception of another type isn't
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Effect/None/None"), std::string::npos);
        }
    }
    EXPECT_EQ(world.objectCount(), before);
}

}  // namespace
