// The settings popup used from the lobby as a person would, from the start-up on, headless over
// the shipped assets and the executable's host: music off, the steering slider dragged past its
// end, the privacy policy read and agreed, the popup closed; a second start keeps it all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/app/kit/Sound2D.h"
#include "game/app/shell/PopupPanel.h"
#include "game/data/GameManager.h"
#include "game/data/GameSaveEpoch.h"
#include "game/data/tables/ConstantTemplate.h"
#include "game/data/tables/MainTemplate.h"
#include "game/lobby/OutGameSettingsView.h"
#include "game/race/GameScene.h"
#include "game/startup/PrivacyPolicyView.h"
#include "support/GameHost.h"
#include "support/TempFolder.h"
#include "support/Touch.h"

namespace {

constexpr const char* sMusicSwitch = "PanelBackground/ToggleSettingsArea/MusicRow/MusicToggle";
constexpr const char* sSlider = "PanelBackground/SensitivitySlider";
constexpr const char* sSliderKnob = "PanelBackground/SensitivitySlider/HandleArea/Handle";

/// A press and a release, then frames for the pointer's answer.
void Tap(GameHost& host, const Transform& target) {
    Touch::Tap(host.world, target);
    host.Frames(2);
}

/// A press at `from`, a move a frame over ten frames, a release at `to`.
void Drag(GameHost& host, Vec2 from, Vec2 to) {
    Touch::Push(host.world, InputEventType::PointerDown, from);
    host.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Touch::Push(host.world, InputEventType::PointerMove, from + (to - from) * (float(i) / 10));
        host.Frames(1);
    }
    Touch::Push(host.world, InputEventType::PointerUp, to);
    host.Frames(2);
}

/// One run of the executable's host over the data folder, up to the lobby with nothing open.
struct Lobby {
    explicit Lobby(const TempFolder& data) : host(data.path()) { host.UsePhoneScreen(); }
    bool Start() {
        if (!host.StartToGameScene()) return false;
        host.Frames(2);
        for (PopupPanel* popup : host.world.FindObjectsOfType<PopupPanel>())
            popup->Close();  // whatever the visit opened by itself
        host.Frames(2);
        for (GameScene* found : host.world.FindObjectsOfType<GameScene>(true))
            scene = found;
        return scene != nullptr;
    }
    OutGameSettingsView* OpenSettings() {
        SceneObject* button = scene->ccsetting();
        if (!button || !button->activeInHierarchy()) return nullptr;
        Tap(host, button->transform());
        host.Frames(40);  // the entrance
        return host.world.FindObjectOfType<OutGameSettingsView>();
    }

    GameHost host;
    GameScene* scene = nullptr;
};

}  // namespace

TEST(LobbySettingsWholeFlow, MusicOffSteeringAtTheTopAndThePolicyReadLastIntoTheNextStart) {
    TempFolder data;
    {
        Lobby lobby(data);
        Prefs::SetInt(GameSaveEpoch::EpochKey, GameSaveEpoch::RequiredEpoch);  // a save of this format
        Prefs::SetInt("gamePlayTimes", 1);
        Prefs::Save();
        ASSERT_TRUE(lobby.Start());
        GameHost& host = lobby.host;
        OutGameSettingsView* view = lobby.OpenSettings();
        ASSERT_NE(view, nullptr) << "the settings button opens the settings";
        EXPECT_FALSE(lobby.scene->ccHomePage()->activeSelf());
        ASSERT_FALSE(Sound2D::IsBackgroundMute());

        Tap(host, *view->transform().Find(sMusicSwitch));
        EXPECT_TRUE(Sound2D::IsBackgroundMute()) << "the music switch acts at once";
        EXPECT_EQ(Prefs::GetInt("IsBackgroundMute"), 1);

        // The knob dragged well past the track's right end: the top value, stored on release.
        Transform& knob = *view->transform().Find(sSliderKnob);
        Drag(host, Touch::On(knob), Touch::On(*view->transform().Find(sSlider), {1.3f, 0.5f}));
        EXPECT_FLOAT_EQ(Prefs::GetFloat("SensitivityFactor"), 1.0f);
        EXPECT_FLOAT_EQ(GameManager::sensitivityValue(), GameManager::config()->constant->Sensitivity_max);

        // The privacy link opens the policy over the settings; it scrolls and closes with agree.
        Tap(host, *view->transform().Find("PanelBackground/FooterArea/PrivacyPolicyText"));
        PrivacyPolicyView* policy = host.world.FindObjectOfType<PrivacyPolicyView>();
        ASSERT_NE(policy, nullptr);
        Transform* viewport = policy->frame()->Find("PolicyViewport");
        ASSERT_NE(viewport, nullptr);
        ScrollRect* scroll = viewport->object().GetComponent<ScrollRect>();
        Drag(host, Touch::On(*viewport, {0.5f, 0.3f}), Touch::On(*viewport, {0.5f, 0.7f}));
        host.Frames(30);
        EXPECT_LT(scroll->verticalNormalizedPosition(), 0.99f) << "a drag on the text scrolls it";
        Tap(host, *policy->frame()->Find("AgreeButton"));
        host.Frames(1);
        EXPECT_EQ(host.world.FindObjectOfType<PrivacyPolicyView>(), nullptr);
        ASSERT_NE(host.world.FindObjectOfType<OutGameSettingsView>(), nullptr) << "the settings stay below";

        Tap(host, *view->transform().Find("PanelBackground/CloseButton"));
        host.Frames(2);
        EXPECT_EQ(host.world.FindObjectOfType<OutGameSettingsView>(), nullptr);
        EXPECT_TRUE(lobby.scene->ccHomePage()->activeSelf()) << "the home page is back";
        Prefs::Save();
    }
    Lobby again(data);
    ASSERT_TRUE(again.Start());
    EXPECT_TRUE(Sound2D::IsBackgroundMute());
    OutGameSettingsView* view = again.OpenSettings();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform().Find(sMusicSwitch)->object().GetComponent<Image>()->color(),
              OutGameSettingsView::SwitchOffColor);
    const auto& knob = static_cast<const RectTransform&>(*view->transform().Find(sSliderKnob));
    EXPECT_NEAR(knob.anchoredPosition().x, OutGameSettingsView::HandleTravel(knob), 1e-3f)
        << "at the right end";
}
