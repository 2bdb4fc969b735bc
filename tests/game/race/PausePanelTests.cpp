/*
 * Drives the in-race pause popup through simulated touches and checks what it shows, stores and
 * reports. The popup hands continue and main menu to callbacks, while its view turns touches into
 * sensitivity, sound, music and vibration settings. Those settings live in static owners and in
 * Prefs, so tests set them before opening and read them back after a tap. A slider value stays
 * pending until a release, a button or the view's end stores it. Further tests cover fitting to
 * the safe area, broken layouts and an older layout.
 */
#include "game/race/PausePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/InvalidOperation.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/QZUtils.h"
#include "game/app/kit/Sound2D.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/PopupBuilder.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameManager.h"
#include "game/race/InGamePauseView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"
#include "support/LogCapture.h"

namespace {

// Each test gets a new world and canvas. The callbacks write into calls, so one vector shows both
// how often and in which order they ran.
class PausePanelTest : public ::testing::Test {
protected:
    PausePanelTest() { host.world.CreateObject("Shell")->AddComponent<QZApplicationImp>(); }

    // With withGoBack false the handler stays an empty std::function, which is how a popup without
    // a way back is made.
    PausePanel* Open(bool withGoBack = true) {
        std::function<void()> goBack;
        if (withGoBack) goBack = [this] { calls.push_back("goback"); };
        PausePanel* panel = PausePanel::Create(
            &ui.rect(),
            [this] {
                // The popup has already been told to go by the time the race hears of it.
                calls.push_back(mPanel && mPanel->closing() ? "close after closing" : "close");
            },
            std::move(goBack));
        // Set only after Create returns. The close callback reads the popup through this
        // reference, so it can tell whether closing had begun when it was called.
        mPanel = panel;
        host.Seconds(1.0);  // past the entrance
        return panel;
    }
    // Returns the first view found under the canvas, inactive ones included. A test that opens
    // several popups must therefore remove the previous one first.
    InGamePauseView* View() const { return ui.rect().GetComponentInChildren<InGamePauseView>(true); }
    // Paths are relative to the view, which must exist. A path that is not found, or a node
    // without a RectTransform, gives null.
    RectTransform* Node(const std::string& path) const {
        return dynamic_cast<RectTransform*>(View()->transform().Find(path));
    }
    // Screen pixels of a point in `rect`'s local space (the canvas is an overlay).
    static Vec2 ScreenOf(const RectTransform& rect, Vec2 local) {
        return RectTransformUtility::WorldToScreenPoint(std::nullopt,
                                                        rect.TransformPoint(Vec3(local.x, local.y, 0)));
    }
    // Goes through the event system instead of calling the handler, so the tap also proves that
    // the node can be reached at its centre. Press and release share one point and no frame runs
    // between them.
    void Tap(const std::string& path) {
        const RectTransform& rect = *Node(path);
        const Vec2 at = ScreenOf(rect, rect.rect().Center());
        ui.events->PointerDown(at);
        ui.events->PointerUp(at);
    }
    size_t Popups() const { return host.world.FindObjectsOfType<PausePanel>(true).size(); }

    GameTestWorld host;
    // Built from host.world, so it must stay declared after host.
    GameCanvas ui{host.world};
    std::vector<std::string> calls;
    Ref<PausePanel> mPanel;
};

TEST_F(PausePanelTest, OpensOverTheParentWithItsTextsSpritesAndSettings) {
    // Both values differ from what the other checks would show by default and are set before
    // opening, because the view takes its state from the owners when it is built.
    Sound2D::setIsBackgroundMute(true);
    GameManager::setSensitivityFactor(0.25f);
    PausePanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->object().name(), "InGamePausePanelHost");
    InGamePauseView* view = View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->object().name(), "InGamePausePanel");
    EXPECT_TRUE(view->initialized());

    const struct {
        const char* path;
        const char* key;
    } texts[] = {{"PanelBackground/TitleText", "@14001"},
                 {"PanelBackground/SensitivityLabel", "@14002"},
                 {"PanelBackground/ActionButtons/ContinueButton/LabelText", "@14004"},
                 {"PanelBackground/ActionButtons/MainMenuButton/LabelText", "@14003"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.path);
        EXPECT_EQ(Node(t.path)->object().GetComponent<Text>()->text(), GameManager::GetText(t.key));
        // Guards the comparison above: if the lookup just handed back the key, both sides could
        // match without a real text.
        EXPECT_NE(GameManager::GetText(t.key), t.key);
    }
    Text* label =
        Node("PanelBackground/ActionButtons/ContinueButton/LabelText")->object().GetComponent<Text>();
    EXPECT_EQ(label->fontSize(), 60);
    EXPECT_TRUE(label->resizeTextForBestFit());
    EXPECT_EQ(label->resizeTextMinSize(), 20);
    EXPECT_EQ(label->resizeTextMaxSize(), 60);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(Node(InGamePauseView::sContinuePath)->object().GetComponent<Image>()->sprite(),
              UiAtlas::GetSprite("store_button1"));
    EXPECT_EQ(Node(InGamePauseView::sMainMenuPath)->object().GetComponent<Image>()->sprite(),
              UiAtlas::GetSprite("store_button2"));

    auto track = [&](const char* row) {
        return Node(std::string(InGamePauseView::sSwitchArea) + row)->object().GetComponent<Image>()->color();
    };
    EXPECT_EQ(track("SoundRow/SoundToggle"), InGamePauseView::SwitchOnColor);
    EXPECT_EQ(track("MusicRow/MusicToggle"), InGamePauseView::SwitchOffColor) << "music is muted";
    EXPECT_EQ(track("VibrationRow/VibrationToggle"), InGamePauseView::SwitchOnColor);

    RectTransform* knob = view->sliderHandle();
    const float travel = InGamePauseView::HandleTravel(*knob);
    // Makes sure the knob has room to move; with no travel the position check below would hold for
    // any stored value.
    EXPECT_GT(travel, 100.0f);
    // The value 0..1 is spread over -travel..travel, so 0.25 gives (0.25 * 2 - 1) * travel, which
    // is -travel / 2.
    EXPECT_NEAR(knob->anchoredPosition().x, -travel / 2, 1e-3f) << "a quarter of the way";
    EXPECT_EQ(knob->object().GetComponent<Image>()->color(), InGamePauseView::SliderKnobColor);
    // Opening places the knob but leaves no pending value: the stored 0.25 is not copied here, and
    // nothing waits to be written.
    EXPECT_EQ(view->pendingSensitivity(), 0.0f);
    EXPECT_FALSE(view->sensitivityDirty());
}

TEST_F(PausePanelTest, ContinueClosesOnceAndTheWayBackKeepsThePopup) {
    // Continue twice: one close, one callback, and only after the popup is on its way out.
    Open();
    Tap(InGamePauseView::sContinuePath);
    // Called directly, since this checks the popup's own guard against a second continue, whatever
    // the event system does with a closing popup.
    mPanel->OnClickContinue();
    EXPECT_EQ(calls, std::vector<std::string>{"close after closing"});
    mPanel->OnClickMainMenu();
    EXPECT_EQ(calls.size(), 1u) << "the main menu after continue is ignored";
    host.Frames(1);
    EXPECT_EQ(Popups(), 0u);

    // The main menu: the handler runs, the popup stays, and continue is ignored after it.
    calls.clear();
    Open();
    Tap(InGamePauseView::sMainMenuPath);
    // The second tap adds no entry: one "goback" is expected for both, and the two ways to
    // continue tapped after it add nothing either.
    Tap(InGamePauseView::sMainMenuPath);
    Tap(InGamePauseView::sContinuePath);
    Tap("PanelBackground/CloseButton");
    host.Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"goback"});
    EXPECT_EQ(Popups(), 1u);
    EXPECT_TRUE(mPanel->leaving);
    // The popup outlives the main menu click, so it is removed by hand; otherwise View would still
    // find it after the next Open.
    host.world.DestroyImmediate(&mPanel->object());

    // Without a way-back handler the main menu does nothing and the popup stays usable.
    calls.clear();
    Open(false);
    Tap(InGamePauseView::sMainMenuPath);
    // With no handler the popup must not enter the leaving state, or the close button tapped next
    // would be ignored.
    EXPECT_FALSE(mPanel->leaving);
    Tap("PanelBackground/CloseButton");
    EXPECT_EQ(calls, std::vector<std::string>{"close after closing"}) << "the close button continues";
}

TEST_F(PausePanelTest, TheSliderSnapsClampsAndStoresOnRelease) {
    Open();
    InGamePauseView* view = View();
    RectTransform* knob = view->sliderHandle();
    const auto& area = *dynamic_cast<RectTransform*>(knob->parent());
    // A knob 200 units narrower than its area travels 100 either way.
    knob->setSizeDelta(Vec2(area.rect().width - 200, knob->sizeDelta().y));
    ASSERT_FLOAT_EQ(InGamePauseView::HandleTravel(*knob), 100.0f);
    // With a travel of 100 the value is (x + 100) / 200, clamped to 0..1. At 11.9 that is 0.5595,
    // less than 0.06 from the middle, so it snaps to 0.5 and the knob returns to 0; at 12 it is
    // 0.56 and stays.
    const struct {
        float x;
        float value;
        float knobX;
    } cases[] = {{-150, 0, -100}, {-100, 0, -100}, {-11, 0.5f, 0}, {11.9f, 0.5f, 0},
                 {12, 0.56f, 12}, {100, 1, 100},   {150, 1, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // 0.3 is none of the expected results, so a release that stores nothing cannot pass by
        // chance.
        GameManager::setSensitivityFactor(0.3f);
        const Vec2 at = ScreenOf(area, {c.x, 0});
        // The press lands in the middle and the move goes to the case's point, so the value has to
        // follow the drag and not just the press.
        ui.events->PointerDown(ScreenOf(area, {0, 0}));
        ui.events->PointerMove(at);
        EXPECT_FLOAT_EQ(GameManager::sensitivityFactor(), 0.3f) << "nothing stored while dragging";
        EXPECT_TRUE(view->sensitivityDirty());
        ui.events->PointerUp(at);
        EXPECT_NEAR(knob->anchoredPosition().x, c.knobX, 1e-3f);
        EXPECT_NEAR(GameManager::sensitivityFactor(), c.value, 1e-4f);
        // Reads the preference as well as the manager. The fallback of -1 lies outside the range,
        // so a key that was never written shows up.
        EXPECT_NEAR(Prefs::GetFloat("SensitivityFactor", -1), c.value, 1e-4f);
        EXPECT_FALSE(view->sensitivityDirty());
    }

    // Released off the slider, far below it: the last place reached counts, clamped.
    ui.events->PointerDown(ScreenOf(area, {0, 0}));
    ui.events->PointerMove(ScreenOf(area, {60, 0}));
    // The release at x = 400 decides, not the last move: 60 would have given 0.8, while 400 clamps
    // to 1.
    ui.events->PointerUp(ScreenOf(area, {400, -600}));
    EXPECT_FLOAT_EQ(GameManager::sensitivityFactor(), 1.0f);

    // Only the primary button moves it; a knob as wide as its track always means the middle.
    PointerEventData data;
    data.position = ScreenOf(area, {70, 0});
    // Any button other than 0 is ignored, so the view stays as the release above left it, with
    // nothing pending.
    data.button = 1;
    view->ChangeSensitivity(data);
    EXPECT_FALSE(view->sensitivityDirty());
    // The travel is now 0, so a position can no longer be turned into a fraction. The value falls
    // back to 0.5 and the knob to 0.
    knob->setSizeDelta(Vec2(area.rect().width, knob->sizeDelta().y));
    data.button = 0;
    view->ChangeSensitivity(data);
    EXPECT_FLOAT_EQ(view->pendingSensitivity(), 0.5f);
    EXPECT_EQ(knob->anchoredPosition().x, 0.0f);
}

TEST_F(PausePanelTest, EveryButtonStoresTheSliderBeforeItsAction) {
    for (const char* button :
         {"PanelBackground/CloseButton", InGamePauseView::sContinuePath, InGamePauseView::sMainMenuPath}) {
        SCOPED_TRACE(button);
        GameManager::setSensitivityFactor(0.5f);
        // Each callback records the sensitivity at the moment it runs. The new value in the text
        // is what shows that storing came before the action.
        PausePanel* panel = PausePanel::Create(
            &ui.rect(),
            [this] { calls.push_back("close " + std::to_string(GameManager::sensitivityFactor())); },
            [this] { calls.push_back("goback " + std::to_string(GameManager::sensitivityFactor())); });
        host.Seconds(1.0);
        calls.clear();
        const auto& area = *dynamic_cast<RectTransform*>(View()->sliderHandle()->parent());
        PointerEventData data;
        // A whole track width from the area's origin lies past the right end, so the value clamps
        // to 1, away from the 0.5 set above.
        data.position = ScreenOf(area, {area.rect().width, 0});
        // Called without a press or release, since a release would store the value itself and
        // leave the button nothing to do.
        View()->ChangeSensitivity(data);
        Tap(button);
        ASSERT_EQ(calls.size(), 1u);
        // Cuts off the word before the space, so one check serves both callbacks. Both sides use
        // to_string and are compared as text.
        EXPECT_EQ(calls[0].substr(calls[0].find(' ') + 1), std::to_string(1.0f));
        // The main menu leaves its popup standing, so each round removes its own. No frame has run
        // since the tap, so the pointer still holds for the two buttons that close.
        host.world.DestroyImmediate(&panel->object());
    }
}

TEST_F(PausePanelTest, DisablingTheViewStoresAPendingValueOnlyOnce) {
    int changes = 0;
    [[maybe_unused]] EventToken counting = GameManager::onSensitivityChanged.Add([&changes] { ++changes; });
    Open();
    mPanel->Close();  // nothing moved: nothing stored
    host.Frames(1);
    EXPECT_EQ(changes, 0);
    // A missing key shows that not even an unchanged value was written.
    EXPECT_FALSE(Prefs::HasKey("SensitivityFactor"));

    Open();
    const auto& area = *dynamic_cast<RectTransform*>(View()->sliderHandle()->parent());
    // Pressed and dragged but not released, so the value is still pending when the popup is
    // destroyed.
    ui.events->PointerDown(ScreenOf(area, {0, 0}));
    ui.events->PointerMove(ScreenOf(area, {-area.rect().width, 0}));
    host.world.DestroyImmediate(&mPanel->object());  // a scene reload under the finger
    // Exactly one change: tearing down the view stores the pending value once, even if several
    // steps of the teardown get to it. The drag went past the left end, hence the 0 below.
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SensitivityFactor", -1), 0.0f);
}

TEST_F(PausePanelTest, EachSwitchStoresTheOppositeOfItsOwnerAtTheTap) {
    const struct {
        const char* path;
        const char* key;
        // The sound and music keys hold a mute flag, so switching off stores 1. The vibration key
        // holds whether it is on, so switching off stores 0.
        int firstStored;  // after one tap from the defaults
        // Asks the setting's owner instead of the view, and turns the mute flags round so that
        // true means on in every row.
        std::function<bool()> ownerOn;
    } cases[] = {
        {"SoundRow/SoundToggle", "IsSoundEffectMute", 1, [] { return !Sound2D::IsSoundEffectMute(); }},
        {"MusicRow/MusicToggle", "IsBackgroundMute", 1, [] { return !Sound2D::IsBackgroundMute(); }},
        {"VibrationRow/VibrationToggle", "IsTapticImpactOpened", 0,
         [] { return QZApplication::Current()->IsTapticImpactOpened(); }},
    };
    Open();
    // With a frozen clock the switches must still answer, and the checks right after a tap run no
    // frame at all.
    host.world.clock().setTimeScale(0.0f);  // as the race leaves it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = std::string(InGamePauseView::sSwitchArea) + c.path;
        Image* track = Node(path)->object().GetComponent<Image>();
        RectTransform* knob = Node(path + "/HandleArea/Handle");
        const float travel = InGamePauseView::HandleTravel(*knob);
        ASSERT_GT(travel, 0.0f);
        // All three start switched on. The knob rests at +travel when on and at -travel when off.
        EXPECT_FLOAT_EQ(knob->anchoredPosition().x, travel);

        Tap(path);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.firstStored);
        EXPECT_FALSE(c.ownerOn());
        EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -travel);
        EXPECT_EQ(track->color(), InGamePauseView::SwitchOffColor);
        EXPECT_EQ(knob->object().GetComponent<Image>()->color(), Color(1, 1, 1, 1));

        Tap(path);
        // The second tap must store the opposite number: sound goes from 1 to 0, vibration from 0
        // to 1.
        EXPECT_EQ(Prefs::GetInt(c.key, -1), 1 - c.firstStored);
        EXPECT_TRUE(c.ownerOn());
        EXPECT_FLOAT_EQ(knob->anchoredPosition().x, travel);
        EXPECT_EQ(track->color(), InGamePauseView::SwitchOnColor);
    }
}

TEST_F(PausePanelTest, FitsThePanelIntoTheSafeAreaOnlyWhenSomethingChanged) {
    Screen& screen = host.world.Service<Screen>();
    const struct {
        int width, height;
        float left, bottom, right, top;  // insets, pixels
    } cases[] = {{1080, 1920, 0, 0, 0, 0},
                 {1080, 1920, 0, 0, 0, 200},
                 {1080, 2400, 0, 80, 0, 120},
                 {1920, 1080, 100, 0, 60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen.SetSize(c.width, c.height);
        screen.SetSafeAreaInsets(c.left, c.bottom, c.right, c.top);
        // The screen is set first, so this checks the fit made while opening; the refit of an open
        // popup follows after the loop.
        Open();
        InGamePauseView* view = View();
        RectTransform* panel = view->frame();
        const Vec2 authored = view->authoredFrameSize();
        const auto& root = *dynamic_cast<RectTransform*>(&view->transform());
        // Canvas units per pixel, from the view's own rect.
        const float unit = root.rect().height / float(c.height);
        const float w = (c.width - c.left - c.right) * unit;
        const float h = (c.height - c.bottom - c.top) * unit;
        // The panel may fill 84% of the safe width and 90% of its height; the tighter limit sets
        // the scale, so the proportions are kept.
        EXPECT_NEAR(panel->localScale().x, std::min(w * 0.84f / authored.x, h * 0.9f / authored.y), 1e-4f);
        // The panel is centred in the safe area: insets of 100 left and 60 right move it 20 pixels
        // to the right, and 200 at the top alone moves it 100 pixels down.
        EXPECT_NEAR(panel->anchoredPosition().x, (c.left - c.right) * unit / 2, 1e-2f);
        EXPECT_NEAR(panel->anchoredPosition().y, (c.bottom - c.top) * unit / 2, 1e-2f);
        // Fitting works through scale alone. A changed size would alter the authored size that the
        // next fit starts from.
        EXPECT_EQ(panel->sizeDelta(), authored);
        host.world.DestroyImmediate(&mPanel->object());
    }

    screen.SetSize(1080, 1920);
    screen.SetSafeAreaInsets(0, 0, 0, 0);
    Open();
    RectTransform* panel = View()->frame();
    // The scale is set by hand as a marker. A refit would overwrite it, so its survival shows that
    // frames without a change leave the panel alone.
    panel->setLocalScale(Vec3(0.5f, 0.5f, 1));
    host.Frames(2);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.5f) << "nothing changed, nothing refitted";
    screen.SetSafeAreaInsets(0, 0, 0, 200);
    host.Frames(1);
    EXPECT_NE(panel->localScale().x, 0.5f) << "refitted in the next frame";
}

TEST(PausePanelErrors, AMissingHolderLeavesNothingAndAMissingNodeIsLoggedHalfBuilt) {
    {
        GameTestWorld host(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups");
        GameCanvas canvas{host.world};
        try {
            PausePanel::Create(
                &canvas.rect(), [] {}, [] {});
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperation& error) {
            EXPECT_STREQ(error.what(), "InGamePauseResources is missing its prefab reference.");
        }
        // The error must not leave a half-made popup under the canvas.
        EXPECT_EQ(canvas.rect().childCount(), 0u);
    }
    GameTestWorld host(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "pause");
    GameCanvas canvas{host.world};
    LogCapture log;
    int closes = 0;
    PausePanel* panel = PausePanel::Create(
        &canvas.rect(), [&closes] { ++closes; }, [] {});
    ASSERT_TRUE(panel);
    EXPECT_TRUE(log.Contains("Pause prefab missing PanelBackground/SensitivitySlider/HandleArea/Handle"));
    // The same text with a trailing space must be absent, so the logged path may not be followed
    // by a space.
    EXPECT_FALSE(log.Contains("Pause prefab missing PanelBackground/SensitivitySlider/HandleArea/Handle "));
    EXPECT_FALSE(panel->object().GetComponentInChildren<InGamePauseView>(true)->initialized());
    // Steps before the break are done: the switches answer.
    const bool wasMuted = Sound2D::IsSoundEffectMute();
    const auto& track = *dynamic_cast<RectTransform*>(
        panel->transform().Find("InGamePausePanel/PanelBackground/ToggleSettingsArea/SoundRow/SoundToggle"));
    const Vec2 at = RectTransformUtility::WorldToScreenPoint(std::nullopt, track.TransformPoint(Vec3()));
    canvas.events->PointerDown(at);
    canvas.events->PointerUp(at);
    EXPECT_NE(Sound2D::IsSoundEffectMute(), wasMuted);
    // The view is not fully built, but the popup itself must still close and report it, or the
    // player could not get out of the pause.
    panel->OnClickContinue();
    EXPECT_EQ(closes, 1) << "the callbacks were still subscribed";
}

TEST(PausePanelOlderLayout, BindsItsTwoNamedButtonsAndFillsItsKeys) {
    GameTestWorld host;
    GameCanvas canvas{host.world};
    // The nodes are found by name here: a text node is named after its key, and the buttons are
    // "continue" and "mainMenu". There is no InGamePauseView, so the popup has to bind them
    // itself.
    const auto layout = ObjectTemplate::Parse(R"({"name": "OldPause", "children": [
        {"name": "bg", "rect": {}, "components": [{"type": "Image"}]},
        {"name": "frame", "rect": {}, "children": [
            {"name": "@14001", "rect": {}, "components": [{"type": "Text"}]},
            {"name": "DashboardNode", "rect": {}, "children": [
                {"name": "continue", "rect": {}, "components": [{"type": "Image"}, {"type": "CustomButton"}]},
                {"name": "mainMenu", "rect": {}, "components": [{"type": "Image"}, {"type": "CustomButton"}]}
            ]}
        ]}
    ]})",
                                              "test/old-pause");
    ASSERT_TRUE(layout);
    SceneObject* hostObject = PopupBuilder::BuildHost(*layout, &canvas.rect(), "OldPause", "missing");
    // Adding the component binds the buttons and fills the text at once, as the checks below run
    // no frame in between.
    auto* panel = hostObject->AddComponent<PausePanel>();
    int closes = 0;
    int goBacks = 0;
    panel->onClose.Add([&closes] { ++closes; });
    panel->onClickMainMenu.Add([&goBacks] { ++goBacks; });
    EXPECT_EQ(QZUtils::FindComponent<Text>(hostObject, "@14001")->text(), GameManager::GetText("@14001"));
    // Raised on the button directly, so the result does not depend on sizes or hit testing; the
    // rects in this layout are empty.
    QZUtils::FindComponent<CustomButton>(hostObject, "mainMenu")->onClick.Raise();
    QZUtils::FindComponent<CustomButton>(hostObject, "continue")->onClick.Raise();
    EXPECT_EQ(goBacks, 1);
    EXPECT_EQ(closes, 0) << "continue after the main menu is ignored";
}

}  // namespace
