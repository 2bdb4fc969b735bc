/*
 * Checks that input events, scripted or pushed by hand, show up in the right frame and for the
 * right length of time. The fixture's Watcher records the state a component sees in each Update,
 * so the tests can look back frame by frame after Run. The ScriptedInput tests need no world: they
 * parse JSON and examine the events per frame, or the error text.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

// Records what a game component sees in its frame update.
class Watcher final : public Component {
public:
    // Update fills this by position in a braced list, so the order of the fields must stay in step
    // with it.
    struct Seen {
        int frame;
        bool down, held, up, back;
        Vec2 position;
    };
    std::vector<Seen> seen;
    void Update(float) override {
        const Input& in = world().Service<Input>();
        seen.push_back({world().clock().frameCount(), in.pointerDown(), in.pointerHeld(), in.pointerUp(),
                        in.backPressed(), in.pointerPosition()});
    }
};

struct InputFixture : ::testing::Test {
    // The world must stay the first member: members are initialised in order of declaration, and
    // the two below are obtained from it.
    World world;
    Input& input = world.Service<Input>();
    Watcher* watcher = world.CreateObject("Watcher")->AddComponent<Watcher>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            world.RunFrame(1.0 / 60);
    }
};

TEST_F(InputFixture, ScriptedTouchReachesComponentsOnTheNamedFrames) {
    // Frames count from 1 but seen from 0, so frame 3 is s[2]. The drag spans frames 3 to 5, which
    // puts frame 4 halfway between the two points: (120, 230).
    input.SetScript(ScriptedInput().Down(3, {100, 200}).Drag(3, 5, {100, 200}, {140, 260}).Up(6, {140, 260}));
    Run(7);
    ASSERT_EQ(watcher->seen.size(), 7u);
    const auto& s = watcher->seen;
    EXPECT_FALSE(s[1].held);
    EXPECT_EQ(s[2].frame, 3);
    EXPECT_TRUE(s[2].down && s[2].held);
    EXPECT_EQ(s[2].position, Vec2(100, 200));
    EXPECT_FALSE(s[3].down);
    EXPECT_EQ(s[3].position, Vec2(120, 230));  // halfway on frame 4
    EXPECT_EQ(s[4].position, Vec2(140, 260));
    EXPECT_TRUE(s[5].up && !s[5].held);
    EXPECT_FALSE(s[6].up);
}

TEST_F(InputFixture, PressAndReleaseInOneFrameAreBothSeenAndBackCountsOnRelease) {
    input.Push({InputEventType::PointerDown, {5, 5}, {}, {}});
    input.Push({InputEventType::PointerUp, {5, 5}, {}, {}});
    input.Push({InputEventType::BackDown, {}, {}, {}});
    Run(1);
    // Held is the state after all of the frame's events, so it is false here although both the
    // press and the release are reported.
    EXPECT_TRUE(watcher->seen[0].down && watcher->seen[0].up && !watcher->seen[0].held);
    EXPECT_FALSE(watcher->seen[0].back);
    EXPECT_EQ(input.frameEvents().size(), 3u);
    // Of the two frames run next, only the first may report back; the second proves that the flag
    // is cleared.
    input.Push({InputEventType::BackUp, {}, {}, {}});
    Run(2);
    EXPECT_TRUE(watcher->seen[1].back);
    EXPECT_FALSE(watcher->seen[2].back);
    EXPECT_FALSE(watcher->seen[2].down);
}

TEST_F(InputFixture, TextAndWheelLastOneFrame) {
    // Two text steps on one frame are joined in the order they were added.
    input.SetScript(ScriptedInput().Text(1, "ab").Text(1, "中").Backspace(1).Enter(1).Scroll(1, {0, 2}));
    Run(1);
    EXPECT_EQ(input.inputString(), "ab中");
    EXPECT_EQ(input.backspaceCount(), 1);
    EXPECT_TRUE(input.enterPressed());
    EXPECT_EQ(input.scrollDelta(), Vec2(0, 2));
    Run(1);
    EXPECT_TRUE(input.inputString().empty());
    EXPECT_FALSE(input.enterPressed());
    EXPECT_EQ(input.scrollDelta(), Vec2::Zero());
}

TEST(ScriptedInput, JsonScriptsPlayLikeBuiltOnes) {
    std::string error;
    auto script = ScriptedInput::Parse(R"({"steps": [
        {"frame": 2, "down": [10, 20]},
        {"frame": 2, "drag": {"from": [10, 20], "to": [30, 20], "until": 4}},
        {"frame": 5, "up": [30, 20]},
        {"frame": 6, "back": true},
        {"frame": 7, "tap": [1, 1]},
        {"frame": 9, "text": "hi"}]})",
                                       error);
    ASSERT_TRUE(script) << error;
    // The drag adds no event on its own first frame, so only the press is there. Frame 3 lies
    // halfway from 2 to 4, which gives x = 20.
    EXPECT_EQ(script->EventsFor(2).size(), 1u);
    ASSERT_EQ(script->EventsFor(3).size(), 1u);
    EXPECT_EQ(script->EventsFor(3)[0].position, Vec2(20, 20));
    // One back step becomes two events on the same frame, whereas the tap on frame 7 is released
    // on frame 8.
    EXPECT_EQ(script->EventsFor(6).size(), 2u);
    EXPECT_EQ(script->EventsFor(8)[0].type, InputEventType::PointerUp);
    EXPECT_EQ(script->lastFrame(), 9);
}

TEST(ScriptedInput, BadScriptsSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Steps are numbered from 0 in messages, so the bad second step is "step 1", while frame 0 is
    // refused.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"events": []})", "\"steps\""},
        {R"({"steps": [{"down": [1, 2]}]})", "step 0"},
        {R"({"steps": [{"frame": 0, "down": [1, 2]}]})", "frame"},
        {R"({"steps": [{"frame": 1, "down": [1]}]})", "\"down\""},
        {R"({"steps": [{"frame": 1, "down": [1, 2]}, {"frame": 2, "jump": true}]})", "step 1"},
        {R"({"steps": [{"frame": 1, "drag": {"to": [1, 2], "until": 3}}]})", "\"drag\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.json, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(ScriptedInput::LoadFile("/no/such/script.json", error));
    EXPECT_NE(error.find("/no/such/script.json"), std::string::npos);
}

}  // namespace
