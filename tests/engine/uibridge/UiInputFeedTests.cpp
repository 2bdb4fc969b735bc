/*
 * Steps a world frame by frame while scripted Input events drive canvas widgets, then checks what
 * the widgets did. The fixture prepares the screen, canvas and event system before it installs the
 * bridge that joins Input to them. Each test then adds its own widgets, gives Input a script keyed
 * by frame number and runs the world in counted steps. The script must be set before the first
 * step, and the step counts must match its frame numbers.
 */
#include "engine/uibridge/UiInputFeed.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/uibridge/InstallUiBridge.h"

namespace {

// Reads the click count during its frame update, to show input reaches the UI first.
class ClickWatcher final : public Component {
public:
    // Copies the counter as it stands now, so a click dispatched later in the same frame would
    // leave the copy one behind. The pointer is read unconditionally and must be set before the
    // first frame.
    void Update(float) override { seenInUpdate = *clicks; }
    const int* clicks = nullptr;
    int seenInUpdate = 0;
};

// A 1080 × 1920 screen with an overlay canvas at the reference size (so canvas units are
// pixels, origin at the screen's centre) and an event system, all fed by Input.
class UiInputFeedTest : public ::testing::Test {
protected:
    UiInputFeedTest() {
        world.Service<Screen>().SetSize(1080, 1920);
        canvas = Canvas::CreateOverlay(world, "Canvas", 0, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight);
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        InstallUiBridge(world);
    }

    // A null parent places the image directly under the canvas. The object switches to a
    // RectTransform first, because size and anchored position are set on that type, and later
    // casts of the transform rely on it.
    Image& MakeImage(const char* name, Transform* parent, Vec2 size, Vec2 position) {
        SceneObject* o = world.CreateObject(name, parent ? parent : &canvas->transform());
        RectTransform& rt = o->UseTransform<RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return *o->AddComponent<Image>();
    }
    // Adds half the screen size to a canvas point: the button at (0, -400) is tapped at pixel
    // (540, 560).
    static Vec2 At(Vec2 canvasPoint) { return Vec2(540, 960) + canvasPoint; }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            world.RunFrame(1.0 / 60);
    }

    World world;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace

TEST_F(UiInputFeedTest, AScriptedTapClicksTheButtonOnItsReleaseFrameBeforeUpdates) {
    Button* button = MakeImage("Play", nullptr, {300, 120}, {0, -400}).object().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    ClickWatcher* watcher = world.CreateObject("Watcher")->AddComponent<ClickWatcher>();
    watcher->clicks = &clicks;

    // Down on frame 3, up on frame 4; a tap elsewhere and a tap after the event system is
    // switched off do nothing.
    world.Service<Input>().SetScript(
        ScriptedInput().Tap(3, At({0, -400})).Tap(6, At({0, 400})).Tap(9, At({0, -400})));
    // Stops on the press frame, since the release only comes on frame 4.
    RunFrames(3);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    EXPECT_TRUE(events->IsPointerPressed());
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(watcher->seenInUpdate, 1) << "the click happened before the frame's updates";
    // Frames 5 to 7 hold the tap at (0, 400), which is 800 units from the button's centre and far
    // beyond its half height of 60.
    RunFrames(3);
    EXPECT_EQ(clicks, 1) << "missed the button";
    events->setEnabled(false);
    RunFrames(4);
    EXPECT_EQ(clicks, 1) << "a disabled event system dispatches nothing";
}

TEST_F(UiInputFeedTest, DragsWheelAndTypingReachTheirTargetsInOrder) {
    // A vertical scroll view: a 400 × 400 viewport over 400 × 2000 content, top-aligned.
    Image& view = MakeImage("View", nullptr, {400, 400}, {0, 300});
    ScrollRect* scroll = view.object().AddComponent<ScrollRect>();
    Image& content = MakeImage("Content", &view.transform(), {400, 2000}, {0, 0});
    RectTransform& contentRect = static_cast<RectTransform&>(content.transform());
    // Both anchors lie on the viewport's top edge and span its width. A width delta of 0 therefore
    // means 400 wide, while the height delta of 2000 is the height itself.
    contentRect.setAnchorMin({0, 1});
    contentRect.setAnchorMax({1, 1});
    contentRect.setPivot({0.5f, 1});
    contentRect.setSizeDelta({0, 2000});
    scroll->setContent(&contentRect);
    scroll->setViewport(&static_cast<RectTransform&>(view.transform()));
    scroll->setHorizontal(false);
    scroll->setInertia(false);  // so only the wheel moves it after the drag

    Image& box = MakeImage("Code", nullptr, {400, 80}, {0, -500});
    InputField* field = box.object().AddComponent<InputField>();
    SceneObject* label = world.CreateObject("Text", &box.transform());
    label->UseTransform<RectTransform>().setSizeDelta({400, 80});
    field->setTextComponent(label->AddComponent<Text>());
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });

    world.Service<Input>().SetScript(ScriptedInput()
                                         .Down(2, At({0, 300}))
                                         .Drag(2, 8, At({0, 300}), At({0, 500}))
                                         .Up(9, At({0, 500}))
                                         .Tap(12, At({0, -500}))
                                         .Text(14, "ab")
                                         .Backspace(14)
                                         .Text(14, "c")
                                         .Enter(15));
    // Ends on the release frame. The pointer has moved 200 units, and the check asks for more than
    // 100 so it does not hang on the exact distance.
    RunFrames(9);
    const float dragged = contentRect.anchoredPosition().y;
    EXPECT_GT(dragged, 100.0f) << "dragging up pulls the content up";

    // The drag ended at y 500, right on the view's top edge, so the pointer goes back to the
    // middle before the wheel turns.
    world.Service<Input>().Push({InputEventType::PointerMove, At({0, 300}), {}, {}});
    world.Service<Input>().Push({InputEventType::Scroll, {}, {0, -1}, {}});
    RunFrames(1);
    EXPECT_GT(contentRect.anchoredPosition().y, dragged) << "the wheel scrolls the view under the pointer";

    // Frames 11 to 16 cover the tap that focuses the field, the typing and Enter: "ab" becomes
    // "a", then "ac".
    RunFrames(6);
    EXPECT_EQ(field->text(), "ac") << "text, backspace and text in the order typed";
    EXPECT_EQ(ended, "ac") << "enter ends the edit";
}
