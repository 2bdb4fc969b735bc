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
#include "game/app/kit/Sound2D.h"
#include "game/app/kit/UiPointerEvents.h"
#include "game/app/shell/ABTestManager.h"
#include "game/app/shell/CustomButton.h"
#include "game/app/shell/QZApplication.h"
#include "game/data/GameManager.h"

namespace {

std::string PanelPath(std::string_view path) {
    return std::string(OutGameSettingsView::Panel) + std::string(path);
}

// A rectangle's width, or its size delta's when the layout has not sized it yet.
float WidthOf(const RectTransform& rect) {
    const float width = rect.rect().width;
    return width > 1.0f ? width : rect.sizeDelta().x;
}

}  // namespace

std::string OutGameSettingsView::MissingText(std::string_view path) const {
    return "Settings prefab missing " + std::string(path);
}

void OutGameSettingsView::Initialize(std::function<void()> onClose, std::function<void()> onPrivacy,
                                     std::function<void()> onAgreement) {
    InitializeView(sFitWidth, sFitHeight);
    BindButton(PanelPath("CloseButton"), std::move(onClose));

    BindSwitch(
        "SoundRow/SoundToggle", [] { return !Sound2D::IsSoundEffectMute(); },
        [](bool on) { Sound2D::setIsSoundEffectMute(!on); });
    BindSwitch(
        "MusicRow/MusicToggle", [] { return !Sound2D::IsBackgroundMute(); },
        [](bool on) { Sound2D::setIsBackgroundMute(!on); });
    BindSwitch(
        "VibrationRow/VibrationToggle",
        [] {
            const QZApplication* shell = QZApplication::Current();
            return shell ? shell->IsTapticImpactOpened() : false;
        },
        [](bool on) {
            if (QZApplication* shell = QZApplication::Current()) shell->setIsTapticImpactOpened(on);
        });

    Image* track = At<Image>(PanelPath("SensitivitySlider"));
    track->setRaycastTarget(true);
    RectTransform* knob = At<RectTransform>(PanelPath("SensitivitySlider/HandleArea/Handle"));
    mSliderHandle = knob;
    const float travel = HandleTravel(*knob);
    SetHandleX(*knob, 2.0f * travel * std::clamp(GameManager::sensitivityFactor(), 0.0f, 1.0f) - travel);
    UiPointerEvents* relay = track->object().GetComponent<UiPointerEvents>();
    if (!relay) relay = track->object().AddComponent<UiPointerEvents>();
    Ref<OutGameSettingsView> self = this;
    relay->onPointerDown.Add([self](const PointerEventData& data) {
        if (self) self->ChangeSensitivity(data);
    });
    relay->onDrag.Add([self](const PointerEventData& data) {
        if (self) self->ChangeSensitivity(data);
    });
    relay->onPointerUp.Add([self](const PointerEventData& data) {
        if (!self) return;
        self->ChangeSensitivity(data);
        self->CommitSensitivity();
    });

    Find(PanelPath("FooterArea/PrivacyPolicyText"))->SetActive(true);
    BindButton(PanelPath("FooterArea/PrivacyPolicyText"), std::move(onPrivacy));

    // The switch rows' captions are named by their text keys.
    GameManager::ApplyTextKeys(object(), true);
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

    for (Text* text : object().GetComponentsInChildren<Text>(true))
        text->setResizeTextForBestFit(false);

    mInitialized = true;
    RefreshLayout();
}

void OutGameSettingsView::BindSwitch(const std::string& path, std::function<bool()> read,
                                     std::function<void(bool)> write) {
    const std::string trackPath = PanelPath("ToggleSettingsArea/" + path);
    Image* track = At<Image>(trackPath);
    RectTransform* knob = At<RectTransform>(trackPath + "/HandleArea/Handle");
    Ref<Image> knobImage = knob->object().GetComponent<Image>();

    const bool on = read();
    const float travel = HandleTravel(*knob);
    SetHandleX(*knob, on ? travel : -travel);
    track->setColor(on ? SwitchOnColor : SwitchOffColor);
    if (knobImage) knobImage->setColor(Color(1, 1, 1, 1));

    Ref<Image> trackRef = track;
    Ref<RectTransform> knobRef = knob;
    BindButton(trackPath, [trackRef, knobRef, knobImage, read = std::move(read), write = std::move(write)] {
        if (!trackRef || !knobRef) return;
        const bool next = !read();
        write(next);
        const float travelNow = HandleTravel(*knobRef);
        SetHandleX(*knobRef, next ? travelNow : -travelNow);
        Tweens::KillTarget(*trackRef);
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
        if (QZApplication* shell = QZApplication::Current())
            shell->TapticImpact(QZApplication::TapticImpactType::Medium);
    });
}

float OutGameSettingsView::HandleTravel(const RectTransform& knob) {
    const auto* parent = dynamic_cast<const RectTransform*>(knob.parent());
    const float parentWidth = parent ? WidthOf(*parent) : 0.0f;
    const float travel = parentWidth / 2.0f - WidthOf(knob) / 2.0f;
    return travel > 0.0f ? travel : 0.0f;
}

void OutGameSettingsView::SetHandleX(RectTransform& knob, float x) {
    knob.setAnchoredPosition(Vec2(x, knob.anchoredPosition().y));
}

void OutGameSettingsView::ChangeSensitivity(const PointerEventData& data) {
    if (data.button != 0) return;
    RectTransform* knob = mSliderHandle.Get();
    if (!knob) return;
    const auto* parent = dynamic_cast<const RectTransform*>(knob->parent());
    if (!parent) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, data.position,
                                                                  data.pressEventCamera, local))
        return;
    const float travel = HandleTravel(*knob);
    float x = std::clamp(local.x, -travel, travel);
    if (std::fabs(x) < sCentreDetent) x = 0.0f;
    SetHandleX(*knob, x);
    mPendingSensitivity = travel > 0.0f ? std::clamp((x + travel) / (2.0f * travel), 0.0f, 1.0f) : 0.5f;
    mSensitivityDirty = true;
}

void OutGameSettingsView::CommitSensitivity() {
    if (!mSensitivityDirty) return;
    mSensitivityDirty = false;
    GameManager::setSensitivityFactor(mPendingSensitivity);
}

void OutGameSettingsView::OnDisable() {
    // Closing mid-drag still keeps what the player chose.
    CommitSensitivity();
}

void OutGameSettingsView::LateUpdate(float) {
    if (mInitialized) RefreshLayout();
}

void OutGameSettingsView::RefreshLayout() {
    auto* root = dynamic_cast<RectTransform*>(&transform());
    RectTransform* panel = frame();
    if (!root || !panel) return;
    const Rect area = root->rect();
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    const Rect safe = world().Service<Screen>().safeArea();
    const Vec2 size = area.Size();
    if ((size - mPreviousRootSize).SqrMagnitude() < 1e-10f && safe == mPreviousSafeArea) return;
    mPreviousRootSize = size;
    mPreviousSafeArea = safe;

    Vec2 low;
    Vec2 high;
    if (!SafeAreaLayoutUtility::GetLocalBounds(root, GetComponentInParent<Canvas>(true), low, high)) return;
    const Vec2 authored = frameSize();
    if (authored.x <= 0.0f || authored.y <= 0.0f) return;
    panel->setPivot(Vec2(0.5f, 0.5f));
    panel->setAnchorMin(Vec2(0.5f, 0.5f));
    panel->setAnchorMax(Vec2(0.5f, 0.5f));
    panel->setSizeDelta(authored);
    panel->setAnchoredPosition((low + high) * 0.5f - area.Center());
    const float scale =
        std::min((high.x - low.x) * sFitWidth / authored.x, (high.y - low.y) * sFitHeight / authored.y);
    panel->setLocalScale(Vec3(scale, scale, 1.0f));
}
