/*
 * Wires the settings popup's controls to the game's settings. Initialize binds the close button,
 * the switches, the sensitivity slider and the footer links, then writes the texts and finishes
 * with a layout pass. A switch reads and writes its setting through the two functions it was bound
 * with, while the slider changes the sensitivity during a gesture and commits it on release. The
 * slider and switch callbacks hold Refs and test them first, so one that outlives its view or
 * nodes does nothing.
 */
#include "game/lobby/OutGameSettingsView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/SampleSound2D.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/ABTestManager.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"

namespace {

// The parts are joined without a separator, so the prefix has to end with its own slash.
std::string PanelPath(std::string_view path) {
    return std::string(OutGameSettingsView::Panel) + std::string(path);
}

}  // namespace

std::string OutGameSettingsView::MissingText(std::string_view path) const {
    return "Settings prefab missing " + std::string(path);
}

// Run it once per view: the slider handlers are added, not replaced, so a second call would handle
// each pointer event twice.
void OutGameSettingsView::Initialize(std::function<void()> onClose, std::function<void()> onPrivacy,
                                     std::function<void()> onAgreement) {
    InitializeView(sFitWidth, sFitHeight);
    BindButton(PanelPath("CloseButton"), std::move(onClose));

    for (const SwitchSetting& setting : SwitchSettings())
        BindSwitch(setting.path, setting.read, setting.write);

    Image* track = At<Image>(PanelPath("SensitivitySlider"));
    // The track itself receives the pointer events, so a press anywhere on it counts, not just one
    // on the handle.
    track->setRaycastTarget(true);
    RectTransform* knob = At<RectTransform>(PanelPath("SensitivitySlider/HandleArea/Handle"));
    mSliderHandle = knob;
    const float travel = HandleTravel(*knob);
    // The factor 0 to 1 maps to -travel to +travel around the track's middle: 0.75 with a travel
    // of 100 gives 50. Clamping keeps an out-of-range stored factor from pushing the handle off
    // the track.
    SetHandleX(*knob, 2.0f * travel * std::clamp(GameManager::sensitivityFactor(), 0.0f, 1.0f) - travel);
    // A relay already on the track is reused; otherwise one is added.
    UiPointerEvents* relay = track->object().GetComponent<UiPointerEvents>();
    if (!relay) relay = track->object().AddComponent<UiPointerEvents>();
    Ref<OutGameSettingsView> self = this;
    relay->onPointerDown.Add([self](const PointerEventData& data) {
        if (self) self->ChangeSensitivity(data);
    });
    relay->onDrag.Add([self](const PointerEventData& data) {
        if (self) self->ChangeSensitivity(data);
    });
    // The release position is applied before the commit, so the committed value includes the last
    // movement.
    relay->onPointerUp.Add([self](const PointerEventData& data) {
        if (!self) return;
        self->ChangeSensitivity(data);
        self->CommitSensitivity();
    });

    Find(PanelPath("FooterArea/PrivacyPolicyText"))->SetActive(true);
    BindButton(PanelPath("FooterArea/PrivacyPolicyText"), std::move(onPrivacy));

    // The switch rows' captions are named by their text keys.
    GameManager::ApplyTextKeys(object(), true);
    // These captions are written after the text key pass, so they override whatever it put into
    // the same nodes.
    At<Text>(PanelPath("TitleText"))->setText(GameManager::GetText("@3001"));
    At<Text>(PanelPath("SensitivityLabel"))->setText(GameManager::GetText("@14002"));
    At<Text>(PanelPath("FooterArea/PrivacyPolicyText"))->setText(GameManager::GetText("@3022"));

    // An older template has no agreement link; that is not an error.
    if (Transform* agreement = transform().Find(PanelPath("FooterArea/UserAgreementText"))) {
        if (Text* text = agreement->object().GetComponent<Text>()) {
            text->setText(GameManager::GetText("@3029"));
            text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        }
        BindButton(PanelPath("FooterArea/UserAgreementText"), std::move(onAgreement));
    }

    At<Text>(PanelPath("FooterArea/VersionText"))
        ->setText(GameManager::GetText("@3005", {ABTestManager::abtValue()}));

    // With best fit off, the texts keep their set font sizes instead of being resized to their
    // boxes.
    for (Text* text : object().GetComponentsInChildren<Text>(true))
        text->setResizeTextForBestFit(false);

    mInitialized = true;
    RefreshLayout();
}

// The starting state is shown at once, without a fade. The two functions are moved into the click
// handler at the end, so the initial read has to come first.
void OutGameSettingsView::BindSwitch(const std::string& path, std::function<bool()> read,
                                     std::function<void(bool)> write) {
    const std::string trackPath = PanelPath("ToggleSettingsArea/" + path);
    Image* track = At<Image>(trackPath);
    RectTransform* knob = At<RectTransform>(trackPath + "/HandleArea/Handle");
    Ref<Image> knobImage = knob->object().GetComponent<Image>();

    const bool on = read();
    const float travel = HandleTravel(*knob);
    // The two ends mirror each other around the track's middle: on is +travel, off is -travel.
    SetHandleX(*knob, on ? travel : -travel);
    track->setColor(on ? SwitchOnColor : SwitchOffColor);
    if (knobImage) knobImage->setColor(Color(1, 1, 1, 1));

    Ref<Image> trackRef = track;
    Ref<RectTransform> knobRef = knob;
    BindButton(trackPath, [trackRef, knobRef, knobImage, read = std::move(read), write = std::move(write)] {
        if (!trackRef || !knobRef) return;
        // The setting is read again at each click instead of being remembered, so a value changed
        // elsewhere in the meantime is still flipped correctly.
        const bool next = !read();
        write(next);
        // The travel is measured anew, because the track's size may have changed since binding.
        const float travelNow = HandleTravel(*knobRef);
        SetHandleX(*knobRef, next ? travelNow : -travelNow);
        // A fade still running from a quick earlier click is stopped first, or two tweens would
        // write the same colour. The knob jumps at once; only the track's colour fades.
        Tweens::KillTarget(*trackRef);
        // Unscaled time lets the fade finish even while the game's time scale is zero.
        Tweens::To<Color>([trackRef] { return trackRef ? trackRef->color() : Color(); },
                          [trackRef](Color c) {
                              if (trackRef) trackRef->setColor(c);
                          },
                          next ? SwitchOnColor : SwitchOffColor, sSwitchTweenSeconds)
            .SetTarget(trackRef.Get())
            .SetEase(Ease::Linear)
            .SetUnscaledTime();
        if (knobImage) knobImage->setColor(Color(1, 1, 1, 1));
        SampleSound2D::PlayEffect("1012");
        // Without a current shell the switch still works, just without the haptic tap.
        if (QZApplication* shell = QZApplication::Current())
            shell->TapticImpact(QZApplication::TapticImpactType::Medium);
    });
}
