/*
 * Drives the settings popup with simulated pointer events and compares what it shows with the
 * values its owners keep. Opening reads the switches and the slider from those owners; a tap
 * writes a switch back at once, while a slider drag is held as unsaved until release or close. The
 * fixture's shell and sound hook record haptics and sound keys, and a counter records the close
 * callback. Layouts with a node cut out check which parts the popup insists on. Positions are
 * taken after the entrance animation, because taps are aimed at screen points.
 */
#include "game/lobby/SettingPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/InvalidOperation.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/Sound2D.h"
#include "game/app/shell/ABTestManager.h"
#include "game/app/shell/QZApplicationImp.h"
#include "game/data/GameManager.h"
#include "game/lobby/OutGameSettingsView.h"
#include "support/GameCanvas.h"
#include "support/GameTestWorld.h"

namespace {

// The active shell with its haptics written down.
class HapticShell : public QZApplicationImp {
public:
    // Records the request and does not call the base class, so a test can count the pulses.
    void TapticImpact(TapticImpactType type) override { haptics.push_back(type); }
    std::vector<TapticImpactType> haptics;
};

nlohmann::json ShippedLayout() {
    std::ifstream in(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) /
                     "assets/Resources/UI/Prefabs/Settings/OutGameSettingsPanel.template.json");
    // An unreadable file makes parse throw, so a wrong path fails the test right here.
    return nlohmann::json::parse(in);
}

// The shipped layout less the node at `path` (names joined by '/').
std::shared_ptr<ObjectTemplate> LayoutWithout(const std::string& path) {
    // Works on a fresh copy, walks down one level per name and erases the last one. For
    // "PanelBackground/FooterArea/VersionText" it descends twice, then removes VersionText from
    // the children of FooterArea.
    nlohmann::json layout = ShippedLayout();
    nlohmann::json* parent = &layout;
    std::stringstream names(path);
    std::string name;
    std::vector<std::string> parts;
    while (std::getline(names, name, '/'))
        parts.push_back(name);
    for (size_t i = 0; i < parts.size(); ++i) {
        auto& children = (*parent)["children"];
        for (auto it = children.begin(); it != children.end(); ++it) {
            if ((*it)["name"] != parts[i]) continue;
            if (i + 1 == parts.size()) {
                // The erase invalidates the iterator, so the function returns without going on
                // with the loop.
                children.erase(it);
                return ObjectTemplate::Parse(layout.dump(), "test/settings");
            }
            // Points into the layout itself, not at a copy, so the later erase changes the
            // document that is dumped.
            parent = &*it;
            break;
        }
    }
    // The test is marked as failed here, because a misspelled path would otherwise look like a
    // layout that works.
    ADD_FAILURE() << "no node " << path;
    return nullptr;
}

class SettingPanelTest : public ::testing::Test {
protected:
    SettingPanelTest() {
        shell = host.world.CreateObject("Shell")->AddComponent<HapticShell>();
        // Notes the key of each sound asked for. The hook is replaced for every test, so the keys
        // land in the running fixture's own list.
        SampleSound2D::OnKey2Audio = [this](const std::string& key, std::string& clip, bool&, float&,
                                            float&) {
            sounds.push_back(key);
            clip.clear();
        };
    }

    OutGameSettingsView* Open(std::shared_ptr<ObjectTemplate> layout = nullptr) {
        SettingPanel::Create(
            &ui.rect(), [this] { ++closes; }, std::move(layout));
        // The panel must be at rest before a test turns a node's position into a screen point.
        host.Seconds(1.0);  // past the entrance
        return ui.rect().GetComponentInChildren<OutGameSettingsView>(true);
    }
    RectTransform* Node(OutGameSettingsView* view, const std::string& path) const {
        // The cast suits layout nodes, which carry a RectTransform; on any other transform it
        // gives null.
        return dynamic_cast<RectTransform*>(view->transform().Find(std::string("PanelBackground/") + path));
    }
    // Screen pixels of a point in `rect`'s local space (the canvas is an overlay).
    static Vec2 ScreenOf(const RectTransform& rect, Vec2 local) {
        return RectTransformUtility::WorldToScreenPoint(std::nullopt,
                                                        rect.TransformPoint(Vec3(local.x, local.y, 0)));
    }
    // Presses and releases at one point through the event system, so the hit test and the button
    // wiring are covered too. No frame runs in between, which the fade test relies on.
    void Tap(const RectTransform& rect) {
        const Vec2 at = ScreenOf(rect, rect.rect().Center());
        ui.events->PointerDown(at);
        ui.events->PointerUp(at);
    }

    GameTestWorld host;
    GameCanvas ui{host.world};
    HapticShell* shell = nullptr;
    std::vector<std::string> sounds;
    int closes = 0;
};

TEST_F(SettingPanelTest, OpensWithTheOwnersValuesAndClosesBackToTheCaller) {
    // Set before opening, so the music switch has to take its first state from the owner and not
    // from a default.
    Sound2D::setIsBackgroundMute(true);
    OutGameSettingsView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->object().name(), "OutGameSettingsPanel");
    EXPECT_EQ(view->transform().parent()->object().name(), "OutGameSettingsPanelHost");
    EXPECT_EQ(Node(view, "TitleText")->object().GetComponent<Text>()->text(), GameManager::GetText("@3001"));
    EXPECT_EQ(Node(view, "FooterArea/VersionText")->object().GetComponent<Text>()->text(),
              GameManager::GetText("@3005", {ABTestManager::abtValue()}));
    auto trackColour = [&](const char* path) {
        return Node(view, std::string("ToggleSettingsArea/") + path)->object().GetComponent<Image>()->color();
    };
    EXPECT_EQ(trackColour("SoundRow/SoundToggle"), OutGameSettingsView::SwitchOnColor);
    EXPECT_EQ(trackColour("MusicRow/MusicToggle"), OutGameSettingsView::SwitchOffColor) << "music is muted";
    EXPECT_EQ(trackColour("VibrationRow/VibrationToggle"), OutGameSettingsView::SwitchOnColor);
    // Each switch row's caption is its text key's text, in the game's language.
    for (const char* row : {"SoundRow", "MusicRow", "VibrationRow"}) {
        SCOPED_TRACE(row);
        const Text* caption = nullptr;
        // The caption is the text whose node name starts with '@', since that name doubles as its
        // key in the text table.
        for (const Text* text : Node(view, std::string("ToggleSettingsArea/") + row)
                                    ->object()
                                    .GetComponentsInChildren<Text>(true))
            if (text->object().name().starts_with('@')) caption = text;
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), GameManager::GetText(caption->object().name()));
        EXPECT_FALSE(caption->text().empty());
        EXPECT_NE(caption->text(), caption->object().name()) << "a key the text table knows";
    }

    SettingPanel* panel = ui.rect().GetComponentInChildren<SettingPanel>(true);
    // Needed for the last check, where the popup itself is gone and the raw pointer no longer
    // usable.
    Ref<SettingPanel> ref = panel;
    Tap(*Node(view, "CloseButton"));
    EXPECT_EQ(closes, 1);
    host.Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SettingPanelTest, TheSliderKnobShowsTheStoredFactor) {
    // The knob sits at (2 * factor - 1) * travel: 0 is the left end, 0.5 the middle and 1 the
    // right end. Values outside 0 to 1 stop at the ends, so -0.2 shows like 0 and 1.5 like 1.
    const struct {
        float factor;
        float side;  // in travels
    } cases[] = {{0.0f, -1}, {0.5f, 0}, {1.0f, 1}, {-0.2f, -1}, {1.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        Prefs::SetFloat("SensitivityFactor", c.factor);  // past the owner's clamp, as an old save
        OutGameSettingsView* view = Open();
        RectTransform* knob = view->sliderHandle();
        const float travel = OutGameSettingsView::HandleTravel(*knob);
        // A travel near zero would make all the expected positions coincide and prove nothing.
        EXPECT_GT(travel, 100.0f);
        EXPECT_NEAR(knob->anchoredPosition().x, c.side * travel, 1e-3f);
        // Each pass needs a new popup, because the stored factor is read on opening.
        ui.rect().GetComponentInChildren<SettingPanel>(true)->Close();
        host.Frames(1);
    }
}

TEST_F(SettingPanelTest, TheSliderStoresWhereItIsReleased) {
    OutGameSettingsView* view = Open();
    RectTransform* knob = view->sliderHandle();
    const auto& area = *dynamic_cast<RectTransform*>(knob->parent());
    // Travel is the distance from the middle to either end, so the full range is twice this.
    const float travel = OutGameSettingsView::HandleTravel(*knob);
    const struct {
        const char* why;
        float pressX, releaseX;  // in the knob area's space
        // Going the other way, stored = 0.5 + x / (2 * travel): half a travel to the right gives
        // 0.75. Releases 11 to either side would give slightly more or less than 0.5, yet the
        // middle catches them and exactly 0.5 is stored.
        float stored;
    } cases[] = {
        {"just right of the middle", 0, 11, 0.5f},
        {"just left of the middle", 0, -11, 0.5f},
        {"a press without a drag", travel / 2, travel / 2, 0.75f},
        {"released beyond the right end", 0, travel + 300, 1.0f},
        {"released beyond the left end", 0, -travel - 300, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // No case stores 0.3, so a value written too early or not at all shows up.
        GameManager::setSensitivityFactor(0.3f);
        ui.events->PointerDown(ScreenOf(area, {c.pressX, 0}));
        // Two moves make a real drag out of it: halfway first, then the release point.
        ui.events->PointerMove(ScreenOf(area, {(c.pressX + c.releaseX) / 2, 0}));
        ui.events->PointerMove(ScreenOf(area, {c.releaseX, 0}));
        EXPECT_FLOAT_EQ(GameManager::sensitivityFactor(), 0.3f) << "nothing stored while dragging";
        ui.events->PointerUp(ScreenOf(area, {c.releaseX, 0}));
        EXPECT_NEAR(GameManager::sensitivityFactor(), c.stored, 1e-4f);
        EXPECT_NEAR(Prefs::GetFloat("SensitivityFactor", -1), c.stored, 1e-4f);
        EXPECT_FALSE(view->sensitivityDirty());
    }
}

TEST_F(SettingPanelTest, AKnobWiderThanItsTrackStaysCentredAndStoresTheMiddle) {
    OutGameSettingsView* view = Open();
    RectTransform* knob = view->sliderHandle();
    // Far wider than the track, which leaves the knob no room to move.
    knob->setSizeDelta(Vec2(5000, 84));
    // Travel stops at zero and does not turn negative. Turning a position into a factor must then
    // not divide by it, and the result is the middle, 0.5.
    EXPECT_EQ(OutGameSettingsView::HandleTravel(*knob), 0.0f);
    PointerEventData data;
    data.position = ScreenOf(*dynamic_cast<RectTransform*>(knob->parent()), {200, 0});
    // Called directly, with no pointer events, to separate the two steps: the first takes the
    // position, the second stores it.
    view->ChangeSensitivity(data);
    view->CommitSensitivity();
    EXPECT_EQ(knob->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(GameManager::sensitivityFactor(), 0.5f);

    // Button 0 is the primary one. The same position with button 1 leaves nothing to store.
    data.button = 1;  // only the primary button moves it
    GameManager::setSensitivityFactor(0.2f);
    view->ChangeSensitivity(data);
    EXPECT_FALSE(view->sensitivityDirty());
}

TEST_F(SettingPanelTest, ClosingMidDragStoresOnceAndAPlainCloseWritesNothing) {
    int changes = 0;
    [[maybe_unused]] EventToken counting = GameManager::onSensitivityChanged.Add([&changes] { ++changes; });
    OutGameSettingsView* view = Open();
    ui.rect().GetComponentInChildren<SettingPanel>(true)->Close();
    host.Frames(1);
    EXPECT_EQ(changes, 0);
    // Not even the default is written, so opening and closing leaves a new save without the key.
    EXPECT_FALSE(Prefs::HasKey("SensitivityFactor"));

    view = Open();
    const auto& area = *dynamic_cast<RectTransform*>(view->sliderHandle()->parent());
    const float travel = OutGameSettingsView::HandleTravel(*view->sliderHandle());
    const Vec2 end = ScreenOf(area, {travel, 0});
    ui.events->PointerDown(ScreenOf(area, {0, 0}));
    // The drag has no release yet, so the new value exists only in the view until Close() stores
    // it.
    ui.events->PointerMove(end);
    EXPECT_EQ(changes, 0);
    ui.rect().GetComponentInChildren<SettingPanel>(true)->Close();
    host.Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SensitivityFactor", -1), 1.0f);
    // The release comes after the popup has gone and must not store a second time.
    ui.events->PointerUp(end);
    EXPECT_EQ(changes, 1);
}

TEST_F(SettingPanelTest, EachSwitchStoresTheOppositeOfItsOwnerAndFadesOnRealTime) {
    const struct {
        const char* path;
        const char* key;
        // The first two keys hold "mute", so switching off stores 1. The vibration key holds
        // "opened", so switching off stores 0.
        int firstStored;  // after one tap from the defaults
        std::function<bool()> ownerOn;
    } cases[] = {
        {"SoundRow/SoundToggle", "IsSoundEffectMute", 1, [] { return !Sound2D::IsSoundEffectMute(); }},
        {"MusicRow/MusicToggle", "IsBackgroundMute", 1, [] { return !Sound2D::IsBackgroundMute(); }},
        {"VibrationRow/VibrationToggle", "IsTapticImpactOpened", 0,
         [this] { return shell->IsTapticImpactOpened(); }},
    };
    OutGameSettingsView* view = Open();
    // Stopped after Open(), so the entrance has already played; from here on the fade can move on
    // real time only.
    host.world.clock().setTimeScale(0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RectTransform* track = Node(view, std::string("ToggleSettingsArea/") + c.path);
        Image* image = track->object().GetComponent<Image>();
        auto* knob = dynamic_cast<RectTransform*>(track->Find("HandleArea/Handle"));
        const float travel = OutGameSettingsView::HandleTravel(*knob);
        // Cleared per switch, so the counts at the end of the pass belong to its two taps.
        sounds.clear();
        shell->haptics.clear();

        Tap(*track);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.firstStored);
        EXPECT_FALSE(c.ownerOn());
        EXPECT_FLOAT_EQ(knob->anchoredPosition().x, -travel) << "the knob jumps";
        EXPECT_EQ(image->color(), OutGameSettingsView::SwitchOnColor) << "the colour has not moved yet";
        // Lands inside the fade: 0.15 s is not enough to finish it, and the 0.35 s further down
        // is.
        host.Seconds(0.15);
        const Color halfway = image->color();
        EXPECT_NE(halfway, OutGameSettingsView::SwitchOnColor);
        EXPECT_NE(halfway, OutGameSettingsView::SwitchOffColor);

        // Reversing in mid-fade must not jump to the off colour first, so the colour is compared
        // before another frame runs.
        Tap(*track);  // back before the first fade ends
        EXPECT_EQ(Prefs::GetInt(c.key, -1), 1 - c.firstStored);
        EXPECT_TRUE(c.ownerOn());
        EXPECT_FLOAT_EQ(knob->anchoredPosition().x, travel);
        EXPECT_EQ(image->color(), halfway) << "the new fade starts from the current colour";
        host.Seconds(0.35);
        EXPECT_EQ(image->color(), OutGameSettingsView::SwitchOnColor);

        // Two taps with two sounds each make 4. This holds for the sound switch as well, although
        // its first tap mutes the effects.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "1012"), 4) << "the button's and the switch's own";
        EXPECT_EQ(
            std::count(shell->haptics.begin(), shell->haptics.end(), QZApplication::TapticImpactType::Medium),
            4);
    }
}

TEST(SettingPanelErrors, AMissingHolderBuildsNothing) {
    GameTestWorld host(std::filesystem::path(MOTOBRAWL_SOURCE_DIR) / "tests" / "fixtures" / "popups");
    GameCanvas canvas{host.world};
    int closes = 0;
    try {
        SettingPanel::Create(&canvas.rect(), [&closes] { ++closes; });
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperation& error) {
        EXPECT_STREQ(error.what(), "Out-of-game settings prefab is missing. Check "
                                   "Resources/UI/OutGameSettingsResources; legacy settings will not be "
                                   "shown silently.");
    }
    EXPECT_EQ(canvas.rect().childCount(), 0u);
    // The holder is missing before any popup exists, so the caller gets the error alone and no
    // close callback.
    EXPECT_EQ(closes, 0);
}

TEST_F(SettingPanelTest, AMissingNodeClosesThePopupAndTheAgreementLinkIsOptional) {
    // One node each from the slider, the switches and the footer.
    for (const char* path : {"PanelBackground/SensitivitySlider/HandleArea/Handle",
                             "PanelBackground/ToggleSettingsArea/MusicRow/MusicToggle",
                             "PanelBackground/FooterArea/VersionText"}) {
        SCOPED_TRACE(path);
        closes = 0;
        try {
            SettingPanel::Create(
                &ui.rect(), [this] { ++closes; }, LayoutWithout(path));
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperation& error) {
            // The message carries the full path from the panel's root, the same string used to cut
            // the node out.
            EXPECT_EQ(std::string(error.what()), std::string("Settings prefab missing ") + path);
        }
        // Here the popup was already built, so the failure closes it and tells the caller, besides
        // throwing.
        EXPECT_EQ(closes, 1) << "the caller's close callback ran";
        host.Frames(1);
        EXPECT_EQ(ui.rect().childCount(), 0u);
    }

    closes = 0;
    OutGameSettingsView* view = Open(LayoutWithout("PanelBackground/FooterArea/UserAgreementText"));
    ASSERT_TRUE(view);
    EXPECT_EQ(closes, 0);
}

TEST_F(SettingPanelTest, RefitsOnlyWhenTheSizeOrTheSafeAreaChanges) {
    OutGameSettingsView* view = Open();
    RectTransform* panel = view->frame();
    const float fitted = panel->localScale().x;
    // The smaller ratio wins: 1080 * 0.84 / 880 is about 1.031 and 1920 * 0.9 / 1180 about 1.464,
    // so the width sets the scale.
    EXPECT_NEAR(fitted, std::min(1080 * 0.84f / 880, 1920 * 0.9f / 1180), 1e-4f);

    // A scale the fit would not choose works as a marker: if it survives the frames, no refit has
    // run.
    panel->setLocalScale(Vec3(0.5f, 0.5f, 1));
    host.Frames(2);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.5f) << "nothing changed, nothing refitted";

    // Takes 200 off the top, leaving a height of 1720. That ratio is about 1.312, so the width
    // still decides and the scale returns to about 1.031; the marker's disappearance proves the
    // refit.
    host.world.Service<Screen>().SetSafeAreaInsets(0, 0, 0, 200);
    host.Frames(1);
    EXPECT_NEAR(panel->localScale().x, std::min(1080 * 0.84f / 880, 1720 * 0.9f / 1180), 1e-4f);
    // Half of the 200 taken from the top moves the centre down by 100.
    EXPECT_NEAR(panel->anchoredPosition().y, -100.0f, 1e-3f) << "centred in the area below the notch";
}

}  // namespace
