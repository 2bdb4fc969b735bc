/*
 * Feeds small curves and JSON text to the clip and controller parsers and checks the values that
 * come out. Key times and values are chosen so that sampling can be worked out by hand. The JSON
 * mixes good entries with bad ones, and the tests check both what is kept and how many warnings
 * are logged. Text that is not JSON, or has no usable top level, must give no object at all.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/math/Quat.h"
#include "support/LogCapture.h"

namespace {

// The two segments rise by 1 and by 2, so a smooth middle key gets a slope that matches neither
// side and its bend shows in both.
AnimationCurve Curve(TangentMode middle) {
    return AnimationCurve({{0.0f, Vec4(0, 0, 0, 0), TangentMode::Linear},
                           {1.0f, Vec4(1, 0, 0, 0), middle},
                           {2.0f, Vec4(3, 0, 0, 0), TangentMode::Linear}});
}

}  // namespace

TEST(AnimationCurve, LinearAndSmoothKeys) {
    const AnimationCurve linear = Curve(TangentMode::Linear);
    const AnimationCurve smooth = Curve(TangentMode::Smooth);
    // Holds the curve by reference, so both curves must outlive the table.
    struct Case {
        const char* why;
        const AnimationCurve& curve;
        float t;
        float expected;
    };
    // At the middle of a one-second segment the cubic gives the mean of the end values plus an
    // eighth of the start slope minus the end slope. First segment: 0.5 + (1 - 1.5) / 8 = 0.4375.
    // Second: 2 + (1.5 - 2) / 8 = 1.9375.
    const Case cases[] = {
        {"before the first key holds it", linear, -1.0f, 0.0f},
        {"after the last key holds it", linear, 5.0f, 3.0f},
        {"on a key", smooth, 1.0f, 1.0f},
        {"linear segment, middle", linear, 0.5f, 0.5f},
        {"linear second segment", linear, 1.5f, 2.0f},
        // Smooth middle key: slope (3 - 0) / 2 = 1.5 there, chord slope 1 and 2 on the sides.
        {"smooth key bends the first segment", smooth, 0.5f, 0.4375f},
        {"smooth key bends the second segment", smooth, 1.5f, 1.9375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(c.curve.Evaluate(c.t).x, c.expected, 1e-5f);
    }
    // Unsorted keys and a duplicate time: sorted, the later duplicate wins.
    const AnimationCurve messy(
        {{1.0f, Vec4(9, 0, 0, 0)}, {0.0f, Vec4(0, 0, 0, 0)}, {1.0f, Vec4(2, 0, 0, 0)}});
    // The 9 and the 2 share time 1, so three keys become two and the 2, listed later, stays.
    EXPECT_EQ(messy.keys().size(), 2u);
    EXPECT_FLOAT_EQ(messy.Evaluate(1.0f).x, 2.0f);
}

TEST(AnimationClip, ParsesCurvesEventsAndSkipsBadEntries) {
    LogCapture log;
    const auto clip = AnimationClip::FromJsonText(R"({
        "name": "swing", "loop": true,
        "curves": [
            {"bone": "Bip001 L Hand", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.8, "v": [0, 1, 0]}]},
            {"bone": "Bip001 Spine", "property": "euler", "keys": [{"t": 0, "v": [0, 90, 0], "tangent": "linear"}]},
            {"bone": "Bip001 Head", "property": "wobble", "keys": [{"t": 0, "v": [0, 0, 0]}]},
            {"bone": "Bip001 Head", "property": "scale", "keys": [{"t": 0, "v": [1, 1]}]}
        ],
        "events": [{"t": 0.5, "function": "Hit", "int": 3}, {"t": 0.1, "function": "Whoosh"}, {"function": "NoTime"}]
    })",
                                                  "swing.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "swing");
    EXPECT_TRUE(clip->isLooping());
    EXPECT_FLOAT_EQ(clip->length(), 0.8f);  // the last key, when no length is given
    // The unknown property and the scale with two numbers instead of three each cost only their
    // own curve, so the hand is curve 0 and the spine curve 1.
    ASSERT_EQ(clip->curves().size(), 2u);
    const Vec4 q = clip->Sample(1, 0.0f);  // euler keys come out as a quaternion
    EXPECT_TRUE(Quat(q.x, q.y, q.z, q.w) == Quat::FromEuler(0, 90, 0));
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].function, "Whoosh");  // sorted by time
    EXPECT_EQ(clip->events()[1].intParameter, 3);
    // One each for the unknown property, the short scale value and the event without a time.
    // Counted before the broken texts below are parsed, so nothing they log can change it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);

    // Valid JSON is not enough: a list at the top level is refused as well.
    EXPECT_FALSE(AnimationClip::FromJsonText("{not json", "broken.json"));
    EXPECT_FALSE(AnimationClip::FromJsonText("[1, 2]", "list.json"));
}

TEST(AnimatorController, ParsesAndReportsBadEntries) {
    LogCapture log;
    int resolved = 0;
    const auto ctl = AnimatorController::FromJsonText(
        R"({
        "name": "rider",
        "parameters": [{"name": "SpeedValue", "type": "float", "default": 0.5}, {"name": "Running", "type": "bool"},
                       {"name": "Odd", "type": "colour"}],
        "clips": [{"name": "drive", "loop": true, "curves": []}],
        "layers": [{
            "defaultState": "drive",
            "states": [{"name": "stand"}, {"name": "drive", "clip": "drive"}, {"name": "hurt", "clip": "Clips/hurt"},
                       {"name": "drive"}],
            "transitions": [
                {"from": "stand", "to": "drive", "conditions": [{"parameter": "Running", "mode": "if"}]},
                {"from": "Any State", "to": "hurt", "conditions": [{"parameter": "Running", "mode": "ifNot"}]},
                {"from": "drive", "to": "nowhere", "exitTime": 1},
                {"from": "drive", "to": "stand"},
                {"from": "drive", "to": "stand", "conditions": [{"parameter": "Missing", "mode": "if"}]}
            ]}]
    })",
        [&](std::string_view name) -> std::shared_ptr<const AnimationClip> {
            // Reached only for a clip name the controller's own list lacks: "drive" is found there
            // and "stand" names no clip, which leaves one call.
            ++resolved;
            EXPECT_EQ(name, "Clips/hurt");
            return AnimationClip::FromJsonText(R"({"name": "hurt", "length": 0.4})");
        });
    ASSERT_TRUE(ctl);
    EXPECT_EQ(resolved, 1);
    ASSERT_EQ(ctl->parameters().size(), 2u);
    EXPECT_FLOAT_EQ(ctl->parameters()[0].defaultValue, 0.5f);
    ASSERT_EQ(ctl->layers().size(), 1u);
    const AnimatorLayer& base = ctl->layers()[0];
    EXPECT_EQ(base.name, "Base Layer");
    // The second "drive" is dropped and the first keeps its place, so the indices are stand 0,
    // drive 1, hurt 2. The checks below rely on that order.
    ASSERT_EQ(base.states.size(), 3u);
    EXPECT_EQ(base.defaultState, 1);
    EXPECT_FLOAT_EQ(base.states[2].length, 0.4f);
    EXPECT_FLOAT_EQ(base.states[0].length, 1.0f);  // empty states keep time over one second
    // Four transitions leave a named state and two remain; the one from "Any State" is kept in its
    // own list.
    EXPECT_EQ(base.transitions.size(), 2u);
    EXPECT_EQ(base.anyStateTransitions.size(), 1u);
    // A state is found by the hash of its short name or of its layer and name together; a wrong
    // layer name finds nothing.
    EXPECT_EQ(ctl->FindState(0, AnimatorHash::Of("Base Layer.hurt")), 2);
    EXPECT_EQ(ctl->FindState(0, AnimatorHash::Of("hurt")), 2);
    EXPECT_EQ(ctl->FindState(0, AnimatorHash::Of("Other Layer.hurt")), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5u);  // colour, duplicate drive, and three bad transitions

    // A layer without states leaves nothing to play, so the whole controller is refused.
    EXPECT_FALSE(AnimatorController::FromJsonText(R"({"layers": [{"states": []}]})"));
}
