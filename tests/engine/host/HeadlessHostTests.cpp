#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

// The scene brings a canvas and a button but no event system, as the game's scenes do: the
// host's own must carry the tap, at the coordinates the same tap has in a 540 × 960 window.
TEST(HeadlessHost, ATapAtWindowCoordinatesClicksAndEveryoneSeesOneScreen) {
    World world;
    Canvas* canvas =
        Canvas::CreateOverlay(world, "Canvas", 0, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight);
    SceneObject* o = world.CreateObject("Play", &canvas->transform());
    RectTransform& rt = o->UseTransform<RectTransform>();
    rt.setSizeDelta({300, 120});
    rt.setAnchoredPosition({0, -400});  // reference units from the centre: (270, 280) in the window
    o->AddComponent<Image>();
    int clicks = 0;
    o->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    world.Service<Input>().SetScript(ScriptedInput().Tap(3, {270, 280}));

    std::string error;
    HeadlessHost::Options options;
    options.safeArea = *SafeAreaInsets::Parse("0,30,0,20", error);
    HeadlessHost host(options);
    EXPECT_EQ(host.Run(world, 10), 0);

    EXPECT_EQ(clicks, 1);
    const Graphics& graphics = world.Service<Graphics>();
    const Screen& screen = world.Service<Screen>();
    EXPECT_EQ(graphics.screenWidth(), 540);
    EXPECT_EQ(graphics.screenHeight(), 960);
    EXPECT_EQ(screen.width(), graphics.screenWidth()) << "cameras and interface disagree on the screen";
    EXPECT_EQ(screen.height(), graphics.screenHeight());
    EXPECT_EQ(screen.safeArea(), Rect(0, 20, 540, 910));
}
