/*
 * Checks component properties that are registered as getter and setter pairs instead of plain
 * fields. The tests write a template as JSON text, turn it into objects through FromText, and look
 * at the Gauge component that results. Good values have to pass through the setters and survive
 * cloning; bad ones have to leave the defaults and a warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestComponents.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentTypeBuilder.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "support/LogCapture.h"

namespace {

/// Keeps its state private and sees every write through its setters.
class Gauge final : public Component {
public:
    int level() const { return mLevel; }
    void setLevel(int v) {
        mLevel = v;
        // Lets a test tell that the value came in through the setter and how often; only setLevel
        // counts.
        ++mWrites;
    }
    ProbeMode mode() const { return mMode; }
    void setMode(ProbeMode m) { mMode = m; }
    Spinner* spinner() const { return mSpinner.Get(); }
    void setSpinner(Spinner* s) { mSpinner = s; }
    int writes() const { return mWrites; }

private:
    int mLevel = 0;
    ProbeMode mMode = ProbeMode::Idle;
    Ref<Spinner> mSpinner;
    int mWrites = 0;
};

class PropertyTest : public ::testing::Test {
protected:
    PropertyTest() {
        RegisterTestComponents(world);
        // The name given here is what a template writes as "type", and the property names are the
        // keys under "fields". Spinner has to be registered too, as the templates below use it.
        world.Service<ComponentRegistry>()
            .Register<Gauge>("Gauge")
            .Property("level", &Gauge::level, &Gauge::setLevel)
            .Enum("mode", &Gauge::mode, &Gauge::setMode,
                  {{"Idle", ProbeMode::Idle}, {"Loop", ProbeMode::Loop}, {"PingPong", ProbeMode::PingPong}})
            .Property("spinner", &Gauge::spinner, &Gauge::setSpinner)
            // A callable pair reaches part of a value, as one side of a padding.
            .Property(
                "levelTimesTwo", [](const Gauge& g) { return g.level() * 2; },
                [](Gauge& g, int v) { g.setLevel(v / 2); });
    }
    // Gives null when the text doesn't parse, so tests assert on the result before using it. The
    // object is made without a parent.
    SceneObject* FromText(const std::string& text) {
        auto parsed = ObjectTemplate::Parse(text, "Test/Inline");
        return parsed ? Templates::Instantiate(*parsed, nullptr) : nullptr;
    }

    World world;
};

TEST_F(PropertyTest, ReadsAndClonesThroughTheAccessors) {
    // "Hub" names a child node, while the setter takes a Spinner: the reference has to be resolved
    // to that component on the node, although the child comes later in the text.
    SceneObject* dial = FromText(R"({"name": "Dial",
        "components": [{"type": "Gauge", "fields": {"level": 3, "mode": "Loop", "spinner": "Hub"}}],
        "children": [{"name": "Hub", "components": [{"type": "Spinner"}]}]})");
    ASSERT_TRUE(dial);
    Gauge* gauge = dial->GetComponent<Gauge>();
    EXPECT_EQ(gauge->level(), 3);
    EXPECT_EQ(gauge->writes(), 1) << "the value went through the setter";
    EXPECT_EQ(gauge->mode(), ProbeMode::Loop);
    EXPECT_EQ(gauge->spinner(), dial->transform().Find("Hub")->object().GetComponent<Spinner>());

    SceneObject* copy = Templates::Instantiate(*dial, nullptr);
    ASSERT_TRUE(copy);
    Gauge* copied = copy->GetComponent<Gauge>();
    EXPECT_EQ(copied->level(), 3);
    EXPECT_EQ(copied->mode(), ProbeMode::Loop);
    EXPECT_EQ(copied->spinner(), copy->transform().Find("Hub")->object().GetComponent<Spinner>())
        << "a reference inside the subtree lands on the copy";

    // 8 goes through the callable setter as 8 / 2, so level becomes 4. The division is whole: 9
    // would also give 4 and read back as 8. A null reference is a valid value and gives no
    // spinner.
    SceneObject* halved = FromText(R"({"name": "Half",
        "components": [{"type": "Gauge", "fields": {"levelTimesTwo": 8, "spinner": null}}]})");
    ASSERT_TRUE(halved);
    EXPECT_EQ(halved->GetComponent<Gauge>()->level(), 4);
    EXPECT_EQ(halved->GetComponent<Gauge>()->spinner(), nullptr);
}

TEST_F(PropertyTest, BadValuesAreWarnedAboutAndLeaveTheDefaults) {
    struct Case {
        const char* why;
        const char* fields;
        const char* warning;
    };
    // In the last case "." means the node itself, which carries a Gauge but no Spinner.
    const Case cases[] = {
        {"a value of the wrong kind", R"({"level": "high"})", "level"},
        {"a name the enumeration lacks", R"({"mode": "Sideways"})", "\"Sideways\" is not one of its names"},
        {"a node without the component", R"({"spinner": "."})", "has no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LogCapture log;
        // The case's fields are set into the middle of the text, giving for example "fields":
        // {"level": "high"} followed by the closing brackets.
        SceneObject* made =
            FromText(std::string(R"({"name": "Dial", "components": [{"type": "Gauge", "fields": )") +
                     c.fields + "}]}");
        // One bad field must not cost the object or its component; only that field is passed over.
        ASSERT_TRUE(made);
        Gauge* gauge = made->GetComponent<Gauge>();
        ASSERT_TRUE(gauge);
        // All three are checked in every case, so a bad value may not disturb the other properties
        // either.
        EXPECT_EQ(gauge->level(), 0);
        EXPECT_EQ(gauge->mode(), ProbeMode::Idle);
        EXPECT_EQ(gauge->spinner(), nullptr);
        EXPECT_TRUE(log.Contains(c.warning));
    }
}

}  // namespace
