/*
 * Wires the pause popup's prefab nodes, found by path, to the game's settings and to the two
 * actions its creator passes in. Initialize fills in the texts, binds the switches, slider and
 * buttons, and lays the view out last. A switch writes its setting at each tap, whereas slider
 * touches go through ChangeSensitivity and are stored by CommitSensitivity on release or before a
 * button's action. The handlers hold a Ref to the view, since they can outlive it.
 */
#include "game/race/InGamePauseView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/app/kit/SafeAreaLayoutUtility.h"
#include "game/app/kit/UiAtlas.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/data/GameManager.h"

namespace {

constexpr const char* sTitlePath = "PanelBackground/TitleText";
constexpr const char* sClosePath = "PanelBackground/CloseButton";
constexpr const char* sLabelPath = "PanelBackground/SensitivityLabel";
constexpr const char* sKnobSuffix = "/HandleArea/Handle";

// Paths and components have to stay in step with what Initialize and BindSwitch fetch. Switch
// knobs are listed as Image because RefreshSwitch colours them, though BindSwitch asks only for
// their RectTransform.
constexpr InGamePauseView::RequiredNode sRequired[] = {
    {"PanelBackground", "Image"},
    {"PanelBackground/TitleText", "Text"},
    {"PanelBackground/CloseButton", "RectTransform"},
    {"PanelBackground/ToggleSettingsArea/SoundRow/SoundToggle", "Image"},
    {"PanelBackground/ToggleSettingsArea/SoundRow/SoundToggle/HandleArea/Handle", "Image"},
    {"PanelBackground/ToggleSettingsArea/MusicRow/MusicToggle", "Image"},
    {"PanelBackground/ToggleSettingsArea/MusicRow/MusicToggle/HandleArea/Handle", "Image"},
    {"PanelBackground/ToggleSettingsArea/VibrationRow/VibrationToggle", "Image"},
    {"PanelBackground/ToggleSettingsArea/VibrationRow/VibrationToggle/HandleArea/Handle", "Image"},
    {"PanelBackground/SensitivityLabel", "Text"},
    {"PanelBackground/SensitivitySlider", "Image"},
    {"PanelBackground/SensitivitySlider/HandleArea/Handle", "Image"},
    {"PanelBackground/ActionButtons/ContinueButton", "Image"},
    {"PanelBackground/ActionButtons/ContinueButton/LabelText", "Text"},
    {"PanelBackground/ActionButtons/MainMenuButton", "Image"},
    {"PanelBackground/ActionButtons/MainMenuButton/LabelText", "Text"},
};

}  // namespace

std::span<const InGamePauseView::RequiredNode> InGamePauseView::RequiredNodes() {
    return sRequired;
}

std::string InGamePauseView::MissingText(std::string_view path) const {
    return "Pause prefab missing " + std::string(path);
}

void InGamePauseView::Initialize(std::function<void()> resume, std::function<void()> mainMenu) {
    // Every graphic stops taking touches but the dimmer; each control below takes them again.
    InitializeView(sFitWidth, sFitHeight);
    // The switch rows' captions are named by their text keys.
    GameManager::ApplyTextKeys(object(), true);
    At<Text>(sTitlePath)->setText(GameManager::GetText("@14001"));

    Ref<InGamePauseView> self = this;
    // Wraps an action so that the sensitivity is stored before it runs, as the action may take the
    // view down. The action is copied into the handler: it outlives this call, and resume is
    // needed for two buttons. An empty action is skipped.
    auto committing = [self](const std::function<void()>& then) {
        return [self, then] {
            if (self) self->CommitSensitivity();
            if (then) then();
        };
    };
    // The result is dropped on purpose: the call makes a missing close button fail here with its
    // path in the message.
    At<RectTransform>(sClosePath);
    BindButton(sClosePath, committing(resume));

    for (const SwitchSetting& setting : SwitchSettings())
        BindSwitch(setting.path, setting.read, setting.write);

    At<Text>(sLabelPath)->setText(GameManager::GetText("@14002"));

    Image* track = At<Image>(sSliderPath);
    // InitializeView switched touches off for this graphic, and without them the relay below would
    // get no presses or drags.
    track->setRaycastTarget(true);
    RectTransform* knob = At<RectTransform>(sSliderHandlePath);
    At<Image>(sSliderHandlePath)->setColor(SliderKnobColor);
    mSliderHandle = knob;
    const float travel = HandleTravel(*knob);
    // Maps a factor of 0 to 1 onto knob positions from -travel to +travel. With a travel of 100, a
    // factor of 0.75 gives 2 * 100 * 0.75 - 100 = 50, 0 gives -100, and a stored 1.4 is clamped to
    // 1 and gives 100.
    SetHandleX(*knob, 2.0f * travel * std::clamp(GameManager::sensitivityFactor(), 0.0f, 1.0f) - travel);
    // A relay already on the track is reused, so the node does not end up with two.
    UiPointerEvents* relay = track->object().GetComponent<UiPointerEvents>();
    if (!relay) relay = track->object().AddComponent<UiPointerEvents>();
    relay->onPointerDown.Add([self](const PointerEventData& data) {
        if (self) self->ChangeSensitivity(data);
    });
    relay->onDrag.Add([self](const PointerEventData& data) {
        if (self) self->ChangeSensitivity(data);
    });
    // Up reaches the pressed slider even off it: the last place dragged to is kept.
    relay->onPointerUp.Add([self](const PointerEventData& data) {
        if (!self) return;
        // The release position is applied before the commit, so the stored value is the one under
        // the finger.
        self->ChangeSensitivity(data);
        self->CommitSensitivity();
    });

    BindButton(sContinuePath, committing(resume));
    BindButton(sMainMenuPath, committing(mainMenu));

    const std::string continueLabel = std::string(sContinuePath) + "/LabelText";
    const std::string mainMenuLabel = std::string(sMainMenuPath) + "/LabelText";
    Text* continueText = At<Text>(continueLabel);
    Text* mainMenuText = At<Text>(mainMenuLabel);
    continueText->setText(GameManager::GetText("@14004"));
    mainMenuText->setText(GameManager::GetText("@14003"));
    StyleText(*continueText, sLabelSize);
    StyleText(*mainMenuText, sLabelSize);

    At<Image>(sContinuePath)->setSprite(UiAtlas::GetSprite("store_button1"));
    At<Image>(sMainMenuPath)->setSprite(UiAtlas::GetSprite("store_button2"));

    // Set only once every node has been found and bound; a missing node throws earlier and leaves
    // it false.
    mInitialized = true;
    RefreshLayout();
}

void InGamePauseView::BindSwitch(const std::string& path, std::function<bool()> read,
                                 std::function<void(bool)> write) {
    // A path of "SoundRow/SoundToggle" gives
    // "PanelBackground/ToggleSettingsArea/SoundRow/SoundToggle", and the knob sits at that path
    // plus "/HandleArea/Handle".
    const std::string full = sSwitchArea + path;
    Image* track = At<Image>(full);
    RectTransform* knob = At<RectTransform>(full + sKnobSuffix);
    // Shows the stored state at once; read must be used here, before it is moved into the handler
    // below.
    RefreshSwitch(*track, *knob, read());
    Ref<InGamePauseView> self = this;
    Ref<Image> trackRef = track;
    Ref<RectTransform> knobRef = knob;
    BindButton(full, [self, trackRef, knobRef, read = std::move(read), write = std::move(write)] {
        // The setting is read afresh at each tap and again after the write, so the switch shows
        // what was really stored. The write needs no view; only the redraw does.
        write(!read());
        if (self && trackRef && knobRef) self->RefreshSwitch(*trackRef, *knobRef, read());
    });
}

void InGamePauseView::RefreshSwitch(Image& track, RectTransform& knob, bool on) const {
    track.setColor(on ? SwitchOnColor : SwitchOffColor);
    // The knob's rest positions are symmetric about the centre: a travel of 30 puts it at 30 for
    // on and -30 for off.
    const float travel = HandleTravel(knob);
    SetHandleX(knob, on ? travel : -travel);
    if (Image* image = knob.object().GetComponent<Image>()) image->setColor(Color(1, 1, 1, 1));
}

// The given size is the upper limit and 20 the lower one, so a label of size 60 may shrink to
// anything between them to fit its box. The size should therefore not be below 20.
void InGamePauseView::StyleText(Text& text, int size) {
    text.setFontSize(size);
    text.setResizeTextForBestFit(true);
    text.setResizeTextMinSize(20);
    text.setResizeTextMaxSize(size);
    text.setAlignment(TextAnchor::MiddleCenter);
}
